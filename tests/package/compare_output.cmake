# cmake -DPROGRAM=<program> -DEXPECTED=<file> -P compare_output.cmake
# Runs the program and fails unless it succeeds and prints exactly the file.
execute_process(COMMAND ${PROGRAM} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${rc}):\n${out}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed\n${out}\nwhere the README shows\n${expected}")
endif()
