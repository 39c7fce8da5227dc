# Fails, naming each, on a tracked C or C++ source of the linted folders that
# the compile database does not list, so that clang-tidy would never see it:
# a source that only a target outside the database compiles, or one that no
# target of the Linux presets builds. The sources of the Windows builds alone
# are not looked for: they need the cross toolchain's headers (the *_windows
# files, the msvcrt support, the Wine benchmark). Run from the source folder
# with
#   cmake -D GIT_PROGRAM=... -D DATABASE=<compile_commands.json> -D FOLDERS=<a;b> -P lint_coverage.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(
    COMMAND "${GIT_PROGRAM}" ls-files -- ${FOLDERS}
    OUTPUT_VARIABLE tracked
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" tracked "${tracked}")
list(FILTER tracked INCLUDE REGEX "\\.(c|cpp)$")
list(FILTER tracked EXCLUDE REGEX "(_windows\\.(c|cpp)$|^kit/msvcrt_support/|^bench/windows/)")

file(READ "${DATABASE}" database)
string(REGEX MATCHALL "\"file\": \"[^\"]+\"" entries "${database}")
set(listed "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\"file\": \"(.*)\"$" "\\1" file "${entry}")
    list(APPEND listed "${file}")
endforeach()

set(unlisted "")
foreach(source IN LISTS tracked)
    if(NOT "${CMAKE_CURRENT_SOURCE_DIR}/${source}" IN_LIST listed)
        string(APPEND unlisted "\n  ${source}")
    endif()
endforeach()
if(unlisted)
    message(FATAL_ERROR "These sources are in no entry of ${DATABASE}, so clang-tidy never checks them; "
        "each must be compiled by a target whose compile commands are exported:${unlisted}")
endif()
