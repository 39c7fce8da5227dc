# new_plugin.cmake refuses what cannot make a plugin, before it writes
# anything, with one message that names what is wrong; and it makes the
# plugin asked for even where a value holds what the template says, which a
# later renaming must not take for the template's. It runs as it lies in an
# installed kit, beside the template. Run as
#   cmake -DKIT=<the kit's folder> -DTEMPLATE=<the template's folder> -DWORK=<folder>
#         -P check_new_plugin.cmake
cmake_minimum_required(VERSION 3.25)

set(texts -DAUTHOR=Lab -DDESCRIPTION=Text)
# <case>|<definitions, separated by blanks>|<the message>
set(refused
    "no name|-DCOMMAND=GetFile|-DNAME=<...> is missing"
    "a name that is no C++ name|-DNAME=my-plugin -DCOMMAND=GetFile|NAME \"my-plugin\" is not a C++ name"
    "a command that is no C++ name|-DNAME=demo -DCOMMAND=Get.File|COMMAND \"Get.File\" is not a C++ name"
    "a class that is no C++ name|-DNAME=demo -DCOMMAND=GetFile -DCLASS=lab::Demo|CLASS \"lab::Demo\" is not a C++ name"
    "a version of one number|-DNAME=demo -DCOMMAND=GetFile -DVERSION=2|VERSION \"2\" is not <major>.<minor>[.<patch>]"
    "a minor version of two digits|-DNAME=demo -DCOMMAND=GetFile -DVERSION=1.10|VERSION \"1.10\" would name the module demo_v110"
    "a help file in a folder|-DNAME=demo -DCOMMAND=GetFile -DHELP_FILE=docs/demo.html|HELP_FILE \"docs/demo.html\" is not the bare name of an .html page"
    "a help file that is no page|-DNAME=demo -DCOMMAND=GetFile -DHELP_FILE=demo.pdf|HELP_FILE \"demo.pdf\" is not the bare name"
    "a folder that exists|-DNAME=taken -DCOMMAND=GetFile|taken exists already")

# <case>|<definitions>|<a file that it makes>|<a line of that file>
set(made
    "a class that holds the template's name|-DNAME=demo -DCOMMAND=GetFile -DCLASS=myplugin2|demo/myplugin2.h|class myplugin2 : public TLZVPluginInterface {"
    "a name that is the template's command|-DNAME=GetDataFile -DCOMMAND=GetFile|GetDataFile/GetDataFile.expectations.json|      \"command\": \"GetFile\","
    "a version|-DNAME=timer -DCOMMAND=GetFile -DVERSION=2.4|timer/CMakeLists.txt|project(timer VERSION 2.4 LANGUAGES C CXX)"
    "a help file|-DNAME=stats -DCOMMAND=GetFile -DHELP_FILE=stats.html|stats/CMakeLists.txt|    HELP_FILE stats.html")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/taken")
# The script and the template as an installed kit lays them out.
set(SCRIPT "${WORK}/kit/new_plugin.cmake")
file(COPY "${KIT}/new_plugin.cmake" "${KIT}/plugin_version.cmake" DESTINATION "${WORK}/kit")
file(COPY "${TEMPLATE}/" DESTINATION "${WORK}/kit/template")
set(failures "")
foreach(case IN LISTS refused)
    if(NOT case MATCHES "^([^|]+)[|]([^|]+)[|](.+)$")
        message(FATAL_ERROR "a case of the table is not <case>|<definitions>|<message>: ${case}")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_3}")
    separate_arguments(definitions UNIX_COMMAND "${CMAKE_MATCH_2}")
    execute_process(COMMAND "${CMAKE_COMMAND}" ${definitions} ${texts} -P "${SCRIPT}"
        WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    string(FIND "${output}" "new_plugin: " found_prefix)
    string(FIND "${output}" "${expected}" found)
    if(result EQUAL 0 OR found_prefix EQUAL -1 OR found EQUAL -1)
        string(APPEND failures "${name}: expected \"${expected}\", got (${result}): ${output}\n")
    endif()
endforeach()
file(GLOB left RELATIVE "${WORK}" "${WORK}/*")
list(REMOVE_ITEM left kit)
if(NOT left STREQUAL "taken")
    string(APPEND failures "the refused calls left [${left}] behind\n")
endif()

file(MAKE_DIRECTORY "${WORK}/made")
foreach(case IN LISTS made)
    if(NOT case MATCHES "^([^|]+)[|]([^|]+)[|]([^|]+)[|](.+)$")
        message(FATAL_ERROR "a case of the table is not <case>|<definitions>|<file>|<line>: ${case}")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(file "${WORK}/made/${CMAKE_MATCH_3}")
    set(line "${CMAKE_MATCH_4}")
    separate_arguments(definitions UNIX_COMMAND "${CMAKE_MATCH_2}")
    execute_process(COMMAND "${CMAKE_COMMAND}" ${definitions} ${texts} -P "${SCRIPT}"
        WORKING_DIRECTORY "${WORK}/made" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The file's text, not its lines as a list, which the brackets of JSON
    # would join.
    set(content "")
    if(EXISTS "${file}")
        file(READ "${file}" content)
    endif()
    string(FIND "\n${content}" "\n${line}\n" found)
    if(NOT result EQUAL 0 OR found EQUAL -1)
        string(APPEND failures "${name}: no line \"${line}\" in ${file} (${result}): ${output}\n")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
