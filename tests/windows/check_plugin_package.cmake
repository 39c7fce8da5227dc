# Packs the build as users get it and checks the zips: their names and
# their files, nothing else. Run as
#   cmake -DCPACK=<cpack> -DCONFIG=<CPackConfig.cmake> -DOUTPUT=<folder> -DLICENSE=<LICENSE>
#         -DNAME=<plugin's name> -DVERSION=<its version> -DFILE_STEM=<its files' stem>
#         [-DSYMBOLS=<PDB's name>] -P check_plugin_package.cmake
# SYMBOLS names the debug symbols that the build makes, empty where it makes none.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -B "${OUTPUT}"
    OUTPUT_VARIABLE cpack_output ERROR_VARIABLE cpack_output RESULT_VARIABLE cpack_result)
if(NOT cpack_result EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${cpack_output}")
endif()

# Each zip that cpack made, and exactly the files that it must hold: the
# plugin's files in its plugins folder (the module, its expectations file
# and its GUI script) with the licence and a README beside that folder, and
# the debug symbols in a zip of their own, apart from what users install.
set(expected_packages
    "${NAME}-${VERSION}-win64.zip=LICENSE.txt,README.txt,plugins/${FILE_STEM}.dll,plugins/${FILE_STEM}.expectations.json,plugins/${FILE_STEM}.js")
if(SYMBOLS)
    list(APPEND expected_packages "${NAME}-${VERSION}-win64-symbols.zip=symbols/${SYMBOLS}")
endif()
file(GLOB made RELATIVE "${OUTPUT}" "${OUTPUT}/*.zip")
list(SORT made)
set(expected_names "")
foreach(entry IN LISTS expected_packages)
    string(REGEX MATCH "^[^=]+" name "${entry}")
    list(APPEND expected_names "${name}")
endforeach()
list(SORT expected_names)
if(NOT made STREQUAL expected_names)
    message(FATAL_ERROR "cpack made [${made}], expected [${expected_names}]")
endif()

foreach(entry IN LISTS expected_packages)
    string(REGEX REPLACE "^([^=]+)=(.*)$" "\\1;\\2" name_and_files "${entry}")
    list(GET name_and_files 0 name)
    list(GET name_and_files 1 expected)
    string(REPLACE "," ";" expected "${expected}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E tar tf "${OUTPUT}/${name}" OUTPUT_VARIABLE listing)
    string(REGEX MATCHALL "[^\n]*[^/\n]\n" files "${listing}")
    list(TRANSFORM files STRIP)
    list(SORT files)
    if(NOT files STREQUAL expected)
        message(FATAL_ERROR "${name} holds [${files}], expected [${expected}]")
    endif()
endforeach()

# The README says where each of the plugin's files goes, in lines that
# Windows' editors break, and the licence is the project's.
set(unpacked "${OUTPUT}/unpacked")
file(MAKE_DIRECTORY "${unpacked}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${OUTPUT}/lotsweepwizard-1.4-win64.zip" WORKING_DIRECTORY "${unpacked}")
file(READ "${unpacked}/README.txt" readme)
foreach(said IN ITEMS "lotsweepwizard_v14.dll" "lotsweepwizard_v14.js" "lotsweepwizard_v14.expectations.json"
        "plugins folder in TalvenorZV's\nfolder")
    string(FIND "${readme}" "${said}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the zip's README.txt does not say \"${said}\":\n${readme}")
    endif()
endforeach()
# Its bytes, since reading it as text drops the CRs: a LF without a CR
# before it is a line that those editors run on.
file(READ "${unpacked}/README.txt" readme_bytes HEX)
string(REPLACE "0d0a" "" bare_line_feeds "${readme_bytes}")
if(readme_bytes STREQUAL bare_line_feeds OR bare_line_feeds MATCHES "^(..)*0a")
    message(FATAL_ERROR "the zip's README.txt has lines that do not end in CR LF")
endif()
file(READ "${unpacked}/LICENSE.txt" packed_licence)
file(READ "${LICENSE}" licence)
if(NOT packed_licence STREQUAL licence)
    message(FATAL_ERROR "the zip's LICENSE.txt is not ${LICENSE}")
endif()
