# talvenorzv_add_plugin refuses a call that cannot make a plugin, before it
# makes any target, with one message that names what is wrong; a value that
# CMake would read as false is still a value given. Each case is a project of
# its own that calls the function once. Run as
#   cmake -DFUNCTION=<talvenorzv_add_plugin.cmake> -DWORK=<folder> -DGENERATOR=<generator>
#         -P check_add_plugin_errors.cmake
# with the generator of the build that runs it, whose build tool is there
# (a bare machine has no make).
cmake_minimum_required(VERSION 3.25)

# The arguments of a case stand as the call's text, separated by blanks, so
# that no case holds a list separator.
set(valid "NAME demo VERSION 1.0 AUTHOR me DESCRIPTION text GUI_SCRIPT demo_v10.js CLASS demo SOURCES demo.cpp")
set(without_class "NAME demo VERSION 1.0 AUTHOR me DESCRIPTION text GUI_SCRIPT demo_v10.js SOURCES demo.cpp")
# <case>|<arguments>|<the message>; a later value of an argument wins, and
# what follows SOURCES is sources.
set(refused
    "no GUI script|NAME demo VERSION 1.0 AUTHOR me DESCRIPTION text CLASS demo SOURCES demo.cpp|GUI_SCRIPT is missing"
    "no sources|NAME demo VERSION 1.0 AUTHOR me DESCRIPTION text GUI_SCRIPT demo_v10.js CLASS demo|SOURCES is missing"
    "a version of one number|${valid} VERSION 2|VERSION \"2\" is not <major>.<minor>[.<patch>]"
    "a minor version of two digits|${valid} VERSION 1.10|VERSION \"1.10\" would name the module demo_v110, as another version could"
    "a class that is no C++ name|${valid} CLASS my-plugin|CLASS \"my-plugin\" is not a C++ class name"
    "a name with a blank|${valid} NAME \"spot stats\"|NAME \"spot stats\" is not a C++ name"
    "a name beyond ASCII|${valid} NAME spotstäts|NAME \"spotstäts\" is not a C++ name"
    "a name that starts with a digit|${valid} NAME 3dstats|NAME \"3dstats\" is not a C++ name"
    "a misspelt argument|AUTOR me ${valid}|unknown arguments AUTOR"
    "a help file without its name|${valid} HELP_FILE|HELP_FILE without a value"
    "a class without its name|${without_class} CLASS|CLASS without a value"
    "a GUI script of another version|${valid} GUI_SCRIPT demo_v23.js|GUI_SCRIPT demo_v23.js names the version _v23, VERSION 1.0 the module demo_v10"
    "an expectations file that is not JSON|${valid} EXPECTATIONS comma.expectations.json|${WORK}/an expectations file that is not JSON/comma.expectations.json:3: not JSON: a comma before \"}\""
    "an expectations file that is no object|${valid} EXPECTATIONS list.expectations.json|${WORK}/an expectations file that is no object/list.expectations.json:2: the expectations file must be a JSON object, not array"
    "texts that the expectations file states otherwise|${valid} EXPECTATIONS drifted.expectations.json|drifted.expectations.json says getAuthor \"someone else\", the call \"me\"")
# <case>|<arguments>|<a warning, or none>: calls that get past the checks
# of the arguments (and then stop at the sources, which these projects
# lack).
set(accepted
    "an author Off|${valid} AUTHOR Off|no EXPECTATIONS, so zvhost validate checks the host's contract alone"
    "a description 0|${valid} EXPECTATIONS demo.expectations.json DESCRIPTION 0|"
    "a GUI script without a version|${valid} GUI_SCRIPT demo.js|no EXPECTATIONS")

set(failures "")
# configure(<case> <arguments>): configures the case's project into output
# and result. Beside it lie an expectations file without texts, one whose
# texts drifted, one with a comma before its end and one that is a list.
macro(configure name fields)
    set(project "${WORK}/${name}")
    file(REMOVE_RECURSE "${project}")
    file(WRITE "${project}/CMakeLists.txt"
        "cmake_minimum_required(VERSION 3.25)\nproject(demo LANGUAGES NONE)\n"
        "include(\"${FUNCTION}\")\ntalvenorzv_add_plugin(demo ${fields})\n")
    file(WRITE "${project}/drifted.expectations.json" "{\"texts\": {\"getAuthor\": \"someone else\"}}\n")
    file(WRITE "${project}/demo.expectations.json" "{}\n")
    file(WRITE "${project}/comma.expectations.json" "{\n  \"farewellLog\": [],\n}\n")
    file(WRITE "${project}/list.expectations.json" "\n[]\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" -G "${GENERATOR}" -S "${project}" -B "${project}/build"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
endmacro()

foreach(case IN LISTS refused)
    if(NOT case MATCHES "^([^|]+)[|]([^|]+)[|](.+)$")
        message(FATAL_ERROR "a case of the table is not <case>|<arguments>|<message>: ${case}")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_3}")
    configure("${name}" "${CMAKE_MATCH_2}")
    string(FIND "${output}" "talvenorzv_add_plugin(demo): ${expected}" found)
    if(result EQUAL 0 OR found EQUAL -1)
        string(APPEND failures "${name}: expected \"${expected}\", got (${result}): ${output}\n")
    endif()
endforeach()
foreach(case IN LISTS accepted)
    if(NOT case MATCHES "^([^|]+)[|]([^|]+)[|](.*)$")
        message(FATAL_ERROR "a case of the table is not <case>|<arguments>|<warning>: ${case}")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(warning "${CMAKE_MATCH_3}")
    configure("${name}" "${CMAKE_MATCH_2}")
    if(output MATCHES "talvenorzv_add_plugin\\(demo\\): [^ ]+ (is missing|without a value)")
        string(APPEND failures "${name}: refused: ${output}\n")
    endif()
    string(FIND "${output}" "talvenorzv_add_plugin(demo): ${warning}" found)
    if(warning AND found EQUAL -1)
        string(APPEND failures "${name}: no warning \"${warning}\": ${output}\n")
    elseif(NOT warning AND output MATCHES "CMake Warning")
        string(APPEND failures "${name}: a warning: ${output}\n")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
