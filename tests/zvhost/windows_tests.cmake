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
    module_closing_output_and_hanging module_exiting_with_minus_one module_crashing_in_start_up
    module_with_script_in_folder module_exiting_with_zero module_logging_a_null_text
    module_calling_an_unprovided_function module_crashing_in_report module_forging_its_report
    module_flooding_its_output module_spinning_in_start_up module_changing_folder module_with_controls_in_text
    module_leaving_a_thread module_crashing_after_the_call)

# The plugin's files once more in a folder whose name has blanks, and the DLL
# there under a name that starts with "-": each check's child gets the path
# on its command line. The DLL alone in another folder, without its GUI
# script. And the host under another name, under which the plugin does not
# find it.
set(folder_with_blanks "${CMAKE_CURRENT_BINARY_DIR}/plugins with blanks")
set(folder_without_script "${CMAKE_CURRENT_BINARY_DIR}/plugin without script")
set(renamed_host "${CMAKE_CURRENT_BINARY_DIR}/renamed-host.exe")
set(plugin_files_dir "$<TARGET_FILE_DIR:lotsweepwizard>/${LOTSWEEPWIZARD_FILE_STEM}")
add_custom_command(TARGET windows_zvhost_tests POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder_with_blanks}" "${folder_without_script}"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lotsweepwizard>" "${plugin_files_dir}.js"
            "${plugin_files_dir}.expectations.json" "${folder_with_blanks}/"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lotsweepwizard>" "${folder_with_blanks}/-module.dll"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lotsweepwizard>" "${folder_without_script}/"
    COMMAND "${CMAKE_COMMAND}" -E copy "${WINDOWS_ZVHOST}" "${renamed_host}"
    VERBATIM)

# Lists travel to the script joined by "|".
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "|" wine)
set(windows_zvhost "${wine}|${WINDOWS_ZVHOST}")
# Wine takes the names of the command line and of the files in the locale's
# encoding; the tests of non-ASCII names need it to be UTF-8, whatever the
# machine's locale.
set(utf8_windows_zvhost "env|LC_ALL=C.UTF-8|${windows_zvhost}")

# A folder and files with non-ASCII names, for the Windows zvhost's UTF-16
# calls: the plugin's files in it, the DLL as café.dll, and an answers file
# whose second answer names a file that is not there.
set(unicode_folder "${CMAKE_CURRENT_BINARY_DIR}/日本")
file(MAKE_DIRECTORY "${unicode_folder}")
file(WRITE "${unicode_folder}/réponses é.answers" "Yes\nnulle part é.txt\n")
add_custom_command(TARGET windows_zvhost_tests POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:lotsweepwizard>" "${plugin_files_dir}.js" "${unicode_folder}/"
    COMMAND "${CMAKE_COMMAND}" -E rename "${unicode_folder}/$<TARGET_FILE_NAME:lotsweepwizard>" "${unicode_folder}/café.dll"
    COMMAND "${CMAKE_COMMAND}" -E copy "${plugin_files_dir}.expectations.json" "${unicode_folder}/café.expectations.json"
    VERBATIM)

