# Makes the folder of a new plugin from the kit's template, as a plugin of
# its own: its file names, class, include guard, command and texts. Run in
# the folder that is to hold it:
#   cmake -DNAME=<name> -DCOMMAND=<command> -DAUTHOR=<text> -DDESCRIPTION=<text>
#         -P <kit prefix>/share/TalvenorZVPluginKit/new_plugin.cmake
# <name> names the folder, the files, the plugin's class and its module;
# <command> is the one command that its GUI script gives it; AUTHOR and
# DESCRIPTION are the texts that the host shows, as HTML.
cmake_minimum_required(VERSION 3.25)

foreach(required IN ITEMS NAME COMMAND AUTHOR DESCRIPTION)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "new_plugin: -D${required}=<...> is missing")
    endif()
endforeach()
# Both stand in C++ code as they are: the name as a class, the command in a
# text that the GUI script's call is compared with.
foreach(identifier IN ITEMS NAME COMMAND)
    if(NOT "${${identifier}}" MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "new_plugin: ${identifier} \"${${identifier}}\" is not a C++ name")
    endif()
endforeach()
set(folder "${CMAKE_CURRENT_BINARY_DIR}/${NAME}")
if(EXISTS "${folder}")
    message(FATAL_ERROR "new_plugin: ${folder} exists already")
endif()

# The template is a plugin that builds as it is, named myplugin, with the
# command GetDataFile and these texts.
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
string(TOUPPER "${NAME}" upper_name)

file(GLOB_RECURSE files RELATIVE "${template}" LIST_DIRECTORIES false "${template}/*")
if(NOT files)
    message(FATAL_ERROR "new_plugin: the kit holds no template in ${template}")
endif()
foreach(file IN LISTS files)
    file(READ "${template}/${file}" content)
    string(REPLACE "MYPLUGIN_H" "${upper_name}_H" content "${content}")
    string(REPLACE "myplugin" "${NAME}" content "${content}")
    string(REPLACE "GetDataFile" "${COMMAND}" content "${content}")
    string(REPLACE "\"${template_author}\"" "\"${author}\"" content "${content}")
    string(REPLACE "\"${template_description}\"" "\"${description}\"" content "${content}")
    string(REPLACE "myplugin" "${NAME}" made "${file}")
    file(WRITE "${folder}/${made}" "${content}")
endforeach()
message(STATUS "new_plugin: ${NAME} made in ${folder}")
