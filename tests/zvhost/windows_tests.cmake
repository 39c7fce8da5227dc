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
add_dependencies(windows_zvhost_tests windows_zvhost linux_demo lotsweepwizard ${faulty_modules})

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
# UTF-8 locale. In a line, {checks} stands for the number of checks that
# validate with these arguments would run, as its --list --json names them.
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
    set(listing "")
    if(expected MATCHES "{checks}")
        string(REPLACE "|validate|" "|validate|--list|--json|" listing "${program}|${arguments}")
    endif()
    add_test(NAME "windows_zvhost.${name}"
        COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${program}|${arguments}" "-DEXIT_STATUS=${test_EXIT_STATUS}"
                "-DEXPECT=${expected}" "-DLISTING=${listing}" -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake"
        WORKING_DIRECTORY "${test_WORKING_DIRECTORY}")
    uses_test_programs("windows_zvhost.${name}")
endfunction()

require_program(LLVM_READOBJ llvm-readobj-14)
add_test(NAME windows_zvhost.host_exports
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${WINDOWS_ZVHOST}" "-DREADOBJ=${LLVM_READOBJ}"
            "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" -P "${CMAKE_CURRENT_SOURCE_DIR}/check_host_exports.cmake")

add_zvhost_test(validate.real_module EXIT_STATUS 0
    ARGUMENTS validate $<TARGET_FILE:lotsweepwizard>
    EXPECT "PASSED  exports-present  the seven exports are present" "PASSED  start-up-at-oldest  version 2.4.1 is accepted"
           "PASSED  command-get-text-file-name-chosen  GetTextFileName with a chosen file" "{checks} passed, 0 failed, 0 skipped")
# In one process, without children.
add_zvhost_test(validate.in_process EXIT_STATUS 0
    ARGUMENTS validate --in-process $<TARGET_FILE:lotsweepwizard>
    EXPECT "{checks} passed, 0 failed, 0 skipped")
add_zvhost_test(validate.path_with_blanks EXIT_STATUS 0
    ARGUMENTS validate "${folder_with_blanks}/$<TARGET_FILE_NAME:lotsweepwizard>"
    EXPECT "{checks} passed, 0 failed, 0 skipped")
# The table of faulty modules, case by case, as on Linux: validate's cases
# at the default jobs and with --jobs 8 but --in-process.
string(JSON case_count LENGTH "${faulty_table}" cases)
math(EXPR last_case "${case_count} - 1")
foreach(index RANGE ${last_case})
    string(JSON name GET "${faulty_table}" cases ${index} name)
    string(JSON module GET "${faulty_table}" cases ${index} module)
    if(NOT module IN_LIST faulty_modules)
        continue()
    endif()
    string(JSON arguments GET "${faulty_table}" cases ${index} arguments)
    string(JSON verdicts ERROR_VARIABLE without_verdicts GET "${faulty_table}" cases ${index} verdicts)
    set(job_counts default)
    if(NOT without_verdicts AND NOT arguments MATCHES "\"--in-process\"")
        list(APPEND job_counts 8)
    endif()
    foreach(jobs IN LISTS job_counts)
        set(test "windows_zvhost.table.${name}")
        if(jobs STREQUAL "default")
            set(jobs "")
        else()
            string(APPEND test ".${jobs}_jobs")
        endif()
        add_test(NAME "${test}"
            COMMAND "${CMAKE_COMMAND}" "-DTABLE=${faulty_table_file}" "-DCASE=${name}" "-DZVHOST=${windows_zvhost}"
                    "-DMODULE=$<TARGET_FILE:${module}>" "-DTESTS=${CMAKE_CURRENT_SOURCE_DIR}"
                    "-DSCRIPT=${LOTSWEEPWIZARD_GUI_SCRIPT}" "-DJOBS=${jobs}"
                    -P "${CMAKE_CURRENT_SOURCE_DIR}/faulty_module_case.cmake")
        uses_test_programs("${test}")
    endforeach()
endforeach()

# What the module printed is shown under its failing check, the forged
# report as the module's output and a flood from its start.
add_zvhost_test(validate.forged_report_output EXIT_STATUS 1
    ARGUMENTS validate --test-filter "^command-get-file-name-cancelled$" $<TARGET_FILE:module_forging_its_report>
    EXPECT "    standard output, 23 bytes: \\nzvhost-check-report:P\\n")
# With time to pass the flood: Wine's pipes are slow on a busy machine.
add_zvhost_test(validate.huge_output_excerpt EXIT_STATUS 1
    ARGUMENTS validate --time-limit 120 --test-filter "^command-get-file-name-cancelled$"
        $<TARGET_FILE:module_flooding_its_output>
    EXPECT "    standard output, 8388608 bytes, from its start: xxxxxxxx")
add_zvhost_test(validate.name_starting_with_a_dash EXIT_STATUS 0
    WORKING_DIRECTORY "${folder_with_blanks}"
    ARGUMENTS validate -- -module.dll
    EXPECT "{checks} passed, 0 failed, 0 skipped")
add_zvhost_test(validate.time_limit_beyond_range EXIT_STATUS 2
    ARGUMENTS validate --time-limit 4294968 $<TARGET_FILE:lotsweepwizard>
    EXPECT "zvhost: --time-limit: \"4294968\" is not a whole number of seconds from 1 to 4294967")

