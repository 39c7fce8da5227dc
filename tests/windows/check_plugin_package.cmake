# Packs the build as users get it and checks the zip: its name, and the
# plugin's two files in its plugins folder, nothing else. Run as
#   cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DOUTPUT=<folder> -P check_plugin_package.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${OUTPUT}"
    OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE cpack_result)
if(NOT cpack_result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${cpack_output}")
endif()

set(package "${OUTPUT}/lotsweepwizard-1.4-win64.zip")
if(NOT EXISTS "${package}")
    file(GLOB made RELATIVE "${OUTPUT}" "${OUTPUT}/*.zip")
    message(FATAL_ERROR "cpack made [${made}], expected lotsweepwizard-1.4-win64.zip")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${package}" OUTPUT_VARIABLE listing)
string(REGEX MATCHALL "[^\n]*[^/\n]\n" files "${listing}")
list(TRANSFORM files STRIP)
list(SORT files)
set(expected "plugins/lotsweepwizard_v14.dll;plugins/lotsweepwizard_v14.js")
if(NOT files STREQUAL expected)
    message(FATAL_ERROR "${package} holds [${files}], expected [${expected}]")
endif()
