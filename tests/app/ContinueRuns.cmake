# cmake -DPLAY=<play> -DWORK=<dir> -P ContinueRuns.cmake
# Three runs on one data directory: the first wins level 1; the second starts where it stopped,
# at level 2, and loses it steering for the other side's items, so level 2 is kept; the third,
# with --reset, starts over at level 1 and loses it without ever touching the screen.
file(REMOVE_RECURSE ${WORK})
set(arguments_first)
set(arguments_second --steer other)
set(arguments_third --reset --steer off)
set(expected_first "1 2 won")
set(expected_second "2 2 failed")
set(expected_third "1 1 failed")
foreach(run first second third)
    execute_process(COMMAND ${PLAY} ${arguments_${run}} --data-dir ${WORK}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${run} run exited with ${result}: ${errors}\n${output}")
    endif()
    # The level number of the first level built, the level stored at exit and the outcome.
    string(REGEX MATCH "level: '[^']*' \\(level ([0-9]+)" built "${output}")
    set(started "${CMAKE_MATCH_1}")
    string(REGEX MATCH "stored: level ([0-9]+)" stored "${output}")
    set(kept "${CMAKE_MATCH_1}")
    string(REGEX MATCH "run: (won|failed) \\(" decided "${output}")
    set(outcome "${CMAKE_MATCH_1}")
    if(NOT "${started} ${kept} ${outcome}" STREQUAL "${expected_${run}}")
        message(FATAL_ERROR "the ${run} run started at level '${started}', stored level '${kept}' and ended "
                            "'${outcome}', expected '${expected_${run}}':\n${output}")
    endif()
endforeach()
