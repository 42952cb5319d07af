# Writes the bash completion from its template, with the commands that
# PROGRAM's help names in its usage lines: the command table's, as built.
# cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=... -P completion.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (status ${status})")
endif()
string(REGEX MATCHALL "(usage:|\n      ) velmora-solid [a-z][-a-z0-9]*" usages "${help}")
set(VELMORA_SOLID_COMMANDS)
foreach(usage ${usages})
  string(REGEX REPLACE ".* " "" command "${usage}")
  list(APPEND VELMORA_SOLID_COMMANDS ${command})
endforeach()
if(NOT VELMORA_SOLID_COMMANDS)
  message(FATAL_ERROR "${PROGRAM} --help names no command")
endif()
string(REPLACE ";" " " VELMORA_SOLID_COMMANDS "${VELMORA_SOLID_COMMANDS}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
