# The files that every Debian package holds in its docs folder, made when
# configuring, which the kit installs wherever it goes.

# The licence as Debian's machine-readable copyright file, made from
# LICENSE: its copyright line, and its text as the licence's paragraph, each
# line indented by one blank and an empty line as " .", as the format asks.
#   kit_copyright_file(<LICENSE> <package name> <output>)
function(kit_copyright_file license package output)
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
    file(CONFIGURE OUTPUT "${output}" CONTENT "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${package}

Files: *
Copyright: ${holders}
License: Expat
${text}" @ONLY)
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
