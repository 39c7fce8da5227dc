# Writes the man page zvhost(1) from the program's own help, so that the two
# never differ: help2man reads `zvhost --help` and `--version`, and the helps
# of the two commands, with their exit statuses, go in as a section of their
# own. Run as
#   cmake -DZVHOST=<program> -DHELP2MAN=<help2man> -DOUTPUT=<zvhost.1> -P man_page.cmake
set(include_file "${OUTPUT}.h2m")
set(sections "[COMMANDS]\n")
foreach(command IN ITEMS run validate)
    execute_process(COMMAND "${ZVHOST}" ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ZVHOST} ${command} --help ended with ${status}")
    endif()
    # Taken by roff as it stands: no escapes, no requests.
    string(REPLACE "\\" "\\e" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND sections ".SS zvhost ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE "${include_file}" "${sections}")
execute_process(
    COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section 1
            "--name=host simulator and validator for TalvenorZV plugin modules"
            "--include=${include_file}" "--output=${OUTPUT}" "${ZVHOST}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man ended with ${status}")
endif()
