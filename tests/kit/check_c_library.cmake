# The plugin in c_library/, which calls every function of the kit's C
# library, built against the kit installed from this build, in the default
# build and in Debug, validated and run in zvhost: each transcript must be
# c_library.transcript's bytes, the same on Linux and under Wine; and its
# code in a program, as a plugin's unit test runs it, which must log the
# same lines. Run as
#   cmake -DBUILD=<this build> -DWORK=<folder> -DGENERATOR=<generator>
#         [-DWINDOWS=ON -DEMULATOR=<wine and its environment>] -P check_c_library.cmake
cmake_minimum_required(VERSION 3.25)

set(kit "${WORK}/kit")
set(project "${CMAKE_CURRENT_LIST_DIR}/c_library")
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --component kit --prefix "${kit}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(toolchain "")
set(zvhost "${kit}/bin/zvhost")
set(module c_library_plugin_v10.so)
set(program c_library_program)
set(program_runner "")
if(WINDOWS)
    set(toolchain "-DCMAKE_TOOLCHAIN_FILE=${kit}/share/TalvenorZVPluginKit/cmake/clang-cl-mingw-w64.cmake")
    set(zvhost ${EMULATOR} "${kit}/bin/TalvenorZV.exe")
    set(module c_library_plugin_v10.dll)
    set(program c_library_program.exe)
    set(program_runner ${EMULATOR})
endif()
file(READ "${project}/c_library.transcript" expected)
# What the plugin logs: the transcript after the module's six texts.
string(REGEX MATCH "^[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n[^\n]*\n" texts "${expected}")
string(LENGTH "${texts}" texts_length)
string(SUBSTRING "${expected}" ${texts_length} -1 logged)

# The plugin reads and writes files in a folder with a name beyond ASCII,
# which it finds beside itself, and tells the local time in the zone that
# TZ names, five and a half hours east of UTC with no summer time, which
# both C libraries read alike; Wine takes names beyond ASCII from the
# system in a UTF-8 locale.
set(folder "Mäuse_Δ")
set(zone TZ=IST-5:30 LC_ALL=C.UTF-8)
set(failures "")
foreach(build_type IN ITEMS default Debug)
    set(build "${WORK}/${build_type}")
    set(type_option "")
    if(NOT build_type STREQUAL "default")
        set(type_option "-DCMAKE_BUILD_TYPE=${build_type}")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${project}" -B "${build}"
            "-DCMAKE_PREFIX_PATH=${kit}" ${toolchain} ${type_option}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
            RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    endif()
    if(NOT result EQUAL 0)
        string(APPEND failures "the ${build_type} build of the plugin failed:\n${output}\n")
        continue()
    endif()
    file(MAKE_DIRECTORY "${build}/${folder}")
    # The plugin keeps the host's contract, which validate checks.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${zone} ${zvhost} validate "${module}"
        WORKING_DIRECTORY "${build}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        string(APPEND failures "the ${build_type} build's module fails validate:\n${output}\n")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${zone} ${zvhost} run "${module}"
        WORKING_DIRECTORY "${build}"
        INPUT_FILE /dev/null
        RESULT_VARIABLE result OUTPUT_VARIABLE transcript ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT transcript STREQUAL expected)
        file(WRITE "${build}/c_library.transcript" "${transcript}")
        string(APPEND failures "the ${build_type} build's session (status ${result}) differs from c_library.transcript: "
            "compare ${build}/c_library.transcript\n${errors}\n")
    endif()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${zone} ${program_runner} "${build}/${program}"
        WORKING_DIRECTORY "${build}"
        RESULT_VARIABLE result OUTPUT_VARIABLE lines ERROR_VARIABLE errors)
    # A Windows program writes its lines as text, each ended by CR LF.
    string(REPLACE "\r\n" "\n" lines "${lines}")
    if(NOT result EQUAL 0 OR NOT lines STREQUAL logged)
        file(WRITE "${build}/c_library_program.lines" "${lines}")
        string(APPEND failures "the ${build_type} build's program (status ${result}) logs other lines than the module: "
            "compare ${build}/c_library_program.lines with c_library.transcript\n${errors}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK}")
