# Writes the man page zvhost(1) from the program's own help, so that the two
# never differ: help2man reads `zvhost --help` and `--version`; the helps of
# the two commands go in as a section of their own, the checks of
# `validate --list` as the section CHECKS, their exit statuses as the
# section EXIT STATUS; man_page_sections.h2m, beside this file, adds the
# environment, the files and where to read more. The help's lines are one
# line per option, however long; the page has them as filled paragraphs, so
# that man wraps them at the terminal's width. Run as
#   cmake -DZVHOST=<program> -DHELP2MAN=<help2man> -DSECTIONS=<man_page_sections.h2m> -DOUTPUT=<zvhost.1>
#         -P man_page.cmake

# A help line as roff text: no escapes, no requests, minus signs as such.
function(roff_text text result)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

set(commands "[COMMANDS]\n")
set(statuses "[EXIT STATUS]\n")
foreach(command IN ITEMS run validate)
    execute_process(COMMAND "${ZVHOST}" ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ZVHOST} ${command} --help ended with ${status}")
    endif()
    # One list element a line; what CMake's lists would take apart or hold
    # together is kept aside.
    string(REPLACE ";" "<semicolon>" help "${help}")
    string(REPLACE "[" "<opening>" help "${help}")
    string(REPLACE "]" "<closing>" help "${help}")
    string(REPLACE "\n" ";" lines "${help}")
    string(APPEND commands ".SS zvhost ${command}\n")
    foreach(line IN LISTS lines)
        string(REPLACE "<semicolon>" ";" line "${line}")
        string(REPLACE "<opening>" "[" line "${line}")
        string(REPLACE "<closing>" "]" line "${line}")
        if(line STREQUAL "")
            continue()
        elseif(line MATCHES "^Exit status: (.*)$")
            roff_text("${CMAKE_MATCH_1}" text)
            string(APPEND statuses ".TP\n.B zvhost ${command}\n${text}\n")
        elseif(line MATCHES "^(Usage: )(.*)$")
            roff_text("${CMAKE_MATCH_2}" text)
            string(APPEND commands ".PP\n${CMAKE_MATCH_1}\n.B ${text}\n")
        elseif(line MATCHES "^([A-Z][a-z]+):$")
            string(APPEND commands ".PP\n${CMAKE_MATCH_1}:\n")
        elseif(line MATCHES "^  ([^ ].*[^ ])   +(.*)$")
            # An option and its description on one line.
            roff_text("${CMAKE_MATCH_1}" term)
            roff_text("${CMAKE_MATCH_2}" text)
            string(APPEND commands ".TP\n.B ${term}\n${text}\n")
        elseif(line MATCHES "^  ([^ ].*)$")
            # An option whose description, after what it needs or excludes,
            # is the next line.
            roff_text("${CMAKE_MATCH_1}" term)
            string(APPEND commands ".TP\n.B ${term}\n")
        else()
            string(STRIP "${line}" line)
            roff_text("${line}" text)
            string(APPEND commands "${text}\n")
        endif()
    endforeach()
endforeach()
# The host's contract as validate's registry has it: `validate --list`
# without expectations, so that the page names every check of it, by the id
# that --test-filter chooses by and in the words of every report.
execute_process(COMMAND "${ZVHOST}" validate --list --json OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ZVHOST} validate --list --json ended with ${status}")
endif()
set(checks "[CHECKS]\n")
string(APPEND checks "The host's contract: the checks that validate runs on a module without expectations, each by "
    "its id and what it checks, in their order. An expectations file adds checks of its own and may turn the "
    "start\\-up checks into those of the plugin's oldest host version; validate \\-\\-list with the module or "
    "\\-\\-expectations names them all.\n")
string(JSON check_count LENGTH "${listing}" checks)
math(EXPR last_check "${check_count} - 1")
foreach(index RANGE ${last_check})
    string(JSON id GET "${listing}" checks ${index} id)
    string(JSON words GET "${listing}" checks ${index} check)
    roff_text("${id}" id)
    roff_text("${words}" words)
    string(APPEND checks ".TP\n.B ${id}\n${words}\n")
endforeach()

file(READ "${SECTIONS}" sections)
set(include_file "${OUTPUT}.h2m")
file(WRITE "${include_file}" "${commands}${checks}${statuses}${sections}")
execute_process(
    COMMAND "${HELP2MAN}" --no-info --no-discard-stderr --section 1
            "--name=host simulator and validator for TalvenorZV plugin modules"
            "--include=${include_file}" "--output=${OUTPUT}" "${ZVHOST}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man ended with ${status}")
endif()
