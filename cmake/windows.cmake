# The Windows build's resources, install layout and installer: included
# from the top CMakeLists.txt after the Debian package's CPack settings,
# which these override, and before include(CPack).
if(NOT WIN32)
  return()
endif()

enable_language(RC)

# The icon, made from the PNGs at build time: 48 pixels as a bitmap, which
# every Windows reads, and 256 as PNG, as Windows stores large icons.
find_program(VELMORA_ICOTOOL icotool)
if(NOT VELMORA_ICOTOOL)
  message(FATAL_ERROR "icotool not found: install icoutils")
endif()
set(VELMORA_ICO ${CMAKE_BINARY_DIR}/generated/velmora.ico)
set(icons ${PROJECT_SOURCE_DIR}/data/icons)
add_custom_command(OUTPUT ${VELMORA_ICO}
  COMMAND ${VELMORA_ICOTOOL} -c -o ${VELMORA_ICO} ${icons}/velmora-48.png -r ${icons}/velmora-256.png
  DEPENDS ${icons}/velmora-48.png ${icons}/velmora-256.png
  COMMENT "Making velmora.ico")

# One resource script for each program, each an object library of this
# folder, where the icon's rule is, linked into its program.
function(velmora_resources target description)
  set(VELMORA_RC_NAME ${target})
  set(VELMORA_RC_FILE ${target}.exe)
  set(VELMORA_RC_DESCRIPTION "${description}")
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${VELMORA_ICO})
  add_library(${target}_resources OBJECT ${rc})
  target_link_libraries(${target} PRIVATE ${target}_resources)
endfunction()
velmora_resources(velmora "Velmora, a viewer for surfaces of revolution")
velmora_resources(velmora-solid "velmora-solid, volumes and printable files of solids of revolution")

# The layout CPack's NSIS script expects: the programs in bin, whose
# Start-menu entries it makes from CPACK_PACKAGE_EXECUTABLES.
install(TARGETS velmora velmora-solid RUNTIME DESTINATION bin)
# The licence and the users' README beside the programs, with the CRLF
# line ends every Notepad reads: older ones show LF text as one line.
function(velmora_text_file source name)
  file(READ ${source} text)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${CMAKE_BINARY_DIR}/generated/${name} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${CMAKE_BINARY_DIR}/generated/${name} DESTINATION .)
endfunction()
velmora_text_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
velmora_text_file(${PROJECT_SOURCE_DIR}/data/README README.txt)
# PLplot's fonts and colour maps, which velmora-solid tells it are in
# share\plplot beside bin.
if(VELMORA_PLOT)
  install(FILES ${VELMORA_PLPLOT_DATA_DIR}/plstnd5.fnt ${VELMORA_PLPLOT_DATA_DIR}/plxtnd5.fnt
    ${VELMORA_PLPLOT_DATA_DIR}/cmap0_default.pal ${VELMORA_PLPLOT_DATA_DIR}/cmap1_default.pal
    DESTINATION share/plplot)
endif()

# The installer: cpack -G NSIS (scripts/package-windows.sh), per machine,
# from cmake/NSIS.template.in: CPack's own, made to upgrade in place.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake)
set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME velmora-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velmora)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velmora)
set(CPACK_PACKAGE_EXECUTABLES velmora Velmora)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Velmora)
set(CPACK_NSIS_DISPLAY_NAME Velmora)
set(CPACK_NSIS_MUI_ICON ${VELMORA_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VELMORA_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\velmora.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# velmora-solid's view at its defaults, in the shared Documents, where its
# p key may write; and a console in the folder of velmora-solid.exe. NSIS
# gives a shortcut the output folder as the one it starts in. cpack reads
# these values back as quoted CMake strings, hence the doubled backslashes
# and escaped quotes.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [[
  SetOutPath \"$DOCUMENTS\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\velmora-solid view.lnk\" \"$INSTDIR\\bin\\velmora-solid.exe\" \"view\"
  SetOutPath \"$INSTDIR\\bin\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Velmora command prompt.lnk\" \"$SYSDIR\\cmd.exe\" \"/K velmora-solid --version\" \"$SYSDIR\\cmd.exe\" 0
]])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [[
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Velmora command prompt.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\velmora-solid view.lnk\"
]])
# The MSI's source, for scripts/msi-windows.sh after cpack.
include(${PROJECT_SOURCE_DIR}/cmake/msi.cmake)
velmora_wxs(${PROJECT_VERSION} "${CPACK_PACKAGE_VENDOR}" ${CMAKE_BINARY_DIR}/generated/velmora.wxs)
# The Add/Remove entry's values that CPack does not write, as Windows
# documents them: the folder, an uninstall that asks nothing, and the size
# in KiB of what is installed, for the list to show.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [[
  WriteRegStr SHCTX \"\${VELMORA_UNINSTALL_KEY}\" \"InstallLocation\" \"$INSTDIR\"
  WriteRegStr SHCTX \"\${VELMORA_UNINSTALL_KEY}\" \"QuietUninstallString\" '\"$INSTDIR\\Uninstall.exe\" /S'
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  WriteRegDWORD SHCTX \"\${VELMORA_UNINSTALL_KEY}\" \"EstimatedSize\" $0
]])
# A 64-bit installer, as the programs are: it runs where there is no 32-bit
# Windows layer, and writes the 64-bit registry and Program Files. The
# installer's own version resource says what it installs, as the programs'
# do (cmake/windows.rc.in). No file's time in the installer: makensis would
# store each one's, and cpack writes its own page file anew each run;
# installed files get the install time, as the installer gives its
# shortcuts and registry.
string(JOIN "\n" CPACK_NSIS_DEFINES
  "Target amd64-unicode"
  "SetDateSave off"
  "!include FileFunc.nsh"
  "!define VELMORA_UNINSTALL_KEY \\\"Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\\\""
  "VIProductVersion ${PROJECT_VERSION}.0"
  "VIFileVersion ${PROJECT_VERSION}.0"
  "VIAddVersionKey /LANG=1033 ProductName Velmora"
  "VIAddVersionKey /LANG=1033 CompanyName \\\"${CPACK_PACKAGE_VENDOR}\\\""
  "VIAddVersionKey /LANG=1033 FileDescription \\\"Velmora ${PROJECT_VERSION} installer\\\""
  "VIAddVersionKey /LANG=1033 FileVersion ${PROJECT_VERSION}"
  "VIAddVersionKey /LANG=1033 ProductVersion ${PROJECT_VERSION}"
  "VIAddVersionKey /LANG=1033 LegalCopyright \\\"Copyright (c) 2026 ${CPACK_PACKAGE_VENDOR}\\\"")
