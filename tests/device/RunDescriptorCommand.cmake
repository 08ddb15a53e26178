# Runs `quilbra-mousectl descriptor FILE` and checks its exit code and its exact standard output
# (EXPECTED_STDOUT is one line, given without its newline; empty for no output at all); a failing
# run must also say why in one line on standard error.
if(NOT EXPECTED_STDOUT STREQUAL "")
  string(APPEND EXPECTED_STDOUT "\n")
endif()
execute_process(COMMAND ${CLI} descriptor ${FILE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL EXPECTED_RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECTED_RC}; stderr: ${err}")
endif()
if(NOT out STREQUAL EXPECTED_STDOUT)
  message(FATAL_ERROR "stdout:\n${out}\nexpected:\n${EXPECTED_STDOUT}")
endif()
if(NOT rc EQUAL 0 AND NOT err MATCHES "^quilbra-mousectl: [^\n]+\n$")
  message(FATAL_ERROR "expected one line on stderr, got: ${err}")
endif()
