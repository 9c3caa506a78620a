# Runs one end-to-end case of a built program in a fresh folder.
#   CASE/args      parameters, one a line (optional)
#   CASE/stdin     what is typed at the console (optional; empty otherwise)
#   CASE/in/       files put into the folder before the run
#   CASE/expected/ files that must be in the folder afterwards, byte for byte
#   CASE/console   the expected console text (optional)
#   CASE/exit      the expected exit code (optional; 0 otherwise)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${CASE}/in)
  file(COPY ${CASE}/in/ DESTINATION ${WORK})
endif()

set(args "")
if(EXISTS ${CASE}/args)
  file(STRINGS ${CASE}/args args)
endif()
set(stdin_file ${CASE}/stdin)
if(NOT EXISTS ${stdin_file})
  set(stdin_file /dev/null)
endif()

execute_process(COMMAND ${PROGRAM} ${args}
                WORKING_DIRECTORY ${WORK}
                INPUT_FILE ${stdin_file}
                OUTPUT_VARIABLE console
                ERROR_VARIABLE console_errors
                RESULT_VARIABLE exit_code)

set(failed FALSE)
set(expected_exit 0)
if(EXISTS ${CASE}/exit)
  file(STRINGS ${CASE}/exit expected_exit LIMIT_COUNT 1)
endif()
if(NOT "${exit_code}" STREQUAL "${expected_exit}")
  message(SEND_ERROR "exit code ${exit_code}, expected ${expected_exit}")
  set(failed TRUE)
endif()
if(NOT "${console_errors}" STREQUAL "")
  message(SEND_ERROR "unexpected text on standard error:\n${console_errors}")
  set(failed TRUE)
endif()
if(EXISTS ${CASE}/console)
  file(WRITE ${WORK}.console "${console}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.console ${CASE}/console
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "console text differs:\n${console}")
    set(failed TRUE)
  endif()
endif()
file(GLOB_RECURSE expected_files RELATIVE ${CASE}/expected ${CASE}/expected/*)
foreach(name ${expected_files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${CASE}/expected/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${name} differs from the expected bytes")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "case ${CASE} failed")
endif()
