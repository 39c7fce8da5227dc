# talvenorzv::hostFunction stops a misuse with the one message that says what
# is wrong, before any other error of the compiler, and takes the use that
# the docs show. Each case is a plugin's line, compiled alone. Run as
#   cmake -DCOMPILER=<C++ compiler> -DKIT=<the kit's sources> -DWORK=<folder>
#         -P check_host_function_misuse.cmake
cmake_minimum_required(VERSION 3.25)

# <case>|<the plugin's line>|<the message, or none for a use that compiles>
set(cases
    "a pointer for a signature|hostFunction<int (*)(const char*, int*)>(&HostFunctionTable::zvGetIntegerInput)|Signature must be a function type"
    "a signature that is no function|hostFunction<int>(&HostFunctionTable::zvGetIntegerInput)|Signature must be a function type"
    "the entry's value|hostFunction<int(const char*, int*)>(hostFunctionTable.zvGetIntegerInput)|the argument must be an entry of the table"
    "the entry's name as text|hostFunction<int(const char*, int*)>(\"zvGetIntegerInput\")|the argument must be an entry of the table"
    "an entry that the kit types|hostFunction<void(const char*)>(&HostFunctionTable::zvLogText)|the kit types this entry already"
    "an untyped entry and a function type|hostFunction<int(const char*, int*)>(&HostFunctionTable::zvGetIntegerInput)|")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
set(index 0)
foreach(case IN LISTS cases)
    if(NOT case MATCHES "^([^|]+)[|]([^|]+)[|](.*)$")
        message(FATAL_ERROR "a case of the table is not <case>|<line>|<message>: ${case}")
    endif()
    set(name "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_3}")
    math(EXPR index "${index} + 1")
    set(source "${WORK}/case${index}.cpp")
    file(WRITE "${source}" "#include \"hostlink/host_functions.h\"\n"
        "using talvenorzv::HostFunctionTable;\nusing talvenorzv::hostFunction;\nusing talvenorzv::hostFunctionTable;\n"
        "void use() {\n    auto entry = ${CMAKE_MATCH_2};\n    (void)entry;\n}\n")
    execute_process(COMMAND "${COMPILER}" -std=c++17 -fsyntax-only "-I${KIT}" "${source}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The first error the compiler names is the one that the author reads.
    string(REGEX MATCH "error: [^\n]*" first_error "${output}")
    if(NOT expected)
        if(NOT result EQUAL 0)
            string(APPEND failures "${name}: refused: ${output}\n")
        endif()
    elseif(result EQUAL 0 OR NOT first_error MATCHES "static.assert[^\n]*hostFunction[^\n]*${expected}")
        string(APPEND failures "${name}: expected \"${expected}\" first, got (${result}): ${output}\n")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
