# cmake -DPLAY=<play> -DWORK=<dir> -P ContinueRuns.cmake
# Three runs on one data directory: the first wins level 1; the second starts where it stopped,
# at level 2, and loses it steering for the other side's items, so level 2 is kept; the third,
# with --reset, starts over at level 1 and loses it without ever touching the screen (no plan
# in these). Then the tour on a fresh directory ends at level 4, and a second tour on it starts
# there with the stored wallet, store save, progress and sound switch, the vibration off again.
file(REMOVE_RECURSE ${WORK})
set(arguments_first --plan none)
set(arguments_second --plan none --steer other)
set(arguments_third --plan none --reset --steer off)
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

file(REMOVE_RECURSE ${WORK})
set(stored)
foreach(run tour_first tour_second)
    execute_process(COMMAND ${PLAY} --data-dir ${WORK}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the ${run} exited with ${result}: ${errors}\n${output}")
    endif()
    string(REGEX MATCH "level: '[^']*' \\(level ([0-9]+)" built "${output}")
    set(started "${CMAKE_MATCH_1}")
    if(run STREQUAL "tour_first")
        # The level, wallet, store save, progress and sound switch the first tour leaves.
        string(REGEX MATCH "Info: stored: (level [^\n]*; sound [a-z]+), vibration [a-z]+;" kept "${output}")
        set(stored "${CMAKE_MATCH_1}")
    else()
        if(NOT started STREQUAL "4")
            message(FATAL_ERROR "the second tour started at level '${started}', expected 4:\n${output}")
        endif()
        string(FIND "${output}" "run: level 4 " at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the second tour did not play level 4:\n${output}")
        endif()
        # What the second tour finds when its menu first shows is what the first one stored,
        # with the vibration switch forced off again at launch.
        string(REGEX MATCH "Info: loaded: (level [^\n]*; sound [a-z]+), vibration ([a-z]+);" found "${output}")
        if(NOT "${CMAKE_MATCH_1}" STREQUAL "${stored}" OR NOT "${CMAKE_MATCH_2}" STREQUAL "off")
            message(FATAL_ERROR "the second tour loaded '${CMAKE_MATCH_1}', vibration '${CMAKE_MATCH_2}'; "
                                "expected '${stored}', vibration 'off':\n${output}")
        endif()
        # Its first win pays into the stored wallet, and its progression goes on from the stored percent.
        string(REGEX MATCH "angel coins ([0-9]+)" coins "${stored}")
        string(FIND "${output}" "; wallet ${CMAKE_MATCH_1} -> " at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the second tour's first payout does not start from the stored ${CMAKE_MATCH_1} coins:\n${output}")
        endif()
        string(REGEX MATCH "progress ([a-z_]+ [0-9.]+%)" progress "${stored}")
        string(FIND "${output}" "progression: ${CMAKE_MATCH_1} -> " at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the second tour's progression does not start from the stored ${CMAKE_MATCH_1}:\n${output}")
        endif()
    endif()
endforeach()
if(stored STREQUAL "")
    message(FATAL_ERROR "the first tour printed no stored line")
endif()
