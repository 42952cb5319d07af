# Run by cpack on the staged install tree before makensis, which stores
# each file's time for the installer to give it: the commit's time
# (SOURCE_DATE_EPOCH), the same in every build of it and on every machine
# it is installed on.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(staged)
  execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not set the staged files' times")
  endif()
endif()
