# Builds the module twice, from two copies of the sources and under every
# variation that must not reach the files that ship, and fails unless both
# builds gave the same bytes for each file named and for each zip that cpack
# makes, and unless none of the files names a folder of either build.
# The two builds differ at once in all of these, so that a dependence on any
# one of them shows:
#   the checkout's folder       two copies, at paths of different length
#   the build folder            inside the one checkout, beside the other
#   the day and the clock       the second a year and more later (faketime)
#   SOURCE_DATE_EPOCH           two values
#   the time zone               UTC, and UTC+14, where the day differs too
#   the locale                  C, and C.UTF-8
#   the umask                   022, and 077
#   the number of build jobs    1, and 3
# The copies hold the files that git knows of in the source tree, as they
# are in the working tree, so uncommitted changes are built as well. Run as
#   cmake -DSOURCE_DIR=<source tree> -DWORK_DIR=<folder for both builds>
#         -DFILES=<files to compare, relative to a build folder> -DCPACK=<cpack>
#         -DGIT=<git> -DFAKETIME=<faketime>
#         [-DTOOLCHAIN=<toolchain file, absolute or relative to the source tree>]
#         [-DCONFIGURE_OPTIONS=<options for both configurations>] -P check_reproducible.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

function(run)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed:\n${output}")
    endif()
endfunction()

# The files of the source tree, packed once and unpacked into each copy.
execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" ls-files --cached --others --exclude-standard
    OUTPUT_VARIABLE listed RESULT_VARIABLE listed_result)
if(NOT listed_result EQUAL 0)
    message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout: cannot tell its files from the build's")
endif()
string(REPLACE "\n" ";" listed "${listed}")
set(present "")
foreach(file IN LISTS listed)
    if(EXISTS "${SOURCE_DIR}/${file}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${file}")
        string(APPEND present "${file}\n")
    endif()
endforeach()
file(WRITE "${WORK_DIR}/sources.txt" "${present}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${WORK_DIR}/sources.tar" "--files-from=${WORK_DIR}/sources.txt"
    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "cannot copy the sources of ${SOURCE_DIR}")
endif()

set(umask_then "umask \"$0\" && exec \"$@\"")
set(first_checkout "${WORK_DIR}/a")
set(first_build "${first_checkout}/b")
set(first_environment env TZ=UTC0 LC_ALL=C SOURCE_DATE_EPOCH=1700000000 sh -c "${umask_then}" 022)
set(first_jobs 1)
set(second_checkout "${WORK_DIR}/another/place/for/the/sources")
set(second_build "${WORK_DIR}/another/build-folder")
set(second_environment "${FAKETIME}" -f +400d
    env TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=1767225600 sh -c "${umask_then}" 077)
set(second_jobs 3)

foreach(build IN ITEMS first second)
    set(checkout "${${build}_checkout}")
    set(folder "${${build}_build}")
    set(environment ${${build}_environment})
    file(MAKE_DIRECTORY "${checkout}")
    run("${CMAKE_COMMAND}" -E chdir "${checkout}" "${CMAKE_COMMAND}" -E tar xf "${WORK_DIR}/sources.tar")
    set(options ${CONFIGURE_OPTIONS})
    if(TOOLCHAIN)
        cmake_path(ABSOLUTE_PATH TOOLCHAIN BASE_DIRECTORY "${checkout}" OUTPUT_VARIABLE toolchain)
        list(APPEND options "-DCMAKE_TOOLCHAIN_FILE=${toolchain}")
    endif()
    # Only the module and what its zips hold are built; cpack packs them
    # without building the rest.
    run(${environment} "${CMAKE_COMMAND}" -S "${checkout}" -B "${folder}" -G Ninja ${options}
        -DBUILD_TESTING=OFF -DLOTSWEEPWIZARD_BENCHMARKS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON)
    run(${environment} "${CMAKE_COMMAND}" --build "${folder}" --target lotsweepwizard --parallel ${${build}_jobs})
    run(${environment} "${CPACK}" --config "${folder}/CPackConfig.cmake" -B "${folder}/packages")
endforeach()

set(failures "")
file(GLOB first_zips RELATIVE "${first_build}" "${first_build}/packages/*.zip")
file(GLOB second_zips RELATIVE "${second_build}" "${second_build}/packages/*.zip")
if(NOT first_zips OR NOT first_zips STREQUAL second_zips)
    string(APPEND failures "\n  the builds made the zips [${first_zips}] and [${second_zips}]")
endif()
foreach(file IN LISTS FILES first_zips)
    file(SHA256 "${first_build}/${file}" first_hash)
    file(SHA256 "${second_build}/${file}" second_hash)
    if(NOT first_hash STREQUAL second_hash)
        string(APPEND failures "\n  ${file} differs between the two builds")
    endif()
endforeach()
foreach(file IN LISTS FILES)
    foreach(path IN ITEMS "${first_checkout}" "${first_build}" "${second_checkout}" "${second_build}")
        string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" path_pattern "${path}")
        file(STRINGS "${second_build}/${file}" mentions REGEX "${path_pattern}" LIMIT_COUNT 1)
        if(mentions)
            string(APPEND failures "\n  ${file} names ${path}")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "the builds are not reproducible (both kept in ${WORK_DIR}):${failures}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
list(JOIN FILES ", " compared)
message(STATUS "two builds gave the same bytes for ${compared} and the zips [${first_zips}]")
