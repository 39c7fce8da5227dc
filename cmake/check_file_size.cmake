# Fails when a built file is larger than its limit; sizes, unlike times, are
# the same on every run, so a test may decide on them.
#
#   cmake -DFILE=<file> -DMAX_BYTES=<limit> [-DSTRIP=<strip program>] -P check_file_size.cmake
#
# With STRIP, a stripped copy is measured, as the file would ship; the file
# itself stays as it is.
foreach(required FILE MAX_BYTES)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "check_file_size.cmake needs -D${required}=...")
    endif()
endforeach()

get_filename_component(file_name "${FILE}" NAME)
set(measured "${FILE}")
set(how "")
if(DEFINED STRIP)
    string(RANDOM LENGTH 8 suffix)
    set(measured "${FILE}.stripped-${suffix}")
    execute_process(COMMAND "${STRIP}" --strip-all -o "${measured}" "${FILE}"
        RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
        message(FATAL_ERROR "${STRIP} cannot strip ${FILE}")
    endif()
    set(how " stripped")
endif()

file(SIZE "${measured}" size)
if(DEFINED STRIP)
    file(REMOVE "${measured}")
endif()

math(EXPR limit_kib "${MAX_BYTES} / 1024")
if(size GREATER MAX_BYTES)
    message(FATAL_ERROR "${file_name}${how}: ${size} bytes, more than the limit of ${MAX_BYTES} (${limit_kib} KiB)")
endif()
message(STATUS "${file_name}${how}: ${size} bytes, limit ${MAX_BYTES} (${limit_kib} KiB)")
