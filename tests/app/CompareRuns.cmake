# cmake -DPLAY=<play> -DWORK=<dir> -DASSETS=<assets> -P CompareRuns.cmake
# Two fresh runs of level 1 under the driver (no plan), each in its own new data directory,
# print the same bytes. The first also records its input; replaying that file on a fresh start
# prints the same run again, its transcript included. Then two fresh runs of the default tour
# print the same bytes too, and so do two of each city-map plan (runner/city.json with the
# default configuration, runner/city-live.json with remote/city-live.json). A launch after
# city.json on its data directory starts from the city the plan's closing summary stored.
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

# The city map's plans.
set(arguments_city --plan ${ASSETS}/runner/city.json)
set(arguments_city_live --remote-config ${ASSETS}/remote/city-live.json --plan ${ASSETS}/runner/city-live.json)
foreach(plan city city_live)
    foreach(run first second)
        execute_process(COMMAND ${PLAY} ${arguments_${plan}} --data-dir ${WORK}/${plan}_${run}
            OUTPUT_VARIABLE output_${plan}_${run} ERROR_VARIABLE errors RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "the ${run} run of ${plan} exited with ${result}: ${errors}\n${output_${plan}_${run}}")
        endif()
    endforeach()
    if(NOT output_${plan}_first STREQUAL output_${plan}_second)
        message(FATAL_ERROR "two runs of ${plan} differ:\n--- first\n${output_${plan}_first}\n--- second\n${output_${plan}_second}")
    endif()
endforeach()
foreach(expected "tap: map #" "-> level 3, first opening: angel" "tap: MenuPanel hell button"
                 "for the \"UpgradeBuilding\" video" "close-up closes by itself" "stored map: angel 0")
    string(FIND "${output_city_first}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "no line with \"${expected}\" in city.json's run:\n${output_city_first}")
    endif()
endforeach()
foreach(expected "tap: reminder build button" "unlock_map" "tap: reminder no-thanks button" "stored map: angel 1")
    string(FIND "${output_city_live_first}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "no line with \"${expected}\" in city-live.json's run:\n${output_city_live_first}")
    endif()
endforeach()

# The next launch shows the levels the summary stored.
execute_process(COMMAND ${PLAY} --plan none --runs 1 --data-dir ${WORK}/city_first
    OUTPUT_VARIABLE output_again ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the launch after city.json exited with ${result}: ${errors}\n${output_again}")
endif()
string(REGEX MATCH "stored map: angel [0-9]+ \"[^\"]*\": ([^;]*); devil [0-9]+ \"[^\"]*\": ([^;]*);" summary "${output_city_first}")
set(stored "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
string(REGEX MATCH "map: angel [0-9]+ \"[^\"]*\" \\([a-z]+\\): ([^;]*); devil [0-9]+ \"[^\"]*\" \\([a-z]+\\): ([^\n]*) at [0-9.]+ s"
       startup "${output_again}")
set(restored "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
if(summary STREQUAL "" OR startup STREQUAL "" OR NOT stored STREQUAL restored)
    message(FATAL_ERROR "the launch after city.json restored \"${restored}\", the summary stored \"${stored}\":\n${output_again}")
endif()
