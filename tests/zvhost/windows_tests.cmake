# The Windows zvhost (mingw-w64's g++) under Wine, with the DLL that users
# install (clang-cl) and the faulty modules as Microsoft-ABI DLLs. Each test
# runs zvhost through expect_output.cmake; the demo's transcript is compared
# with what the Linux zvhost prints for the Linux module, built here too as a
# build of its own (linux-demo/), since the transcript is the Linux demo's.
include(ExternalProject)
set(linux_demo_build "${CMAKE_CURRENT_BINARY_DIR}/linux-demo")
ExternalProject_Add(linux_demo
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${linux_demo_build}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    BUILD_COMMAND "${CMAKE_COMMAND}" --build . --target zvhost lotsweepwizard
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
add_custom_target(windows_zvhost_tests ALL)
add_dependencies(windows_zvhost_tests windows_zvhost linux_demo lotsweepwizard
    module_with_wrong_text module_whose_unknown_command_writes module_crashing_in_execute
    module_hanging_in_execute module_without_author module_without_plugin module_with_swapped_slots)

# The DLL once more in a folder whose name has blanks: each check's child
# gets the path on its command line.
set(folder_with_blanks "${CMAKE_CURRENT_BINARY_DIR}/plugins with blanks")
add_custom_command(TARGET windows_zvhost_tests POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder_with_blanks}"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lotsweepwizard>" "${folder_with_blanks}/"
    VERBATIM)

# Lists travel to the script joined by "|".
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "|" wine)
set(windows_zvhost "${wine}|${WINDOWS_ZVHOST}")

# add_zvhost_test(<name> EXIT_STATUS <n> ARGUMENTS <argument>... EXPECT <line>...):
# the Windows zvhost with these arguments ends with that status and prints
# each of these lines, on standard output or error.
function(add_zvhost_test name)
    cmake_parse_arguments(PARSE_ARGV 1 test "" "EXIT_STATUS" "ARGUMENTS;EXPECT")
    list(JOIN test_ARGUMENTS "|" arguments)
    list(JOIN test_EXPECT "|" expected)
    add_test(NAME "windows_zvhost.${name}"
        COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${windows_zvhost}|${arguments}" "-DEXIT_STATUS=${test_EXIT_STATUS}"
                "-DEXPECT=${expected}" -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
    uses_test_programs("windows_zvhost.${name}")
endfunction()

require_program(LLVM_READOBJ llvm-readobj-14)
add_test(NAME windows_zvhost.host_exports
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${WINDOWS_ZVHOST}" "-DREADOBJ=${LLVM_READOBJ}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" -P "${CMAKE_CURRENT_SOURCE_DIR}/check_host_exports.cmake")

add_zvhost_test(validate.real_module EXIT_STATUS 0
    ARGUMENTS validate $<TARGET_FILE:lotsweepwizard>
    EXPECT "PASSED  the seven exports are present" "PASSED  version 2.4.1 is accepted"
           "PASSED  GetTextFileName with a chosen file" "15 passed, 0 failed, 0 skipped")
# In one process, without children.
add_zvhost_test(validate.in_process EXIT_STATUS 0
    ARGUMENTS validate --in-process $<TARGET_FILE:lotsweepwizard>
    EXPECT "15 passed, 0 failed, 0 skipped")
add_zvhost_test(validate.path_with_blanks EXIT_STATUS 0
    ARGUMENTS validate "${folder_with_blanks}/$<TARGET_FILE_NAME:lotsweepwizard>"
    EXPECT "15 passed, 0 failed, 0 skipped")
add_zvhost_test(validate.wrong_text EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_with_wrong_text>
    EXPECT "FAILED  the texts are as expected and stable: getAuthor answered \"Jolen Marsk\", expected \"<i>Jolen Marsk</i>, Orvane Works\"")
# The same code as the swapped module below, in the interface's order: it
# starts as it should.
add_zvhost_test(validate.unknown_command_writes EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_whose_unknown_command_writes>
    EXPECT "FAILED  an unknown command writes nothing: the command \"getfilename\" showed a dialog or wrote to the store"
           "PASSED  version 2.4.0 is refused" "PASSED  version 2.4.1 is accepted")
add_zvhost_test(validate.swapped_slots EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_with_swapped_slots>
    EXPECT "FAILED  version 2.4.0 is refused: initPlugin answered true at version 2.4.0"
           "FAILED  version 2.4.1 is accepted: at version 2.4.1 the log tab was shown 0 times")
# Illegal instruction, ended by the exception STATUS_ILLEGAL_INSTRUCTION.
# Wine takes its time over a crash on a busy machine; the limit is generous,
# since what counts here is the exception code, not how soon it comes.
add_zvhost_test(validate.crash EXIT_STATUS 1
    ARGUMENTS validate --time-limit 60 $<TARGET_FILE:module_crashing_in_execute>
    EXPECT "CRASHED  GetFileName with a chosen file: ended by exception 0xC000001D"
           "PASSED  deletion logs the farewell line")
add_zvhost_test(validate.hang EXIT_STATUS 1
    ARGUMENTS validate --time-limit 2 $<TARGET_FILE:module_hanging_in_execute>
    EXPECT "CRASHED  GetFileName with a chosen file: did not finish within 2 s"
           "CRASHED  an unknown command writes nothing: did not finish within 2 s")
add_zvhost_test(validate.without_author EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_without_author>
    EXPECT "FAILED  the seven exports are present: missing exports [\"getAuthor\"]"
           "SKIPPED  the texts are as expected and stable: the module does not export getAuthor")
add_zvhost_test(validate.without_plugin EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_without_plugin>
    EXPECT "FAILED  createPlugin answers distinct objects: an exception ended the check: createPlugin answered null")
add_zvhost_test(validate.not_a_module EXIT_STATUS 2
    ARGUMENTS validate "${PROJECT_SOURCE_DIR}/examples/demo.answers" $<TARGET_FILE:lotsweepwizard>
    EXPECT "zvhost: module not loadable: ${PROJECT_SOURCE_DIR}/examples/demo.answers: error "
           "15 passed, 0 failed, 0 skipped")

add_test(NAME windows_zvhost.demo_transcript
    COMMAND "${CMAKE_COMMAND}"
            "-DLINUX_RUN=${linux_demo_build}/tools/zvhost/zvhost|${linux_demo_build}/lotsweepwizard/lotsweepwizard_v14.so"
            "-DWINDOWS_RUN=${windows_zvhost}|$<TARGET_FILE:lotsweepwizard>"
            "-DEXAMPLES=${PROJECT_SOURCE_DIR}/examples" "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/compare_transcripts.cmake")
uses_test_programs(windows_zvhost.demo_transcript)

# The wizard's sessions, each in a folder of its own, in a Windows zvhost's
# own process with the DLL: every case but those that need FIFOs or POSIX's
# messages. The status is 0 only when every case passed.
add_test(NAME windows_zvhost.wizard_sessions
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${WINDOWS_WIZARD_SESSIONS}|$<TARGET_FILE:lotsweepwizard>"
            -DEXIT_STATUS=0 "-DEXPECT=PASSED  FortyRunsOneTarget|PASSED  OneFileInFourSpellings"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
uses_test_programs(windows_zvhost.wizard_sessions)
