# Runs clang-format over every C and C++ source that git tracks: with
# MODE=format it rewrites them, with MODE=format-check it fails, naming each
# place, when any would change. Run from the source folder with
#   cmake -D GIT_PROGRAM=... -D CLANG_FORMAT_PROGRAM=... -D MODE=... -P format_sources.cmake
execute_process(
    COMMAND "${GIT_PROGRAM}" ls-files -- "*.c" "*.cpp" "*.h"
    OUTPUT_VARIABLE tracked
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" sources "${tracked}")

if(MODE STREQUAL "format")
    execute_process(COMMAND "${CLANG_FORMAT_PROGRAM}" -i ${sources} COMMAND_ERROR_IS_FATAL ANY)
    return()
endif()
execute_process(
    COMMAND "${CLANG_FORMAT_PROGRAM}" --dry-run --Werror ${sources}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The places above differ from the style of .clang-format; "
        "cmake --build --preset lint --target format applies it.")
endif()
