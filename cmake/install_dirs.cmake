# Run by the first install rule: notes which folders of this build's
# destinations are missing, so that the uninstall target removes those it
# made and no folder that was there before. The destinations come from the
# install scripts CMake generated, so that no install() is left out. The
# record, beside install_manifest.txt, holds the folders as made, DESTDIR
# and all, appended to what earlier installs noted: installs side by side
# into other DESTDIRs lose none of them. VELMORA_MADE_DIRS holds this
# install's own, for the last rule.
cmake_policy(VERSION 3.16)
set(record "${VELMORA_BUILD_DIR}/install_dirs.txt")
set(VELMORA_MADE_DIRS)
set(scripts "${VELMORA_BUILD_DIR}/cmake_install.cmake")
while(scripts)
  list(POP_FRONT scripts script)
  file(STRINGS "${script}" lines REGEX "^ *(include\\(\"[^\"]*/cmake_install\\.cmake\"\\)|file\\(INSTALL DESTINATION \")")
  foreach(line IN LISTS lines)
    if(line MATCHES "include\\(\"([^\"]*)\"\\)")
      list(APPEND scripts "${CMAKE_MATCH_1}")
    elseif(line MATCHES "DESTINATION \"([^\"]*)\"")
      string(CONFIGURE "${CMAKE_MATCH_1}" dir)
      if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
      endif()
      set(dir "$ENV{DESTDIR}${dir}")
      while(NOT EXISTS "${dir}" AND NOT dir IN_LIST VELMORA_MADE_DIRS)
        list(APPEND VELMORA_MADE_DIRS "${dir}")
        get_filename_component(dir "${dir}" DIRECTORY)
      endwhile()
    endif()
  endforeach()
endwhile()
if(VELMORA_MADE_DIRS)
  list(JOIN VELMORA_MADE_DIRS "\n" text)
  file(APPEND "${record}" "${text}\n")
endif()
