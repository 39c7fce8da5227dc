# Writes a C++ header that holds the bytes of the list files in list_files/,
# so that the wizard's sessions read them on every platform without a path
# to the source tree (the Windows sessions run under Wine, in another file
# system's names). Run at build time as
#   cmake -DFOLDER=<list_files> -DHEADER=<header> -P embed_list_files.cmake
# The header defines listfiles::kFiles, { name, bytes } for each file.
cmake_minimum_required(VERSION 3.25)

file(GLOB files RELATIVE "${FOLDER}" "${FOLDER}/*")
list(REMOVE_ITEM files README.md)
list(SORT files)
set(rows "")
foreach(name IN LISTS files)
    file(READ "${FOLDER}/${name}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
    string(APPEND rows "    {\"${name}\", std::string_view(\"${escaped}\", ${size})},\n")
endforeach()

file(CONFIGURE OUTPUT "${HEADER}" CONTENT "// Generated at build time from the files in list_files/; edit those instead.
#ifndef ZVHOST_TESTS_LIST_FILES_H
#define ZVHOST_TESTS_LIST_FILES_H

#include <string_view>

namespace listfiles {

struct ListFile {
    std::string_view name;
    std::string_view bytes;
};

inline constexpr ListFile kFiles[] = {
${rows}};

}  // namespace listfiles

#endif
" @ONLY)
