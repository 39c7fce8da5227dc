# Makes the folder of a new plugin from the kit's template, as a plugin of
# its own: its file names, class, include guard, command, version and texts.
# Run in the folder that is to hold it:
#   cmake -DNAME=<name> -DCOMMAND=<command> -DAUTHOR=<text> -DDESCRIPTION=<text>
#         [-DVERSION=<major>.<minor>[.<patch>]] [-DCLASS=<class>] [-DHELP_FILE=<page>.html]
#         -P <kit prefix>/share/TalvenorZVPluginKit/new_plugin.cmake
# <name> names the folder, the plugin's files and its module; <command> is
# the one command that its GUI script gives it; AUTHOR and DESCRIPTION are
# the texts that the host shows, as HTML. VERSION (default 1.0) stands once,
# in the plugin's project(); CLASS (default <name>) names the plugin's class
# and its source files; HELP_FILE, a bare file name, is a starting page for
# the plugin's help, which the module names to the host.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/plugin_version.cmake")

foreach(required IN ITEMS NAME COMMAND AUTHOR DESCRIPTION)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "new_plugin: -D${required}=<...> is missing")
    endif()
endforeach()
if(NOT DEFINED VERSION)
    set(VERSION 1.0)
endif()
if(NOT DEFINED CLASS)
    set(CLASS "${NAME}")
endif()
# These stand in C++ code as they are: the name and the class as names, the
# command in a text that the GUI script's call is compared with.
foreach(identifier IN ITEMS NAME CLASS COMMAND)
    _talvenorzv_check_name(${identifier} "${${identifier}}" name_error)
    if(name_error)
        message(FATAL_ERROR "new_plugin: ${name_error}")
    endif()
endforeach()
_talvenorzv_read_version("${VERSION}" "${NAME}" version)
if(version_ERROR)
    message(FATAL_ERROR "new_plugin: ${version_ERROR}")
endif()
if(DEFINED HELP_FILE AND NOT HELP_FILE MATCHES "^[A-Za-z0-9_][A-Za-z0-9_.-]*\\.html?$")
    message(FATAL_ERROR "new_plugin: HELP_FILE \"${HELP_FILE}\" is not the bare name of an .html page")
endif()
set(folder "${CMAKE_CURRENT_BINARY_DIR}/${NAME}")
if(EXISTS "${folder}")
    message(FATAL_ERROR "new_plugin: ${folder} exists already")
endif()

# The template is a plugin that builds as it is: myplugin, of the class
# MyPlugin, version 1.0, with the command GetDataFile and these texts.
set(template "${CMAKE_CURRENT_LIST_DIR}/template")
set(template_author "<i>Your Name</i>, Your Lab")
set(template_description "Picks a data file for its GUI script<br>")

# The texts as they are written in a quoted CMake argument.
function(cmake_quoted text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "$" "\\$" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
cmake_quoted("${AUTHOR}" author)
cmake_quoted("${DESCRIPTION}" description)
string(TOUPPER "${CLASS}" upper_class)

# What the template says and what the new plugin says instead, in the order
# in which they are looked for. Each is first put in place of a mark that no
# value holds, so that a value never becomes what a later one looks for
# (a class named myplugin2, a name that is the template's command).
set(help_file_argument "")
if(DEFINED HELP_FILE)
    set(help_file_argument "    HELP_FILE ${HELP_FILE}\n")
endif()
set(replacement_count 0)
# Pairs by a call each: a text may hold ";" (&amp;), which a list would cut.
function(replace_with found value)
    math(EXPR index "${replacement_count} + 1")
    set(replacement_count ${index} PARENT_SCOPE)
    set(found_${index} "${found}" PARENT_SCOPE)
    set(value_${index} "${value}" PARENT_SCOPE)
endfunction()
replace_with("    GUI_SCRIPT myplugin.js\n" "${help_file_argument}    GUI_SCRIPT ${NAME}.js\n")
replace_with("project(myplugin VERSION 1.0 " "project(${NAME} VERSION ${VERSION} ")
replace_with("MYPLUGIN_H" "${upper_class}_H")
replace_with("MyPlugin" "${CLASS}")
replace_with("myplugin" "${NAME}")
replace_with("GetDataFile" "${COMMAND}")
replace_with("\"${template_author}\"" "\"${author}\"")
replace_with("\"${template_description}\"" "\"${description}\"")
string(ASCII 1 mark)
function(made_own text out)
    foreach(index RANGE 1 ${replacement_count})
        string(REPLACE "${found_${index}}" "${mark}${index}${mark}" text "${text}")
    endforeach()
    foreach(index RANGE 1 ${replacement_count})
        string(REPLACE "${mark}${index}${mark}" "${value_${index}}" text "${text}")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${template}" LIST_DIRECTORIES false "${template}/*")
if(NOT files)
    message(FATAL_ERROR "new_plugin: the kit holds no template in ${template}")
endif()
foreach(file IN LISTS files)
    file(READ "${template}/${file}" content)
    made_own("${content}" content)
    made_own("${file}" made)
    file(WRITE "${folder}/${made}" "${content}")
endforeach()
if(DEFINED HELP_FILE)
    file(WRITE "${folder}/${HELP_FILE}" "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"><title>${NAME}</title></head>\n"
        "<body>\n<h1>${NAME}</h1>\n<p>${DESCRIPTION}</p>\n</body>\n</html>\n")
endif()
message(STATUS "new_plugin: ${NAME} made in ${folder}")
