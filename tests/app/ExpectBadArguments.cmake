# cmake -DPLAY=<play> -DARGUMENTS=<a|b|c> -P ExpectBadArguments.cmake
# play refuses the arguments the way bad arguments are refused: exit code 2 and one line on
# stderr naming the program, before any frame runs.
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${PLAY} ${arguments}
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 2)
    message(FATAL_ERROR "expected exit code 2, got ${result}: ${errors}\n${output}")
endif()
string(REGEX MATCHALL "\n" breaks "${errors}")
list(LENGTH breaks lines)
if(NOT errors MATCHES "^play: " OR NOT lines EQUAL 1)
    message(FATAL_ERROR "expected one line \"play: ...\" on stderr, got:\n${errors}")
endif()
if(output MATCHES "Ran ")
    message(FATAL_ERROR "frames ran although the arguments were refused:\n${output}")
endif()
