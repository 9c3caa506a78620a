# Runs one end-to-end case of a built program in a fresh folder.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
#   CASE/args      parameters, one a line (optional)
#   CASE/stdin     standard input: what is typed at the console, or what a
#                  pipe brings (optional; empty otherwise)
#   CASE/terminal  run with a terminal as standard input, CASE/stdin typed
#                  into it (optional); when it says "output", standard output
#                  is that terminal too, and what it shows is the console text
#   CASE/in/       files put into the folder before the run
#   CASE/expected/ files that must be in the folder afterwards, byte for byte
#   CASE/console   the expected console text, that is standard output (optional)
#   CASE/stderr    the expected text on standard error (optional; none otherwise)
#   CASE/exit      the expected exit code (optional; 0 otherwise)
#   CASE/absent    names that must not be in the folder afterwards, one a line (optional)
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

set(command ${PROGRAM} ${args})
if(EXISTS ${CASE}/terminal)
  file(STRINGS ${CASE}/terminal terminal_streams)
  set(terminal_output "")
  if("output" IN_LIST terminal_streams)
    set(terminal_output --output)
  endif()
  set(command ${TERMINAL} ${terminal_output} ${stdin_file} ${command})
  set(stdin_file /dev/null)
endif()

execute_process(COMMAND ${command}
                WORKING_DIRECTORY ${WORK}
                INPUT_FILE ${stdin_file}
                OUTPUT_FILE ${WORK}.console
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
set(expected_errors "")
if(EXISTS ${CASE}/stderr)
  file(READ ${CASE}/stderr expected_errors)
endif()
if(NOT "${console_errors}" STREQUAL "${expected_errors}")
  file(WRITE ${WORK}.stderr "${console_errors}")
  message(SEND_ERROR "standard error differs:\n${console_errors}")
  set(failed TRUE)
endif()
# Standard output is kept byte for byte: a translation written there keeps
# its CR LF line ends.
if(EXISTS ${CASE}/console)
  file(READ ${WORK}.console console)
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
if(EXISTS ${CASE}/absent)
  file(STRINGS ${CASE}/absent absent_files)
  foreach(name ${absent_files})
    if(EXISTS ${WORK}/${name} OR IS_SYMLINK ${WORK}/${name})
      message(SEND_ERROR "${name} is still there")
      set(failed TRUE)
    endif()
  endforeach()
endif()
if(failed)
  message(FATAL_ERROR "case ${CASE} failed")
endif()
