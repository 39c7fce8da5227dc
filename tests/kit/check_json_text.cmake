# The kit's check that a plugin's file is JSON: what CMake's own parser takes
# beyond JSON is refused with its line, and JSON of every form is taken. Run as
#   cmake -DKIT=<the kit's folder> -P check_json_text.cmake
cmake_minimum_required(VERSION 3.25)
include("${KIT}/json_text.cmake")

set(failures "")
# expect(<text> <line> <fault>): the line and the fault, or "" "" for JSON.
# A call for each case, since their texts hold ";" and brackets, which a
# list would cut.
function(expect text line fault)
    _talvenorzv_json_fault("${text}" found_line found_fault)
    if(NOT found_line STREQUAL line OR NOT found_fault STREQUAL fault)
        set(failures "${failures}[${text}] gave ${found_line}: ${found_fault}, not ${line}: ${fault}\n" PARENT_SCOPE)
    endif()
endfunction()

string(ASCII 239 187 191 byte_order_mark)
expect("{}" "" "")
expect("${byte_order_mark}{\"a\": [1, -0.5e+3, 0, true, false, null, {\"b\": \"x\\u00e9\\n\\\"; [\"}], \"c\": [[]]}\r\n" "" "")
expect("[]" "" "")
# What CMake's parser takes and zvhost refuses.
expect("{\n  \"a\": [1,\n    2,\n  ]\n}" 4 "not JSON: a comma before \"]\"")
expect("{\n  \"a\": 1,\n}\n" 3 "not JSON: a comma before \"}\"")
expect("{\"a\": 1}\n// the plugin's file" 2 "not JSON: a comment, which JSON does not have")
expect("{\"a\": /* one */ 1}" 1 "not JSON: a comment, which JSON does not have")
expect("{\"a\": 1}\n{}" 2 "not JSON: more after the end of the document")
expect("{\"a\": 012}" 1 "not JSON: 012 is not a JSON number")
expect("{\"a\": \"two\nlines\"}" 1 "not JSON: a string that a line break, a tab or an unknown escape cuts, or that is not closed")
# What neither takes.
expect("{\"a\": \"\\x41\"}" 1 "not JSON: a string that a line break, a tab or an unknown escape cuts, or that is not closed")
expect("{'a': 1}" 1 "not JSON: \"'a'\" is no JSON value")
expect("{\"a\": [1,,2]}" 1 "not JSON: \",\" where a value should be")
expect("{\n\"a\" 1}" 2 "not JSON: \"1\" where a \":\" should follow the member's name")
expect("{\"a\": [1, 2}" 1 "not JSON: \"}\" where a \",\" or \"]\" should be")
expect("{\"a\": 1 \"b\": 2}" 1 "not JSON: \"\"b\"\" where a \",\" or \"}\" should be")
expect("{\"a\": tru}" 1 "not JSON: \"tru\" is no JSON value")
expect("{\"a\": 1.}" 1 "not JSON: 1. is not a JSON number")
expect("{\"a\": [\n" 2 "not JSON: the text ends before the document does")
expect(" \n " 2 "not JSON: no value at all")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
