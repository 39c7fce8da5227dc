# Runs LINUX_RUN and WINDOWS_RUN ("|" between their words), the same session
# with the Linux and with the Windows zvhost, and fails unless both end well
# and print the same transcript, path spelling aside: Windows writes a
# backslash where it joins paths and may name the drive.
function(transcript_of variable words)
    string(REPLACE "|" ";" command "${words}")
    execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${command}\nended with ${status}:\n${out}\n${err}")
    endif()
    string(REPLACE "\r" "" out "${out}")
    string(REPLACE "\\" "/" out "${out}")
    string(REGEX REPLACE "(^|[ \n])[A-Za-z]:/" "\\1/" out "${out}")
    set(${variable} "${out}" PARENT_SCOPE)
endfunction()

transcript_of(linux "${LINUX_RUN}")
transcript_of(windows "${WINDOWS_RUN}")
if(NOT linux STREQUAL windows)
    message(FATAL_ERROR "The transcripts differ.\nLinux:\n${linux}\nWindows:\n${windows}")
endif()
string(FIND "${linux}" "lotsweepplugin finished!" at)
if(at EQUAL -1)
    message(FATAL_ERROR "The transcript does not reach the farewell line:\n${linux}")
endif()
message(STATUS "Both print:\n${linux}")
