# Runs the include check over the planted tree FIXTURE and compares what it prints, byte for
# byte, with FIXTURE/expected.txt; the check must also fail (exit status 1).
#   cmake -DCHECK=<check_includes> -DFIXTURE=<folder> -P CheckIncludesTest.cmake
execute_process(COMMAND ${CHECK} . allowed-includes.txt WORKING_DIRECTORY ${FIXTURE}
  OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE status)
file(READ ${FIXTURE}/expected.txt expected)
if(NOT printed STREQUAL expected)
  message(FATAL_ERROR "the check printed\n${printed}${errors}\ninstead of\n${expected}")
endif()
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the check exited with ${status}, not 1, on a tree with planted violations")
endif()