add_zvhost_test(validate.unicode_module_path EXIT_STATUS 0 UTF8_LOCALE
    ARGUMENTS validate "${unicode_folder}/café.dll"
    EXPECT "module ${unicode_folder}/café.dll" "expectations ${unicode_folder}/café.expectations.json"
           "{checks} passed, 0 failed, 0 skipped")
add_zvhost_test(validate.unicode_module_missing EXIT_STATUS 2 UTF8_LOCALE
    ARGUMENTS validate "${unicode_folder}/日本.dll"
    EXPECT "zvhost: module not found: ${unicode_folder}/日本.dll")
# The answers file is found and read, its first answer taken in any case,
# and the path of its second answer joined to its folder with one separator.
# What the DLL prints through its C runtime is shown marked, apart from the
# transcript, each line where it was printed.
add_zvhost_test(run.plugin_stdout_marked EXIT_STATUS 0
    ARGUMENTS run --script "${CMAKE_CURRENT_SOURCE_DIR}/scripts/execute_once.js" $<TARGET_FILE:module_printing_in_execute>
    EXPECT "[plugin stdout] the mean of 3 values: " "logged by the plugin" "[plugin stdout] 2.5")
add_zvhost_test(run.unicode_answers_file EXIT_STATUS 1 UTF8_LOCALE
    ARGUMENTS run --answers "${unicode_folder}/réponses é.answers"
              --script "${LOTSWEEPWIZARD_GUI_SCRIPT}" "${unicode_folder}/café.dll"
    EXPECT "[question] Read the source file names from a text file? (No: pick the source files one by one) -> yes"
           "zvhost: ${unicode_folder}/réponses é.answers:2: \"nulle part é.txt\" does not answer the dialog")

# A list named by its Unix path, as Wine takes one, whose names are rooted
# without a drive, with the host started on C: as a shortcut starts it: the
# names are on the list's drive, Z:, not on the working folder's. The batch
# is declined, so that nothing is written.
set(rooted_folder "${CMAKE_CURRENT_BINARY_DIR}/rooted names")
string(REPLACE "/" "\\" rooted_source "${rooted_folder}/data/s01.fmr")
file(WRITE "${rooted_folder}/data/s01.fmr" "run\n")
file(WRITE "${rooted_folder}/data/t.fmr" "target\n")
file(WRITE "${rooted_folder}/lists/list.txt" "${rooted_source}\r\n")
file(WRITE "${rooted_folder}/rooted.answers" "yes\n${rooted_folder}/lists/list.txt\n${rooted_folder}/data/t.fmr\nno\n")
add_zvhost_test(run.names_rooted_on_the_lists_drive EXIT_STATUS 0 WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/wineprefix/drive_c"
    ARGUMENTS run --answers "${rooted_folder}/rooted.answers" --script "${LOTSWEEPWIZARD_GUI_SCRIPT}"
              "$<TARGET_FILE:lotsweepwizard>"
    EXPECT "Batch:" "1 of 1 source file in the batch" "Nothing processed")

add_zvhost_test(validate.without_gui_script EXIT_STATUS 1
    ARGUMENTS validate "${folder_without_script}/$<TARGET_FILE_NAME:lotsweepwizard>"
    EXPECT "FAILED  gui-script-beside-module  the GUI script lies beside the module: the GUI script \"${LOTSWEEPWIZARD_FILE_STEM}.js\" is not beside the module: there is no file ${folder_without_script}")
set(renamed_cause "showed no message (zvhost runs as renamed-host.exe, not as TalvenorZV.exe, the name by which a plugin finds its host)")
add_test(NAME windows_zvhost.validate.renamed_host
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${renamed_host}|validate|--test-filter|^start-up-at-oldest$|$<TARGET_FILE:lotsweepwizard>"
            "-DEXIT_STATUS=1"
            "-DEXPECT=FAILED  start-up-at-oldest  version 2.4.1 is accepted: initPlugin answered false at version 2.4.1 and ${renamed_cause}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
add_test(NAME windows_zvhost.run.renamed_host
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${renamed_host}|run|$<TARGET_FILE:lotsweepwizard>"
            "-DEXIT_STATUS=1" "-DEXPECT=zvhost: the plugin refused to start and ${renamed_cause}"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
uses_test_programs(windows_zvhost.validate.renamed_host windows_zvhost.run.renamed_host)
add_zvhost_test(validate.not_a_module EXIT_STATUS 2
    ARGUMENTS validate "${PROJECT_SOURCE_DIR}/examples/demo.answers" $<TARGET_FILE:lotsweepwizard>
    EXPECT "zvhost: module not loadable: ${PROJECT_SOURCE_DIR}/examples/demo.answers: error 193: Bad EXE format for ${PROJECT_SOURCE_DIR}/examples/demo.answers."
           "module $<TARGET_FILE:lotsweepwizard>" "PASSED  command-get-text-file-name-chosen  GetTextFileName with a chosen file")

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

# A path buffer freed in a call of the module and taken at once by the
# host's next allocation of its size is still named as freed.
add_test(NAME windows_zvhost.handed_over_buffer_freed_in_call
    COMMAND "${CMAKE_COMMAND}" "-DCOMMAND=${wine}|${WINDOWS_HANDED_OVER_BUFFER_TEST}" -DEXIT_STATUS=0
            "-DEXPECT=PASSED  execute|PASSED  initPlugin|PASSED  the deleting destructor"
            -P "${CMAKE_CURRENT_SOURCE_DIR}/expect_output.cmake")
uses_test_programs(windows_zvhost.handed_over_buffer_freed_in_call)
