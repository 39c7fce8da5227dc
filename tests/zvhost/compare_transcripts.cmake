# Runs the demo session with the Linux and with the Windows zvhost and fails
# unless both end well and print the same transcript, path spelling aside:
# Windows writes a backslash where it joins paths and may name the drive.
# Each runs on a fresh copy of EXAMPLES of its own in WORK, so that neither
# finds what the other, or an earlier run, left there. Run as
#   cmake -DLINUX_RUN=<words> -DWINDOWS_RUN=<words> -DEXAMPLES=<folder> -DWORK=<folder> -P compare_transcripts.cmake
# where the words ("|" between them) are a zvhost and a module; the script
# adds `run --answers <copy>/demo.answers` between them.
function(transcript_of variable side words)
    set(copy "${WORK}/${side}")
    file(REMOVE_RECURSE "${copy}")
    # Only what the repository holds: a hand run's results in EXAMPLES would
    # make both sessions resume instead of process.
    execute_process(COMMAND git -C "${EXAMPLES}" ls-files
        OUTPUT_VARIABLE tracked OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" tracked "${tracked}")
    foreach(file IN LISTS tracked)
        cmake_path(GET file PARENT_PATH folder)
        file(COPY "${EXAMPLES}/${file}" DESTINATION "${copy}/${folder}")
    endforeach()
    string(REPLACE "|" ";" command "${words}")
    list(POP_BACK command module)
    execute_process(COMMAND ${command} run --answers "${copy}/demo.answers" "${module}"
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${command} run ${module}\nended with ${status}:\n${out}\n${err}")
    endif()
    string(REPLACE "\r" "" out "${out}")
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
