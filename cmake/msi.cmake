# Writes the MSI's source from cmake/velmora.wxs.in for a version: from
# cmake/windows.cmake at configure time, and with
#   cmake -DVERSION=1.0.9 -DVENDOR=... -DOUTPUT=velmora.wxs -P cmake/msi.cmake
# for another version of the same build. The product code is a name-based
# UUID of the version in the upgrade code's namespace: one version, one code,
# whichever machine builds it.
set(VELMORA_WXS_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/velmora.wxs.in)
function(velmora_wxs version vendor output)
  set(VELMORA_MSI_UPGRADE_CODE 70E7251C-11C7-4E22-953B-47469F9E0777)
  set(VELMORA_MSI_VERSION ${version})
  set(CPACK_PACKAGE_VENDOR "${vendor}")
  string(UUID VELMORA_MSI_PRODUCT_CODE NAMESPACE ${VELMORA_MSI_UPGRADE_CODE} NAME "Velmora ${version}" TYPE SHA1 UPPER)
  # A component's code stays as long as what it holds: the shortcuts'.
  string(UUID VELMORA_MSI_SHORTCUTS_CODE NAMESPACE ${VELMORA_MSI_UPGRADE_CODE} NAME "shortcuts" TYPE SHA1 UPPER)
  configure_file(${VELMORA_WXS_TEMPLATE} ${output} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  velmora_wxs(${VERSION} "${VENDOR}" ${OUTPUT})
endif()
