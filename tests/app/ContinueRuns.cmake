# cmake -DPLAY=<play> -DWORK=<dir> -P ContinueRuns.cmake
# Three runs on one data directory: the first wins level 1; the second starts where it stopped,
# at level 2, and a lost run keeps it there; the third, with --reset, starts over at level 1.
file(REMOVE_RECURSE ${WORK})
set(arguments_first --outcome won --run-seconds 1)
set(arguments_second --outcome lost --run-seconds 1)
set(arguments_third --reset --outcome lost --run-seconds 1)
set(expected_first "1 2")
set(expected_second "2 2")
set(expected_third "1 1")
foreach(run first second third)
    execute_process(COMMAND ${PLAY} ${arguments_${run}} --data-dir ${WORK}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${run} run exited with ${result}: ${errors}\n${output}")
    endif()
    # The level number of the first level built, and the level stored at exit.
    string(REGEX MATCH "level: '[^']*' \\(level ([0-9]+)" built "${output}")
    set(started "${CMAKE_MATCH_1}")
    string(REGEX MATCH "stored: level ([0-9]+)" stored "${output}")
    set(kept "${CMAKE_MATCH_1}")
    if(NOT "${started} ${kept}" STREQUAL "${expected_${run}}")
        message(FATAL_ERROR "the ${run} run started at level '${started}' and stored level '${kept}', "
                            "expected '${expected_${run}}':\n${output}")
    endif()
endforeach()
