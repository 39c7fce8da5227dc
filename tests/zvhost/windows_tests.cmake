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
    module_hanging_in_execute module_without_author module_without_plugin module_with_swapped_slots
    module_with_script_in_folder)

# The plugin's files once more in a folder whose name has blanks: each
# check's child gets the path on its command line. The DLL alone in another
# folder, without its GUI script. And the host under another name, under
# which the plugin does not find it.
set(folder_with_blanks "${CMAKE_CURRENT_BINARY_DIR}/plugins with blanks")
set(folder_without_script "${CMAKE_CURRENT_BINARY_DIR}/plugin without script")
set(renamed_host "${CMAKE_CURRENT_BINARY_DIR}/renamed-host.exe")
set(plugin_files_dir "$<TARGET_FILE_DIR:lotsweepwizard>/${LOTSWEEPWIZARD_FILE_STEM}")
add_custom_command(TARGET windows_zvhost_tests POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder_with_blanks}" "${folder_without_script}"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lotsweepwizard>" "${plugin_files_dir}.js"
            "${plugin_files_dir}.expectations.json" "${folder_with_blanks}/"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lotsweepwizard>" "${folder_without_script}/"
    COMMAND "${CMAKE_COMMAND}" -E copy "${WINDOWS_ZVHOST}" "${renamed_host}"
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
           "PASSED  GetTextFileName with a chosen file" "16 passed, 0 failed, 0 skipped")
# In one process, without children.
add_zvhost_test(validate.in_process EXIT_STATUS 0
    ARGUMENTS validate --in-process $<TARGET_FILE:lotsweepwizard>
    EXPECT "16 passed, 0 failed, 0 skipped")
add_zvhost_test(validate.path_with_blanks EXIT_STATUS 0
    ARGUMENTS validate "${folder_with_blanks}/$<TARGET_FILE_NAME:lotsweepwizard>"
    EXPECT "16 passed, 0 failed, 0 skipped")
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
    EXPECT "FAILED  createPlugin answers distinct objects: createPlugin answered null"
           "SKIPPED  a plugin can be deleted before start-up: createPlugin answered null"
           "3 passed, 1 failed, 12 skipped")
add_zvhost_test(validate.script_in_folder EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_with_script_in_folder>
    EXPECT "FAILED  the GUI script lies beside the module: getGUIScript answered \"scripts/${LOTSWEEPWIZARD_FILE_STEM}.js\", which is no bare file name")
add_zvhost_test(validate.without_gui_script EXIT_STATUS 1
    ARGUMENTS validate "${folder_without_script}/$<TARGET_FILE_NAME:lotsweepwizard>"
    EXPECT "FAILED  the GUI script lies beside the module: the GUI script \"${LOTSWEEPWIZARD_FILE_STEM}.js\" is not beside the module: there is no file ${folder_without_script}")
set(renamed_cause "showed no message (zvhost runs as renamed-host.exe, not as TalvenorZV.exe, the name by which a plugin finds its host)")
add_test(NAME windows_zvhost.validate.renamed_host
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${renamed_host}|validate|--test-filter|^version 2.4.1|$<TARGET_FILE:lotsweepwizard>"
            "-DEXIT_STATUS=1"
            "-DEXPECT=FAILED  version 2.4.1 is accepted: initPlugin answered false at version 2.4.1 and ${renamed_cause}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
add_test(NAME windows_zvhost.run.renamed_host
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${renamed_host}|run|$<TARGET_FILE:lotsweepwizard>"
            "-DEXIT_STATUS=1" "-DEXPECT=zvhost: the plugin refused to start and ${renamed_cause}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
uses_test_programs(windows_zvhost.validate.renamed_host windows_zvhost.run.renamed_host)
add_zvhost_test(validate.not_a_module EXIT_STATUS 2
    ARGUMENTS validate "${PROJECT_SOURCE_DIR}/examples/demo.answers" $<TARGET_FILE:lotsweepwizard>
    EXPECT "zvhost: module not loadable: ${PROJECT_SOURCE_DIR}/examples/demo.answers: error "
           "16 passed, 0 failed, 0 skipped")

add_test(NAME windows_zvhost.demo_transcript
    COMMAND "${CMAKE_COMMAND}"
            "-DLINUX_RUN=${linux_demo_build}/tools/zvhost/zvhost|${linux_demo_build}/lotsweepwizard/lotsweepwizard_v14.so"
            "-DWINDOWS_RUN=${windows_zvhost}|$<TARGET_FILE:lotsweepwizard>"
            "-DEXAMPLES=${PROJECT_SOURCE_DIR}/examples" "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/compare_transcripts.cmake")
uses_test_programs(windows_zvhost.demo_transcript)
# The same with every host call of the plugin traced.
add_test(NAME windows_zvhost.demo_trace
    COMMAND "${CMAKE_COMMAND}"
            "-DLINUX_RUN=${linux_demo_build}/tools/zvhost/zvhost|${linux_demo_build}/lotsweepwizard/lotsweepwizard_v14.so"
            "-DWINDOWS_RUN=${windows_zvhost}|$<TARGET_FILE:lotsweepwizard>" -DRUN_OPTIONS=--trace
            "-DEXAMPLES=${PROJECT_SOURCE_DIR}/examples" "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo-trace"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/compare_transcripts.cmake")
uses_test_programs(windows_zvhost.demo_trace)
