# talvenorzv_add_plugin refuses a call that cannot make a plugin, before it
# makes any target, with one message that names what is wrong. Each case is
# a project of its own that calls the function with one fault. Run as
#   cmake -DFUNCTION=<talvenorzv_add_plugin.cmake> -DWORK=<folder> -DGENERATOR=<generator>
#         -P check_add_plugin_errors.cmake
# with the generator of the build that runs it, whose build tool is there
# (a bare machine has no make).
cmake_minimum_required(VERSION 3.25)

set(valid NAME demo VERSION 1.0 AUTHOR me DESCRIPTION text GUI_SCRIPT demo_v10.js CLASS demo SOURCES demo.cpp)
# <case>|<arguments>|<the message>; a later value of an argument wins.
set(cases
    "no GUI script|NAME;demo;VERSION;1.0;AUTHOR;me;DESCRIPTION;text;CLASS;demo;SOURCES;demo.cpp|GUI_SCRIPT is missing"
    "no sources|NAME;demo;VERSION;1.0;AUTHOR;me;DESCRIPTION;text;GUI_SCRIPT;demo_v10.js;CLASS;demo|SOURCES is missing"
    "a version of one number|${valid};VERSION;2|VERSION \"2\" is not <major>.<minor>[.<patch>]"
    "a class that is no C++ name|${valid};CLASS;my-plugin|CLASS \"my-plugin\" is not a C++ class name"
    "a misspelt argument|${valid};AUTOR;me|unknown arguments AUTOR;me")

set(failures "")
foreach(case IN LISTS cases)
    string(REGEX MATCH "^([^|]*)[|]([^|]*)[|](.*)$" _ "${case}")
    set(name "${CMAKE_MATCH_1}")
    set(fields "${CMAKE_MATCH_2}")
    set(expected "${CMAKE_MATCH_3}")
    set(project "${WORK}/${name}")
    file(REMOVE_RECURSE "${project}")
    file(WRITE "${project}/CMakeLists.txt"
        "cmake_minimum_required(VERSION 3.25)\nproject(demo LANGUAGES NONE)\n"
        "include(\"${FUNCTION}\")\ntalvenorzv_add_plugin(demo ${fields})\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${project}" -B "${project}/build"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    string(FIND "${output}" "talvenorzv_add_plugin(demo): ${expected}" found)
    if(result EQUAL 0 OR found EQUAL -1)
        string(APPEND failures "${name}: expected \"${expected}\", got (${result}): ${output}\n")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
