# Names the functions of the C library that the kit's C library refuses
# among those that a plugin's object calls or that a failed link left
# undefined, each with its way out, one line each on standard output. Run
# by plugin_rules_launcher.sh:
#   cmake -DTALVENORZV_PLUGIN_KIT_FILES=<the kit's folder> -DTARGET=<target>
#         -DFUNCTIONS=<name>... -P plugin_rules_c_library.cmake
cmake_minimum_required(VERSION 3.25)
include("${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules.cmake")

list(REMOVE_DUPLICATES FUNCTIONS)
foreach(function IN LISTS FUNCTIONS)
    talvenorzv_c_library_refusal("${function}" text KNOWN_ONLY)
    if(NOT text STREQUAL "")
        execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${TARGET}: ${text}")
    endif()
endforeach()
