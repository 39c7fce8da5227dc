# require_program(<variable> <program>): the program's full path in
# <variable>, or a configure error of one line that names the program and the
# Debian package that brings it, taken from scripts/required-programs.txt.
# A missing program otherwise surfaces screens later as some other error.
include_guard(GLOBAL)

set(TALVENORZV_REQUIRED_PROGRAMS "${CMAKE_CURRENT_LIST_DIR}/../scripts/required-programs.txt")

function(require_program variable program)
    find_program(${variable} NAMES "${program}" NO_CACHE)
    if(${variable})
        set(${variable} "${${variable}}" PARENT_SCOPE)
        return()
    endif()
    file(STRINGS "${TALVENORZV_REQUIRED_PROGRAMS}" entries REGEX "^[^#]")
    set(package "")
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^([^ \t]+)[ \t]+([^ \t]+)$" AND CMAKE_MATCH_1 STREQUAL program)
            set(package "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    if(package STREQUAL "")
        message(FATAL_ERROR " ${program} not found, and scripts/required-programs.txt names no package for it")
    endif()
    # The leading blank keeps CMake from wrapping the line.
    message(FATAL_ERROR " ${program} not found: it comes with Debian's package ${package}; bash scripts/install-dependencies.sh installs it")
endfunction()
