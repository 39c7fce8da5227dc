# The lint preset's targets:
#   format-check  fails on any tracked C or C++ source that clang-format would
#                 change;
#   tidy          fails on any finding of clang-tidy in the kit, the module, zvhost
#                 and the benchmark tools, over this build's compile database,
#                 and on a source of theirs that the database does not list;
#   lint          both;
#   format        applies the style to every tracked source.
# The style and the checks are those of .clang-format and .clang-tidy.

include("${CMAKE_CURRENT_LIST_DIR}/required_programs.cmake")
require_program(GIT_PROGRAM git)
require_program(CLANG_FORMAT_PROGRAM clang-format-14)
require_program(CLANG_TIDY_PROGRAM clang-tidy-14)
require_program(RUN_CLANG_TIDY_PROGRAM run-clang-tidy-14)

# The files are those that git tracks when the target runs, so that files
# added since configuring are formatted and checked as well.
foreach(mode format format-check)
    add_custom_target(${mode}
        COMMAND "${CMAKE_COMMAND}"
            -D "GIT_PROGRAM=${GIT_PROGRAM}"
            -D "CLANG_FORMAT_PROGRAM=${CLANG_FORMAT_PROGRAM}"
            -D "MODE=${mode}"
            -P "${CMAKE_CURRENT_LIST_DIR}/format_sources.cmake"
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        USES_TERMINAL
        VERBATIM)
endforeach()

# Every file of those folders in the compile database, each checked in a
# clang-tidy process of its own, as many at once as there are processors;
# first, that every source of theirs that a Linux build compiles is there
# (lint_coverage.cmake). The Windows module services, the msvcrt support and
# the Wine benchmark need the cross toolchain's headers and are left out.
# Headers are checked where .clang-tidy's HeaderFilterRegex says.
set(linted_folders kit lotsweepwizard tools bench)
list(JOIN linted_folders "|" linted_pattern)
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_dir_pattern "${PROJECT_SOURCE_DIR}")
add_custom_target(tidy
    COMMAND "${CMAKE_COMMAND}"
        -D "GIT_PROGRAM=${GIT_PROGRAM}"
        -D "DATABASE=${PROJECT_BINARY_DIR}/compile_commands.json"
        -D "FOLDERS=${linted_folders}"
        -P "${CMAKE_CURRENT_LIST_DIR}/lint_coverage.cmake"
    COMMAND "${RUN_CLANG_TIDY_PROGRAM}"
        -clang-tidy-binary "${CLANG_TIDY_PROGRAM}"
        -p "${PROJECT_BINARY_DIR}"
        # g++ zero-initialises the module's variables; clang 14 refuses that
        # option without a flag that announces its removal, and the analysis
        # does not depend on it.
        -extra-arg=-ftrivial-auto-var-init=uninitialized
        -quiet
        "^${source_dir_pattern}/(${linted_pattern})/"
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    USES_TERMINAL
    VERBATIM)

add_custom_target(lint)
add_dependencies(lint format-check tidy)
