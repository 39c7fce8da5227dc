# Runs a session with the Linux and with the Windows zvhost and fails unless
# both end well and print the same transcript, path spelling aside: Windows
# writes a backslash where it joins paths and may name the drive. Each runs
# on a fresh copy of its files in WORK, so that neither finds what the
# other, or an earlier run, left there. Run as
#   cmake -DLINUX_RUN=<words> -DWINDOWS_RUN=<words> -DEXAMPLES=<folder> -DWORK=<folder>
#         [-DSCRIPT=<GUI script>] [-DRUN_OPTIONS=<option>] -P compare_transcripts.cmake
# where the words ("|" between them) are a zvhost and a module; the script
# adds `run [<option>] --answers <answers file>` between them. Without SCRIPT the
# session is the demo's, on a copy of EXAMPLES. With SCRIPT it is one whose
# every name has non-ASCII letters: the module and SCRIPT beside it in a
# folder "日本", and a list, the sources and the answers file in it named
# with "é" and "日本".
function(lay_out_unicode_session copy module answers_variable module_variable)
    set(folder "${copy}/日本")
    file(MAKE_DIRECTORY "${folder}")
    foreach(name IN ITEMS café.fmr 日本.fmr cible.fmr)
        file(WRITE "${folder}/${name}" "${name}\n")
    endforeach()
    file(WRITE "${folder}/liste é.txt" "café.fmr\n日本.fmr\n")
    file(WRITE "${folder}/réponses 日本.answers" "yes\nliste é.txt\ncible.fmr\nyes\nyes\n")
    cmake_path(GET module EXTENSION LAST_ONLY extension)
    file(COPY_FILE "${module}" "${folder}/café${extension}")
    file(COPY "${SCRIPT}" DESTINATION "${folder}")
    set(${answers_variable} "${folder}/réponses 日本.answers" PARENT_SCOPE)
    set(${module_variable} "${folder}/café${extension}" PARENT_SCOPE)
endfunction()

function(transcript_of variable side words)
    set(copy "${WORK}/${side}")
    file(REMOVE_RECURSE "${copy}")
    string(REPLACE "|" ";" command "${words}")
    list(POP_BACK command module)
    if(SCRIPT)
        lay_out_unicode_session("${copy}" "${module}" answers module)
    else()
        # Only what the repository holds: a hand run's results in EXAMPLES
        # would make both sessions resume instead of process.
        execute_process(COMMAND git -C "${EXAMPLES}" ls-files
            OUTPUT_VARIABLE tracked OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(REPLACE "\n" ";" tracked "${tracked}")
        foreach(file IN LISTS tracked)
            cmake_path(GET file PARENT_PATH folder)
            file(COPY "${EXAMPLES}/${file}" DESTINATION "${copy}/${folder}")
        endforeach()
        set(answers "${copy}/demo.answers")
    endif()
    execute_process(COMMAND ${command} run ${RUN_OPTIONS} --answers "${answers}" "${module}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${command} run ${module}\nended with ${status}:\n${out}\n${err}")
    endif()
    string(REPLACE "\r" "" out "${out}")
    # A trace spells a backslash as C does, doubled.
    string(REPLACE "\\\\" "/" out "${out}")
    string(REPLACE "\\" "/" out "${out}")
    string(REGEX REPLACE "(^|[ \n])[A-Za-z]:/" "\\1/" out "${out}")
    string(REPLACE "${copy}" "<examples>" out "${out}")
    set(${variable} "${out}" PARENT_SCOPE)
endfunction()

transcript_of(linux linux "${LINUX_RUN}")
transcript_of(windows windows "${WINDOWS_RUN}")
if(NOT linux STREQUAL windows)
    message(FATAL_ERROR "The transcripts differ.\nLinux:\n${linux}\nWindows:\n${windows}")
endif()
string(FIND "${linux}" "lotsweepplugin finished!" at)
if(at EQUAL -1)
    message(FATAL_ERROR "The transcript does not reach the farewell line:\n${linux}")
endif()
message(STATUS "Both print:\n${linux}")
