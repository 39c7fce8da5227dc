# The files that every Debian package holds in its docs folder, made when
# configuring, which the kit installs wherever it goes.

# The licences as Debian's machine-readable copyright file: the kit's, from
# LICENSE, and those of the libraries that zvhost's program compiles in,
# each read from the copyright file of the Debian package that brings its
# sources, whose paragraph for all of its files gives the holders and the
# licence's name, and whose paragraph of that licence its text. A licence's
# text is given once; the kit's own is Expat's. Every line of a text is
# indented by one blank, an empty line written " .", as the format asks.
#   kit_copyright_file(<LICENSE> <package name> <output>
#                      [EMBEDDED <library>=<its package's copyright file>...])
function(kit_copyright_file license package output)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" EMBEDDED)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${license}")
    file(STRINGS "${license}" lines)
    list(FILTER lines EXCLUDE REGEX "^MIT License$")
    set(holders "")
    set(text "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^Copyright \\(c\\) (.*)$")
            set(holders "${CMAKE_MATCH_1}")
        elseif(line STREQUAL "")
            if(NOT text STREQUAL "")
                string(APPEND text " .\n")
            endif()
        else()
            string(APPEND text " ${line}\n")
        endif()
    endforeach()
    if(holders STREQUAL "" OR text STREQUAL "")
        message(FATAL_ERROR "${license} has no copyright line and text to make the package's copyright file from")
    endif()
    set(licences "Expat")
    set(licence_texts "\nLicense: Expat\n${text}")

    set(embedded_holders "")
    set(embedded_licences "")
    set(names "")
    foreach(entry IN LISTS arg_EMBEDDED)
        string(REGEX MATCH "^([^=]*)=(.*)$" _ "${entry}")
        set(library "${CMAKE_MATCH_1}")
        set(file "${CMAKE_MATCH_2}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
        file(READ "${file}" content)
        if(NOT content MATCHES "(^|\n)Files: \\*\nCopyright: ([^\n]*\n( [^\n]*\n)*)License: ([^\n]*)\n")
            message(FATAL_ERROR "${file} has no paragraph for all of ${library}'s files to read its copyright from")
        endif()
        string(APPEND embedded_holders " ${CMAKE_MATCH_2}")
        # Debian's files spell a licence's name in either case.
        set(name "${CMAKE_MATCH_4}")
        if(name STREQUAL "expat")
            set(name "Expat")
        endif()
        list(APPEND embedded_licences "${name}")
        list(APPEND names "${library} (${name})")
        if(NOT name IN_LIST licences)
            if(NOT content MATCHES "\n\nLicense: ${name}\n(( [^\n]*\n)+)")
                message(FATAL_ERROR "${file} has no text of the licence ${name}")
            endif()
            list(APPEND licences "${name}")
            string(APPEND licence_texts "\nLicense: ${name}\n${CMAKE_MATCH_1}")
        endif()
    endforeach()

    set(content "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${package}

Files: *
Copyright: ${holders}
License: Expat
")
    if(names)
        list(REMOVE_DUPLICATES embedded_licences)
        list(REMOVE_ITEM embedded_licences Expat)
        list(JOIN embedded_licences " and " embedded_licence)
        list(JOIN names ", " named)
        string(APPEND content "
Files: */TalvenorZV.exe
Copyright: ${holders}
${embedded_holders}License: Expat and ${embedded_licence}
Comment: zvhost's program compiles in ${named}.
")
    endif()
    file(WRITE "${output}" "${content}${licence_texts}")
endfunction()

# The package's changelog in Debian's form, one entry for this version,
# which sends the reader to the project's changelog beside it.
#   kit_changelog_file(<package name> <version> <maintainer> <output>)
function(kit_changelog_file package version maintainer output)
    # The time of the configuration, or SOURCE_DATE_EPOCH's.
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    file(CONFIGURE OUTPUT "${output}" CONTENT "\
${package} (${version}) unstable; urgency=medium

  * Version ${version} of the plugin kit. CHANGELOG.md beside this file
    tells what each version of the kit and of zvhost changed.

 -- ${maintainer}  ${date}
" @ONLY)
endfunction()
