# Checks a plugin's built module against the rules that plugin_rules.cmake
# describes, after each link, and removes a module that breaks one, so that
# no refused module stays in the build to be installed. Run as
#   cmake -DMODULE=<module> -DTARGET=<target> -DPLATFORM=<linux or windows>
#         -DREADER=<readelf, or llvm-readobj for Windows>
#         -DKIT_FILES=<objects and libraries of the kit's toolchain>
#         -DSYSTEM_LIBRARIES=<libX.so or X.dll, as the plugin names them>
#         -DTALVENORZV_PLUGIN_KIT_FILES=<the kit's folder> -P check_plugin_module.cmake
cmake_minimum_required(VERSION 3.25)
include("${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules.cmake")

set(broken "")
function(refuse rule found)
    talvenorzv_plugin_rule_text("${rule}" "${found}" text)
    set(broken "${broken}\n  ${text}" PARENT_SCOPE)
endfunction()

function(read)
    execute_process(COMMAND "${READER}" ${ARGN} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${TARGET}: cannot read ${ARGN}: ${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

# The lines of the .comment sections of ELF files: one for each compiler
# that built a part of them.
function(compilers_of variable)
    set(compilers "")
    foreach(file IN LISTS ARGN)
        read(-p .comment "${file}")
        string(REGEX MATCHALL "\\[ *[0-9a-f]+\\]  [^\n]+" lines "${output}")
        list(TRANSFORM lines REPLACE "^\\[ *[0-9a-f]+\\]  " "")
        list(APPEND compilers ${lines})
    endforeach()
    list(REMOVE_DUPLICATES compilers)
    set(${variable} "${compilers}" PARENT_SCOPE)
endfunction()

set(cxx_runtimes "^(lib)?(stdc\\+\\+|gcc_s|c\\+\\+|c\\+\\+abi|msvcp|vcruntime|concrt)")
string(TOLOWER "${SYSTEM_LIBRARIES}" system_libraries)
if(PLATFORM STREQUAL "linux")
    read(-dW "${MODULE}")
    string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" entries "${output}")
    list(TRANSFORM entries REPLACE "^.*\\[(.*)\\]$" "\\1")
    foreach(library IN LISTS entries)
        string(REGEX REPLACE "\\.so(\\..*)?$" ".so" linked_as "${library}")
        if(library MATCHES "${cxx_runtimes}")
            refuse("C runtime only" "it needs ${library}")
        elseif(NOT library MATCHES "^lib[cm]\\.so\\.6$" AND NOT linked_as IN_LIST SYSTEM_LIBRARIES)
            refuse("declared system libraries" "it needs ${library}")
        endif()
    endforeach()

    # The start files bring one entry, which runs none of the module's code.
    read(-SW "${MODULE}")
    if(output MATCHES " \\.init_array +INIT_ARRAY +[0-9a-f]+ [0-9a-f]+ ([0-9a-f]+) ")
        math(EXPR entries "0x${CMAKE_MATCH_1} / 8 - 1")
        if(entries GREATER 0)
            refuse("nothing runs at load" "it initialises module-wide objects at load (${entries} in .init_array)")
        endif()
    endif()

    # The functions of the C library that the module calls, told by their
    # symbol versions: the kit's C library's, and those that the kit's own
    # code calls (its host link: the dynamic loader's).
    talvenorzv_c_library_functions(offered)
    foreach(file IN LISTS KIT_FILES)
        read(-sW "${file}")
        string(REGEX MATCHALL " UND [A-Za-z_][A-Za-z0-9_]*" kit_calls "${output}")
        list(TRANSFORM kit_calls REPLACE "^ UND " "")
        list(APPEND offered ${kit_calls})
    endforeach()
    read(--dyn-syms -W "${MODULE}")
    string(REGEX MATCHALL " UND ([A-Za-z_][A-Za-z0-9_]*)@GLIBC_" calls "${output}")
    list(TRANSFORM calls REPLACE "^ UND (.*)@GLIBC_$" "\\1")
    foreach(function IN LISTS calls)
        string(REGEX REPLACE "^__(.+)_chk$" "\\1" unchecked "${function}")
        if(NOT unchecked IN_LIST offered)
            talvenorzv_c_library_refusal("${function}" text)
            set(broken "${broken}\n  ${text}")
        endif()
    endforeach()

    compilers_of(kit_compilers ${KIT_FILES})
    compilers_of(module_compilers "${MODULE}")
    foreach(compiler IN LISTS module_compilers)
        if(NOT compiler IN_LIST kit_compilers)
            refuse("one toolchain" "built by ${compiler}")
        endif()
    endforeach()
else()
    # The C runtime's DLLs that the kit's C library takes functions from;
    # of each only those functions.
    talvenorzv_c_library_functions(offered)
    file(STRINGS "${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules_c_library.txt" entries REGEX "^[^#!~].*[.]dll$")
    list(TRANSFORM entries REPLACE "^.* " "")
    list(TRANSFORM entries TOLOWER)
    list(REMOVE_DUPLICATES entries)
    read(--sections --coff-imports "${MODULE}")
    string(REGEX MATCHALL "Import {[^}]*}" imports "${output}")
    foreach(import IN LISTS imports)
        string(REGEX MATCH "Name: ([^\n]+)" _ "${import}")
        set(library "${CMAKE_MATCH_1}")
        string(TOLOWER "${library}" lower)
        if(lower MATCHES "${cxx_runtimes}")
            refuse("C runtime only" "it imports ${library}")
        elseif(lower IN_LIST entries AND NOT lower IN_LIST system_libraries)
            string(REGEX MATCHALL "Symbol: [^ \n]+" functions "${import}")
            list(TRANSFORM functions REPLACE "^Symbol: " "")
            foreach(function IN LISTS functions)
                if(NOT function IN_LIST offered)
                    talvenorzv_c_library_refusal("${function}" text)
                    set(broken "${broken}\n  ${text}")
                endif()
            endforeach()
        elseif(lower STREQUAL "kernel32.dll")
            # The system's own that the kit refuses as it refuses their C
            # library's kin: CreateThread as _beginthreadex and pthread_create.
            string(REGEX MATCHALL "Symbol: [^ \n]+" functions "${import}")
            list(TRANSFORM functions REPLACE "^Symbol: " "")
            foreach(function IN LISTS functions)
                talvenorzv_c_library_refusal("${function}" text KNOWN_ONLY)
                if(NOT text STREQUAL "")
                    set(broken "${broken}\n  ${text}")
                endif()
            endforeach()
        elseif(NOT lower IN_LIST system_libraries)
            refuse("declared system libraries" "it imports ${library}")
        endif()
    endforeach()

    # The linker gathers the C++ initialisers (.CRT$XCU) into .CRT, which
    # only Microsoft's DLL start-up code would run.
    if(output MATCHES "Name: \\.CRT[ $]")
        refuse("nothing runs at load" "it initialises module-wide objects at load (a .CRT section)")
    endif()

    # GCC names itself in every object that it builds; clang-cl does not.
    file(STRINGS "${MODULE}" gcc_builds REGEX "^GCC: \\(")
    list(REMOVE_DUPLICATES gcc_builds)
    foreach(compiler IN LISTS gcc_builds)
        refuse("one toolchain" "built by ${compiler}")
    endforeach()
endif()

if(broken)
    file(REMOVE "${MODULE}")
    message(FATAL_ERROR "${TARGET}:${broken}")
endif()
