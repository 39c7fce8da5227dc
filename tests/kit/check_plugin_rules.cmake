# The plugins that break a rule of the kit's are refused on every platform
# and in every build type with the rule's message, and those that keep the
# rules build: the fixture in plugin_rules/, built against the kit installed
# from this build, in the kit's default build type or in BUILD_TYPE. Run as
#   cmake -DBUILD=<this build> -DWORK=<folder> -DGENERATOR=<generator>
#         -DFOREIGN_COMPILER=<another toolchain's C compiler> [-DWINDOWS=ON]
#         [-DBUILD_TYPE=<type>] -P check_plugin_rules.cmake
cmake_minimum_required(VERSION 3.25)

# <case>|<the broken rule, or nothing where the plugin builds>|<what the
# message says broke it, or for a plugin that builds what the Windows
# build warns of>[|<its way out, where not the rule's own>]
set(cases
    "cxx_library|C runtime only|<string> is part of the C++ standard library"
    "exceptions|no exceptions|a source throws or catches"
    "rtti|no RTTI|a source asks for a type at run time"
    "module_constructor|nothing runs at load|rules_fixture.cpp initialises module-wide objects at load"
    "module_constructor_folded|nothing runs at load|rules_fixture.cpp initialises module-wide objects at load"
    "module_constructor_unused|nothing runs at load|rules_fixture.cpp initialises module-wide objects at load"
    "long_double_conversion|C runtime only|strtold is not in the kit's C library|use strtod: long double is double"
    "long_double_mathematics|C runtime only|sqrtl is not in the kit's C library|use sqrt: long double is double"
    "console_output|C runtime only|printf is not in the kit's C library|write to the host's log (zvLogText)"
    "console_stream|C runtime only||write to the host's log (zvLogText)"
    "msvcrt_formatting||warning: _snprintf and _vsnprintf are msvcrt's, which the kit's C library takes as snprintf"
    "unlisted_function|C runtime only|strnlen is not in the kit's C library|use the functions that it lists"
    "module_loader|C runtime only|dlopen is not in the kit's C library|reach the host through the kit's host function table"
    "thread_start|C runtime only||do the work in the host's call"
    "foreign_library|one toolchain|built by "
    "undeclared_import|declared system libraries|it "
    "declared_import||"
    "rules_kept||")
if(WINDOWS)
    list(APPEND cases
        "undeclared_library|declared system libraries|MessageBoxA is a function of the system library user32, which")
else()
    list(APPEND cases "prebuilt_constructor|nothing runs at load|it initialises module-wide objects at load (1 in .init_array)")
endif()

set(kit "${WORK}/kit")
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --component kit --prefix "${kit}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(toolchain "")
if(WINDOWS)
    set(toolchain "-DCMAKE_TOOLCHAIN_FILE=${kit}/share/TalvenorZVPluginKit/cmake/clang-cl-mingw-w64.cmake")
endif()
set(build_type "")
if(BUILD_TYPE)
    set(build_type "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
endif()
set(build "${WORK}/build")
execute_process(COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${CMAKE_CURRENT_LIST_DIR}/plugin_rules" -B "${build}"
        "-DCMAKE_PREFIX_PATH=${kit}" ${toolchain} ${build_type} "-DFOREIGN_COMPILER=${FOREIGN_COMPILER}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the fixture does not configure:\n${output}")
endif()
file(STRINGS "${kit}/lib/cmake/TalvenorZVPluginKit/plugin_rules.txt" rules REGEX "^[^#]")

set(failures "")
foreach(case IN LISTS cases)
    string(REGEX MATCH "^([^|]*)[|]([^|]*)[|]([^|]*)([|](.*))?$" _ "${case}")
    set(target "${CMAKE_MATCH_1}")
    set(rule "${CMAKE_MATCH_2}")
    set(found "${CMAKE_MATCH_3}")
    set(own_way_out "${CMAKE_MATCH_5}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target ${target}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(GLOB modules "${build}/${target}_v10.so" "${build}/${target}_v10.dll")
    if(rule STREQUAL "")
        string(FIND "${output}" "${target}: ${found}" warned_at)
        if(NOT result EQUAL 0 OR NOT modules)
            string(APPEND failures "${target}: refused, though it keeps every rule:\n${output}\n")
        elseif(WINDOWS AND NOT found STREQUAL "" AND warned_at EQUAL -1)
            string(APPEND failures "${target}: built without the warning \"${found}\":\n${output}\n")
        endif()
        continue()
    endif()
    set(way_out "${own_way_out}")
    foreach(line IN LISTS rules)
        if(way_out STREQUAL "" AND line MATCHES "^([^|]*)[|](.*)$" AND CMAKE_MATCH_1 STREQUAL rule)
            set(way_out "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    string(FIND "${output}" "[${rule}] ${found}" found_at)
    string(FIND "${output}" "; ${way_out}" way_out_at)
    if(result EQUAL 0 OR modules OR found_at EQUAL -1 OR way_out_at EQUAL -1 OR way_out STREQUAL "")
        string(APPEND failures "${target}: expected a build refused with \"[${rule}] ${found}...; ${way_out}\" "
            "and no module, got (${result}, module: ${modules}):\n${output}\n")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
file(REMOVE_RECURSE "${WORK}")
