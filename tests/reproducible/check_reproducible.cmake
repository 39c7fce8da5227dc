# Builds the module twice from the same sources, in two build folders of
# different names and one after the other, and fails unless both builds
# gave the same bytes, for the module and for its debug symbols, unless the
# module names neither the source nor a build folder, and unless the symbols
# name no build folder. (The symbols may name the source tree: clang-cl 14
# keeps its command line in the PDB, and the source tree is in it.) Run as
#   cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<folder for both builds>
#         -DMODULE=<module> -DSYMBOLS=<debug symbols>   (relative to a build folder)
#         [-DCONFIGURE_OPTIONS=<options for both configurations>] -P check_reproducible.cmake
cmake_minimum_required(VERSION 3.25)

set(builds "${WORK_DIR}/first" "${WORK_DIR}/second-build")
file(REMOVE_RECURSE "${WORK_DIR}")
foreach(build IN LISTS builds)
    # Seconds apart, so that a time stamp anywhere would differ.
    if(EXISTS "${WORK_DIR}")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 2)
    endif()
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G Ninja ${CONFIGURE_OPTIONS}
            -DBUILD_TESTING=OFF -DLOTSWEEPWIZARD_BENCHMARKS=OFF
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
    if(result EQUAL 0)
        execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target lotsweepwizard
            OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
    endif()
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cannot build in ${build}:\n${output}")
    endif()
endforeach()

set(failures "")
list(GET builds 0 first)
list(GET builds 1 second)
foreach(file "${MODULE}" "${SYMBOLS}")
    file(SHA256 "${first}/${file}" first_hash)
    file(SHA256 "${second}/${file}" second_hash)
    if(NOT first_hash STREQUAL second_hash)
        string(APPEND failures "\n  ${file} differs between the two builds")
    endif()
    set(unnamed_paths ${builds})
    if(file STREQUAL MODULE)
        list(APPEND unnamed_paths "${SOURCE_DIR}")
    endif()
    foreach(path IN LISTS unnamed_paths)
        string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" path_pattern "${path}")
        file(STRINGS "${first}/${file}" mentions REGEX "${path_pattern}" LIMIT_COUNT 1)
        if(mentions)
            string(APPEND failures "\n  ${file} names ${path}")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "the builds are not reproducible:${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "two builds gave the same bytes for ${MODULE} and ${SYMBOLS}")