# add_zvhost_test(<name> EXIT_STATUS <n> [WORKING_DIRECTORY <folder>] ARGUMENTS <argument>...
#                 EXPECT <line>... [UTF8_LOCALE]):
# the Windows zvhost with these arguments ends with that status and prints
# each of these lines, on standard output or error; with UTF8_LOCALE, in a
# UTF-8 locale.
function(add_zvhost_test name)
    cmake_parse_arguments(PARSE_ARGV 1 test "UTF8_LOCALE" "EXIT_STATUS;WORKING_DIRECTORY" "ARGUMENTS;EXPECT")
    list(JOIN test_ARGUMENTS "|" arguments)
    list(JOIN test_EXPECT "|" expected)
    if(NOT test_WORKING_DIRECTORY)
        set(test_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    endif()
    set(program "${windows_zvhost}")
    if(test_UTF8_LOCALE)
        set(program "${utf8_windows_zvhost}")
    endif()
    add_test(NAME "windows_zvhost.${name}"
        COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${program}|${arguments}" "-DEXIT_STATUS=${test_EXIT_STATUS}"
                "-DEXPECT=${expected}" -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake"
        WORKING_DIRECTORY "${test_WORKING_DIRECTORY}")
    uses_test_programs("windows_zvhost.${name}")
endfunction()

require_program(LLVM_READOBJ llvm-readobj-14)
add_test(NAME windows_zvhost.host_exports
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${WINDOWS_ZVHOST}" "-DREADOBJ=${LLVM_READOBJ}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" -P "${CMAKE_CURRENT_SOURCE_DIR}/check_host_exports.cmake")

add_zvhost_test(validate.real_module EXIT_STATUS 0
    ARGUMENTS validate $<TARGET_FILE:lotsweepwizard>
    EXPECT "PASSED  the seven exports are present" "PASSED  version 2.4.1 is accepted"
           "PASSED  GetTextFileName with a chosen file" "17 passed, 0 failed, 0 skipped")
# In one process, without children.
add_zvhost_test(validate.in_process EXIT_STATUS 0
    ARGUMENTS validate --in-process $<TARGET_FILE:lotsweepwizard>
    EXPECT "17 passed, 0 failed, 0 skipped")
add_zvhost_test(validate.path_with_blanks EXIT_STATUS 0
    ARGUMENTS validate "${folder_with_blanks}/$<TARGET_FILE_NAME:lotsweepwizard>"
    EXPECT "17 passed, 0 failed, 0 skipped")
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
    EXPECT "CRASHED  GetFileName with a chosen file: ended by exception 0xC000001D (EXCEPTION_ILLEGAL_INSTRUCTION)"
           "PASSED  deletion logs the farewell line")
add_zvhost_test(validate.hang EXIT_STATUS 1
    ARGUMENTS validate --time-limit 2 $<TARGET_FILE:module_hanging_in_execute>
    EXPECT "TIMED OUT  GetFileName with a chosen file: did not finish within 2 s"
           "TIMED OUT  an unknown command writes nothing: did not finish within 2 s")
# A child that closed its output early is still stopped at the limit.
add_zvhost_test(validate.closes_output_and_hangs EXIT_STATUS 1
    ARGUMENTS validate --time-limit 2 --test-filter "^command-get-file-name-" $<TARGET_FILE:module_closing_output_and_hanging>
    EXPECT "TIMED OUT  GetFileName with a chosen file: did not finish within 2 s"
           "0 passed, 2 failed, 0 skipped")
# exit(-1) is an exit code with its top bits set, not an exception.
add_zvhost_test(validate.exits_with_minus_one EXIT_STATUS 1
    ARGUMENTS validate --test-filter "^command-get-file-name-cancelled$" $<TARGET_FILE:module_exiting_with_minus_one>
    EXPECT "CRASHED  GetFileName cancelled: ended with exit status -1 before its report")
# Neither a forged report nor a flood of output changes a verdict, with one
# child at a time or with eight.
foreach(jobs 1 8)
    add_zvhost_test(validate.forged_report_${jobs}_jobs EXIT_STATUS 1
        ARGUMENTS validate --jobs ${jobs} --test-filter "^command-get-file-name-cancelled$" $<TARGET_FILE:module_forging_its_report>
        EXPECT "CRASHED  GetFileName cancelled: ended with exit status 0 before its report"
               "    standard output, 23 bytes: \\nzvhost-check-report:P\\n")
    # Two checks' floods, with time to pass them: Wine's pipes are slow on a
    # busy machine, and the cap is what is checked, not the speed. (The
    # filter spells "this or that" without a bar, which separates the
    # command's words here.)
    add_zvhost_test(validate.huge_output_${jobs}_jobs EXIT_STATUS 1
        ARGUMENTS validate --jobs ${jobs} --time-limit 120
            --test-filter "^(unknown-command-writes-nothing)?(command-get-file-name-cancelled)?$"
            $<TARGET_FILE:module_flooding_its_output>
        EXPECT "PASSED  an unknown command writes nothing"
               "FAILED  GetFileName cancelled: execute showed 0 dialogs, expected one"
               "    standard output, 8388608 bytes, from its start: xxxxxxxx")
    # One cause once: the start-up checks time out, what needs a started
    # plugin is skipped for it.
    add_zvhost_test(validate.spinning_start_up_${jobs}_jobs EXIT_STATUS 1
        ARGUMENTS validate --jobs ${jobs} --time-limit 2 $<TARGET_FILE:module_spinning_in_start_up>
        EXPECT "TIMED OUT  version 2.4.1 is accepted: did not finish within 2 s"
               "SKIPPED  GetFileName cancelled: the start-up at version 2.4.1 did not finish within 2 s"
               "5 passed, 3 failed, 9 skipped")
endforeach()
# The end of a check is the end of the module's work: a thread that still
# runs, or crashes, after the module's last call fails it.
add_zvhost_test(validate.left_thread EXIT_STATUS 1
    ARGUMENTS validate --test-filter "^unknown-command-writes-nothing$" $<TARGET_FILE:module_leaving_a_thread>
    EXPECT "FAILED  an unknown command writes nothing: left 1 thread running")
add_zvhost_test(validate.crash_after_the_call EXIT_STATUS 1
    ARGUMENTS validate --time-limit 60 --test-filter "^unknown-command-writes-nothing$"
              $<TARGET_FILE:module_crashing_after_the_call>
    EXPECT "CRASHED  an unknown command writes nothing: ended by exception 0xC0000005 (EXCEPTION_ACCESS_VIOLATION) after the call returned")
add_zvhost_test(validate.controls_in_text EXIT_STATUS 1
    ARGUMENTS validate --test-filter texts $<TARGET_FILE:module_with_controls_in_text>
    EXPECT "FAILED  the texts are as expected and stable: getAuthor answered \"\\x1b[2J\\nPASSED  the author\", expected")
# The module's folder is found after the module changed the working folder.
add_zvhost_test(validate.changes_folder EXIT_STATUS 1
    WORKING_DIRECTORY "$<TARGET_FILE_DIR:module_changing_folder>"
    ARGUMENTS validate $<TARGET_FILE_NAME:module_changing_folder>
    EXPECT "PASSED  the GUI script lies beside the module" "PASSED  deletion logs the farewell line")
add_zvhost_test(validate.name_starting_with_a_dash EXIT_STATUS 0
    WORKING_DIRECTORY "${folder_with_blanks}"
    ARGUMENTS validate -- -module.dll
    EXPECT "11 passed, 0 failed, 0 skipped")
add_zvhost_test(validate.time_limit_beyond_range EXIT_STATUS 2
    ARGUMENTS validate --time-limit 4294968 $<TARGET_FILE:lotsweepwizard>
    EXPECT "zvhost: --time-limit: \"4294968\" is not a whole number of seconds from 1 to 4294967")

add_zvhost_test(validate.unicode_module_path EXIT_STATUS 0 UTF8_LOCALE
    ARGUMENTS validate "${unicode_folder}/café.dll"
    EXPECT "module ${unicode_folder}/café.dll" "expectations ${unicode_folder}/café.expectations.json"
           "17 passed, 0 failed, 0 skipped")
add_zvhost_test(validate.unicode_module_missing EXIT_STATUS 2 UTF8_LOCALE
    ARGUMENTS validate "${unicode_folder}/日本.dll"
    EXPECT "zvhost: module not found: ${unicode_folder}/日本.dll")
# The answers file is found and read, its first answer taken in any case,
# and the path of its second answer joined to its folder with one separator.
add_zvhost_test(run.unicode_answers_file EXIT_STATUS 1 UTF8_LOCALE
    ARGUMENTS run --answers "${unicode_folder}/réponses é.answers"
              --script "${LOTSWEEPWIZARD_GUI_SCRIPT}" "${unicode_folder}/café.dll"
    EXPECT "[question] Read the source file names from a text file? (No: pick the source files one by one) -> yes"
           "zvhost: ${unicode_folder}/réponses é.answers:2: \"nulle part é.txt\" does not answer the dialog")

# A crash of the module ends run with one line and status 3.
add_zvhost_test(run.crash_in_start_up EXIT_STATUS 3
    ARGUMENTS run --script "${CMAKE_CURRENT_SOURCE_DIR}/scripts/execute_once.js"
              $<TARGET_FILE:module_crashing_in_start_up>
    EXPECT "zvhost: the module crashed while starting the plugin: exception 0xC000001D (EXCEPTION_ILLEGAL_INSTRUCTION)")
add_zvhost_test(run.crash_in_execute EXIT_STATUS 3
    ARGUMENTS run --script "${CMAKE_CURRENT_SOURCE_DIR}/scripts/execute_once.js"
              $<TARGET_FILE:module_crashing_in_execute>
    EXPECT "zvhost: the module crashed while executing the command \"GetFileName\": exception 0xC000001D (EXCEPTION_ILLEGAL_INSTRUCTION)")
# Nor is a module that ends the process in a call, with status 0 or not, a session that ran to its
# end; the DLL's exit runs the exit handlers of the C runtime that it shares with zvhost.
add_zvhost_test(run.exit_in_execute EXIT_STATUS 3
    ARGUMENTS run --script "${CMAKE_CURRENT_SOURCE_DIR}/scripts/execute_once.js" $<TARGET_FILE:module_exiting_with_zero>
    EXPECT "zvhost: the module ended the process while executing the command \"GetFileName\"")
add_zvhost_test(run.null_text_to_host EXIT_STATUS 1
    ARGUMENTS run --script "${CMAKE_CURRENT_SOURCE_DIR}/scripts/execute_once.js" $<TARGET_FILE:module_logging_a_null_text>
    EXPECT "zvhost: the plugin called zvLogText with null for text")
add_zvhost_test(validate.crash_in_command_without_dialog EXIT_STATUS 1
    ARGUMENTS validate --expectations "${CMAKE_CURRENT_SOURCE_DIR}/any_command.expectations.json"
              $<TARGET_FILE:module_crashing_in_report>
    EXPECT "CRASHED  Report runs as described: ended by exception 0xC000001D (EXCEPTION_ILLEGAL_INSTRUCTION)")
add_zvhost_test(validate.without_author EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_without_author>
    EXPECT "FAILED  the seven exports are present: missing exports [\"getAuthor\"]"
           "SKIPPED  the texts are as expected and stable: the module does not export getAuthor")
add_zvhost_test(validate.without_plugin EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_without_plugin>
    EXPECT "FAILED  createPlugin answers distinct objects: createPlugin answered null"
           "SKIPPED  a plugin can be deleted before start-up: createPlugin answered null"
           "3 passed, 1 failed, 13 skipped")
add_zvhost_test(validate.script_in_folder EXIT_STATUS 1
    ARGUMENTS validate $<TARGET_FILE:module_with_script_in_folder>
    EXPECT "FAILED  the GUI script lies beside the module: getGUIScript answered \"scripts/${LOTSWEEPWIZARD_FILE_STEM}.js\", which is no bare file name")
add_zvhost_test(validate.without_gui_script EXIT_STATUS 1
    ARGUMENTS validate "${folder_without_script}/$<TARGET_FILE_NAME:lotsweepwizard>"
    EXPECT "FAILED  the GUI script lies beside the module: the GUI script \"${LOTSWEEPWIZARD_FILE_STEM}.js\" is not beside the module: there is no file ${folder_without_script}")
set(renamed_cause "showed no message (zvhost runs as renamed-host.exe, not as TalvenorZV.exe, the name by which a plugin finds its host)")
add_test(NAME windows_zvhost.validate.renamed_host
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${renamed_host}|validate|--test-filter|^start-up-at-oldest$|$<TARGET_FILE:lotsweepwizard>"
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
    EXPECT "zvhost: module not loadable: ${PROJECT_SOURCE_DIR}/examples/demo.answers: error 193: Bad EXE format for ${PROJECT_SOURCE_DIR}/examples/demo.answers."
           "17 passed, 0 failed, 0 skipped")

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
add_test(NAME windows_zvhost.unicode_transcript
    COMMAND "${CMAKE_COMMAND}"
            "-DLINUX_RUN=${linux_demo_build}/tools/zvhost/zvhost|${linux_demo_build}/lotsweepwizard/lotsweepwizard_v14.so"
            "-DWINDOWS_RUN=${utf8_windows_zvhost}|$<TARGET_FILE:lotsweepwizard>"
            "-DSCRIPT=${LOTSWEEPWIZARD_GUI_SCRIPT}"
            "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/unicode" -P "${CMAKE_CURRENT_SOURCE_DIR}/compare_transcripts.cmake")
uses_test_programs(windows_zvhost.unicode_transcript)

# The wizard's sessions, each in a folder of its own, in a Windows zvhost's
# own process with the DLL: every case but those that need FIFOs or POSIX's
# messages. The status is 0 only when every case passed.
add_test(NAME windows_zvhost.wizard_sessions
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${WINDOWS_WIZARD_SESSIONS}|$<TARGET_FILE:lotsweepwizard>"
            -DEXIT_STATUS=0 "-DEXPECT=PASSED  FortyRunsOneTarget|PASSED  OneFileInFourSpellings"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
uses_test_programs(windows_zvhost.wizard_sessions)

# Ctrl-C ends run with STATUS_CONTROL_C_EXIT, 0xC000013A, of which Wine's
# exit status keeps the low byte, 58: a watched batch after the script
# stopped it between sources, before any batch at once.
foreach(interruption IN ITEMS
        "batch|batch running|zvhost: the batch was interrupted"
        "before_batch|busy before the batch|zvhost: interrupted before any batch began")
    string(REPLACE "|" ";" interruption "${interruption}")
    list(GET interruption 0 script)
    list(GET interruption 1 mark)
    list(GET interruption 2 last_line)
    add_test(NAME windows_zvhost.run.interrupted_${script}
        COMMAND sh "${CMAKE_CURRENT_SOURCE_DIR}/interrupt_program.sh" "${mark}" 58 "${last_line}"
                ${CMAKE_CROSSCOMPILING_EMULATOR} "${WINDOWS_ZVHOST}" run
                --script "${CMAKE_CURRENT_SOURCE_DIR}/scripts/interrupted_${script}.js" $<TARGET_FILE:lotsweepwizard>)
    uses_test_programs(windows_zvhost.run.interrupted_${script})
endforeach()

# A kill before the publication leaves nothing in the result's folder.
add_test(NAME windows_zvhost.publication_killed
    COMMAND "${CMAKE_COMMAND}"
            "-DCOMMAND=${wine}|${WINDOWS_PUBLICATION_TEST}|${CMAKE_CURRENT_BINARY_DIR}/publication-killed"
            -DEXIT_STATUS=0 "-DEXPECT=PASSED  a kill before the publication leaves nothing"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
uses_test_programs(windows_zvhost.publication_killed)
