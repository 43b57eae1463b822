# cmake -DPANEL=... -DSUITE=... -DMODULES=... -P full_coverage.cmake
#
# Runs the whole scenario suite with --coverage: every file must pass, and
# every mouse area and element callback of the gauges it loads must be
# reached (A of A, C of C), with at least one of each.
execute_process(COMMAND ${PANEL} run ${SUITE} --modules ${MODULES} --coverage
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the suite did not pass (exit ${status}):\n${output}${errors}")
endif()
string(REGEX MATCH "coverage: ([0-9]+) of ([0-9]+) mouse areas, ([0-9]+) of ([0-9]+) element callbacks"
       line "${output}")
if(NOT line)
  message(FATAL_ERROR "no coverage line:\n${output}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR NOT CMAKE_MATCH_3 EQUAL CMAKE_MATCH_4
   OR CMAKE_MATCH_2 EQUAL 0 OR CMAKE_MATCH_4 EQUAL 0)
  string(REGEX MATCH "coverage: .*" rest "${output}")
  message(FATAL_ERROR "the suite leaves gauge code unreached:\n${rest}")
endif()
message(STATUS "${line}")
