# Writes a C++ header of what a plugin's expectations file says, for the test
# hosts that check the plugin without reading JSON at run time (some of them
# are built without the C++ standard library), so that the file stays the one
# place where those texts stand. Run at build time as
#   cmake -DEXPECTATIONS=<file.expectations.json> -DHEADER=<header> -P expectations_header.cmake
# The header holds, as string literals that tables can join to other text:
#   PLUGIN_TEXT_<export>                      each text
#   PLUGIN_REFUSAL_MESSAGE, PLUGIN_START_LOG_<n>, PLUGIN_FAREWELL_LOG_<n>
#   PLUGIN_COMMAND_<command>_TITLE and, for a fixed filter, _FILTER
#   PLUGIN_COMMAND_<command>_CHOSEN_<parameter>, _CANCELLED_<parameter>   texts written
# and as data, in namespace pluginexpectations: kTexts, kOldestHostVersion and
# kCommands.
cmake_minimum_required(VERSION 3.25)

file(READ "${EXPECTATIONS}" document)

# A C string literal of `text`.
function(c_literal text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

function(require_identifier name)
    if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        message(FATAL_ERROR "${EXPECTATIONS}: \"${name}\" cannot be part of a macro's name")
    endif()
endfunction()

set(macros "")
set(tables "")

string(JSON text_count LENGTH "${document}" texts)
set(text_rows "")
math(EXPR last "${text_count} - 1")
foreach(index RANGE ${last})
    string(JSON name MEMBER "${document}" texts ${index})
    string(JSON value GET "${document}" texts "${name}")
    c_literal("${value}" literal)
    string(APPEND macros "#define PLUGIN_TEXT_${name} ${literal}\n")
    string(APPEND text_rows "    {\"${name}\", PLUGIN_TEXT_${name}},\n")
endforeach()

string(JSON oldest GET "${document}" startUp oldestHostVersion)
string(REPLACE "." ", " oldest "${oldest}")
string(JSON refusal GET "${document}" startUp refusalMessage)
c_literal("${refusal}" literal)
string(APPEND macros "#define PLUGIN_REFUSAL_MESSAGE ${literal}\n")
foreach(kind IN ITEMS START FAREWELL)
    if(kind STREQUAL "START")
        set(where startUp log)
    else()
        set(where farewellLog)
    endif()
    string(JSON count LENGTH "${document}" ${where})
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
        string(JSON line GET "${document}" ${where} ${index})
        c_literal("${line}" literal)
        string(APPEND macros "#define PLUGIN_${kind}_LOG_${index} ${literal}\n")
    endforeach()
endforeach()

# writes_table(<command index> <key> <row name> <macro prefix>): the writes of
# whenChosen or whenCancelled as a table, and a macro for each text written.
function(writes_table command key row prefix)
    string(JSON count LENGTH "${document}" commands ${command} ${key})
    math(EXPR last "${count} - 1")
    set(rows "")
    foreach(index RANGE ${last})
        string(JSON parameter GET "${document}" commands ${command} ${key} ${index} 0)
        string(JSON type TYPE "${document}" commands ${command} ${key} ${index} 1)
        string(JSON value GET "${document}" commands ${command} ${key} ${index} 1)
        if(type STREQUAL "STRING")
            require_identifier("${parameter}")
            c_literal("${value}" literal)
            string(APPEND macros "#define ${prefix}_${parameter} ${literal}\n")
            string(APPEND rows "    {\"${parameter}\", ${prefix}_${parameter}, 0},\n")
        else()
            string(APPEND rows "    {\"${parameter}\", nullptr, ${value}},\n")
        endif()
    endforeach()
    string(APPEND tables "inline constexpr Write ${row}[] = {\n${rows}};\n")
    set(macros "${macros}" PARENT_SCOPE)
    set(tables "${tables}" PARENT_SCOPE)
endfunction()

string(JSON command_count LENGTH "${document}" commands)
set(command_rows "")
math(EXPR last "${command_count} - 1")
foreach(index RANGE ${last})
    string(JSON command GET "${document}" commands ${index} command)
    require_identifier("${command}")
    set(prefix "PLUGIN_COMMAND_${command}")
    string(JSON title GET "${document}" commands ${index} dialogTitle)
    c_literal("${title}" literal)
    string(APPEND macros "#define ${prefix}_TITLE ${literal}\n")
    string(JSON filter_type TYPE "${document}" commands ${index} dialogFilter)
    if(filter_type STREQUAL "NULL")
        set(filter nullptr)
    else()
        string(JSON filter GET "${document}" commands ${index} dialogFilter)
        c_literal("${filter}" literal)
        string(APPEND macros "#define ${prefix}_FILTER ${literal}\n")
        set(filter "${prefix}_FILTER")
    endif()
    writes_table(${index} whenChosen "k${command}Chosen" "${prefix}_CHOSEN")
    writes_table(${index} whenCancelled "k${command}Cancelled" "${prefix}_CANCELLED")
    string(APPEND command_rows "    {\"${command}\", ${prefix}_TITLE, ${filter},\n"
        "     k${command}Chosen, count(k${command}Chosen), k${command}Cancelled, count(k${command}Cancelled)},\n")
endforeach()

get_filename_component(source_name "${EXPECTATIONS}" NAME)
set(content "// Generated at build time from ${source_name}; edit that file instead.
#ifndef PLUGIN_EXPECTATIONS_H
#define PLUGIN_EXPECTATIONS_H

${macros}
namespace pluginexpectations {

// Without the C++ standard library, which not every test host has.
template <typename Row, decltype(sizeof 0) count_>
constexpr int count(const Row (&)[count_]) {
    return static_cast<int>(count_);
}

struct Text {
    const char* exportName;
    const char* text;
};

inline constexpr Text kTexts[] = {
${text_rows}};

struct Version {
    int major;
    int minor;
    int subVersion;
};

inline constexpr Version kOldestHostVersion = {${oldest}};

// One write into the store: a text, where \"{path}\" stands for the chosen
// path, or else (text null) the integer.
struct Write {
    const char* parameter;
    const char* text;
    int integer;
};

${tables}
struct Command {
    const char* command;
    const char* dialogTitle;
    const char* dialogFilter;  // null: the dialog filters with \"FileType\"
    const Write* whenChosen;
    int chosenCount;
    const Write* whenCancelled;
    int cancelledCount;
};

inline constexpr Command kCommands[] = {
${command_rows}};

}  // namespace pluginexpectations

#endif
")
file(CONFIGURE OUTPUT "${HEADER}" CONTENT "${content}" @ONLY)
