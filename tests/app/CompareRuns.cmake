# cmake -DPLAY=<play> -DWORK=<dir> -P CompareRuns.cmake
# Two fresh runs of level 1 under the driver (no plan), each in its own new data directory,
# print the same bytes. The first also records its input; replaying that file on a fresh start
# prints the same run again, its transcript included. Then two fresh runs of the default tour
# print the same bytes too.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(arguments_first --plan none --record ${WORK}/level1.json)
set(arguments_second --plan none)
set(arguments_replay --plan none --reset --replay ${WORK}/level1.json)
foreach(run first second replay)
    execute_process(COMMAND ${PLAY} ${arguments_${run}} --data-dir ${WORK}/${run}
        OUTPUT_VARIABLE output_${run} ERROR_VARIABLE errors_${run} RESULT_VARIABLE result_${run})
    if(NOT result_${run} EQUAL 0)
        message(FATAL_ERROR "the ${run} run exited with ${result_${run}}: ${errors_${run}}\n${output_${run}}")
    endif()
endforeach()
if(NOT output_first STREQUAL output_second)
    message(FATAL_ERROR "two runs differ:\n--- first\n${output_first}\n--- second\n${output_second}")
endif()
if(NOT output_first STREQUAL output_replay)
    message(FATAL_ERROR "the replay differs from the driven run:\n--- driven\n${output_first}\n--- replay\n${output_replay}")
endif()
foreach(expected "state: Loading -> Menu" "level: 'Level " "run: level 1 (id 1) started" "run: side angel"
                 "state: Menu -> Gameplay" "run: won (" "stored: level 2," "\nRan ")
    string(FIND "${output_first}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "no line with \"${expected}\":\n${output_first}")
    endif()
endforeach()

foreach(run tour_first tour_second)
    execute_process(COMMAND ${PLAY} --data-dir ${WORK}/${run}
        OUTPUT_VARIABLE output_${run} ERROR_VARIABLE errors_${run} RESULT_VARIABLE result_${run})
    if(NOT result_${run} EQUAL 0)
        message(FATAL_ERROR "the ${run} run exited with ${result_${run}}: ${errors_${run}}\n${output_${run}}")
    endif()
endforeach()
if(NOT output_tour_first STREQUAL output_tour_second)
    message(FATAL_ERROR "two tours differ:\n--- first\n${output_tour_first}\n--- second\n${output_tour_second}")
endif()
foreach(expected "run: level 1 (id 1) started" "run: level 2 (id 2) started" "run: level 3 (id 3) started"
                 "stored: level 4,")
    string(FIND "${output_tour_first}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "no line with \"${expected}\" in the tour:\n${output_tour_first}")
    endif()
endforeach()
