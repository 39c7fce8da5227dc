# Names the functions of the C library that the kit's C library refuses
# among those that a plugin's object calls or that a failed link left
# undefined, each with its way out, one line each on standard output, and
# warns on standard error of those that it takes as their C99 kin. Run
# by plugin_rules_launcher.sh:
#   cmake -DTALVENORZV_PLUGIN_KIT_FILES=<the kit's folder> -DTARGET=<target>
#         -DFUNCTIONS=<name>... [-DLINK_FAILED=ON] -P plugin_rules_c_library.cmake
cmake_minimum_required(VERSION 3.25)
include("${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules.cmake")

list(REMOVE_DUPLICATES FUNCTIONS)
# What a failed Windows link leaves undefined is a function of the C library
# where the system's C runtime or mingw-w64 defines it (the Windows kit's
# list of their names); any other name may be the plugin's own.
set(runtime_functions "")
if(LINK_FAILED AND EXISTS "${TALVENORZV_PLUGIN_KIT_FILES}/c_runtime_functions.txt")
    file(STRINGS "${TALVENORZV_PLUGIN_KIT_FILES}/c_runtime_functions.txt" runtime_functions)
endif()
foreach(function IN LISTS FUNCTIONS)
    if(function IN_LIST runtime_functions)
        talvenorzv_c_library_refusal("${function}" text)
    else()
        talvenorzv_c_library_refusal("${function}" text KNOWN_ONLY)
    endif()
    if(NOT text STREQUAL "")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${TARGET}: ${text}")
    endif()
    # A warning is no refusal: on standard error, which the build shows.
    talvenorzv_c_library_warning("${function}" warning)
    if(NOT warning STREQUAL "" AND NOT LINK_FAILED)
        message(NOTICE "${TARGET}: ${warning}")
    endif()
endforeach()
