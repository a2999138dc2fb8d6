# cmake -DPLAY=<play> -DWORK=<dir> -P CompareRuns.cmake
# Two fresh runs of the scripted level, each in its own new data directory, print the same bytes.
file(REMOVE_RECURSE ${WORK})
foreach(run first second)
    execute_process(COMMAND ${PLAY} --run-seconds 2 --data-dir ${WORK}/${run}
        OUTPUT_VARIABLE output_${run} ERROR_VARIABLE errors_${run} RESULT_VARIABLE result_${run})
    if(NOT result_${run} EQUAL 0)
        message(FATAL_ERROR "play exited with ${result_${run}}: ${errors_${run}}\n${output_${run}}")
    endif()
endforeach()
if(NOT output_first STREQUAL output_second)
    message(FATAL_ERROR "two runs differ:\n--- first\n${output_first}\n--- second\n${output_second}")
endif()
foreach(expected "state: Loading -> Menu" "level: 'Level " "state: Menu -> Gameplay" "stored: level 2," "\nRan ")
    string(FIND "${output_first}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "no line with \"${expected}\":\n${output_first}")
    endif()
endforeach()
