# The rules that every plugin module keeps, refused alike on Linux and on
# Windows: what the kit's Windows toolchain cannot build, or a DLL without
# start-up code cannot run, fails the Linux build too, with the same words
# (plugin_rules.txt). Each rule is checked where it can be told for sure:
# - the C++ standard library: neither platform's compiles find its headers
#   (the Windows toolchain has none; Linux leaves out GCC's), and each
#   header's name is a header of the kit's that says so; the Linux module
#   needs no C++ runtime library, the DLL imports none;
# - exceptions and RTTI: compiled without them, the compiler's refusal is
#   followed by the rule (plugin_rules_launcher.sh);
# - nothing runs at load: no source of the module initialises module-wide
#   objects at load in an unoptimised compile, which every build of it does
#   beside its own (plugin_rules_launcher.sh), so that no optimiser's folding
#   changes the verdict; and the module holds no initialisers from elsewhere,
#   neither in .init_array beyond the start files' one entry nor in the
#   DLL's C++ initialiser sections (.CRT$XC*);
# - one toolchain: the module holds no code whose compiler identification
#   (.comment on Linux, GCC's "GCC: " text in a DLL) names another compiler;
#   clang-cl writes none, so code built by another clang-cl is not told;
# - the kit's C library (plugin_rules_c_library.txt), under "C runtime
#   only": the DLL links its import libraries alone, and what else it calls
#   fails its link; the Linux module calls no other function of the C
#   library than those and what the kit's own code calls;
# - declared system libraries: the Linux module needs only the C library
#   and libm, the DLL imports only the kit's C library and KERNEL32.dll,
#   each beside the system libraries that the plugin names
#   (SYSTEM_LIBRARIES).
# A sanitizer build is a test build: its module needs the sanitizer's
# runtime and is not checked.
include_guard(GLOBAL)

# The headers of the C++ standard library up to C++20, which no plugin can
# include; <exception>, <stdexcept> and <typeinfo> name the rule that they
# would break first.
set(TALVENORZV_CXX_LIBRARY_HEADERS
    algorithm any array atomic barrier bit bitset cassert ccomplex cctype cerrno cfenv cfloat charconv
    chrono cinttypes ciso646 climits clocale cmath codecvt compare complex concepts condition_variable
    coroutine csetjmp csignal cstdalign cstdarg cstdbool cstddef cstdint cstdio cstdlib cstring ctgmath
    ctime cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream
    functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
    locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
    ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
    stdexcept stop_token streambuf string string_view strstream syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version)

# The rule's text: "[<rule>] <found>; <the way out>", the rule's own way
# out unless one is given after <variable>.
function(talvenorzv_plugin_rule_text rule found variable)
    file(STRINGS "${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules.txt" lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
        string(REPLACE "|" ";" fields "${line}")
        list(GET fields 0 name)
        if(name STREQUAL rule)
            list(GET fields 1 way_out)
            if(ARGC GREATER 3)
                set(way_out "${ARGV3}")
            endif()
            set(${variable} "[${rule}] ${found}; ${way_out}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "plugin_rules.txt has no rule \"${rule}\"")
endfunction()

# The kit's own headers of the C++ standard library's names, once for the
# build: each stops the compile with the rule that it breaks.
function(talvenorzv_refused_headers variable)
    set(folder "${CMAKE_BINARY_DIR}/talvenorzv_refused_headers")
    set(${variable} "${folder}" PARENT_SCOPE)
    get_property(made GLOBAL PROPERTY TALVENORZV_REFUSED_HEADERS_MADE)
    if(made)
        return()
    endif()
    set_property(GLOBAL PROPERTY TALVENORZV_REFUSED_HEADERS_MADE TRUE)
    foreach(header IN LISTS TALVENORZV_CXX_LIBRARY_HEADERS)
        if(header MATCHES "^(exception|stdexcept)$")
            talvenorzv_plugin_rule_text("no exceptions" "<${header}> is for exceptions" text)
        elseif(header STREQUAL "typeinfo")
            talvenorzv_plugin_rule_text("no RTTI" "<${header}> is for run-time type information" text)
        else()
            talvenorzv_plugin_rule_text("C runtime only" "<${header}> is part of the C++ standard library" text)
        endif()
        file(CONFIGURE OUTPUT "${folder}/${header}" CONTENT "#error \"@text@\"\n" @ONLY)
    endforeach()
endfunction()

# talvenorzv_apply_plugin_rules(<target> SYSTEM_LIBRARIES <name>...): the
# rules for the module <target> and its exports, <target>_exports.
function(talvenorzv_apply_plugin_rules target)
    cmake_parse_arguments(PARSE_ARGV 1 rules "" "" "SYSTEM_LIBRARIES")
    set(kit "${TALVENORZV_PLUGIN_KIT_FILES}")
    talvenorzv_refused_headers(refused_headers)
    if(WIN32)
        require_program(TALVENORZV_READOBJ llvm-readobj-16)
        set(reader "${TALVENORZV_READOBJ}")
    else()
        set(reader "${CMAKE_READELF}")
    endif()
    # A sanitizer build is a test build, whose objects the sanitizer's own
    # initialisers run in: its compiles and its module are not checked.
    set(instrumented OFF)
    set(compile_mode compile)
    if("${CMAKE_C_FLAGS} ${CMAKE_CXX_FLAGS}" MATCHES "-fsanitize")
        set(instrumented ON)
        set(compile_mode run)
    endif()
    # The module links the kit's C library in place of the toolchain's C
    # runtime (kit/msvcrt_support).
    if(TARGET TalvenorZV::c_library)
        set_target_properties(${target} PROPERTIES TALVENORZV_KIT_C_LIBRARY ON)
    endif()
    foreach(part IN ITEMS ${target} ${target}_exports)
        target_include_directories(${part} BEFORE PRIVATE "${refused_headers}")
        if(TARGET TalvenorZV::c_library)
            target_link_libraries(${part} PRIVATE TalvenorZV::c_library)
        endif()
        if(MSVC)
            # clang-cl only warns that a dynamic_cast cannot work, and the
            # link then misses Microsoft's runtime; g++ refuses it at once.
            target_compile_options(${part} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Werror=rtti>)
        else()
            target_compile_options(${part} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-nostdinc++>)
        endif()
        foreach(language IN ITEMS C CXX)
            foreach(tool_and_mode IN ITEMS COMPILER=${compile_mode} LINKER=link)
                string(REGEX MATCH "^(.*)=(.*)$" _ "${tool_and_mode}")
                set(tool "${CMAKE_MATCH_1}")
                set(mode "${CMAKE_MATCH_2}")
                get_target_property(launcher ${part} ${language}_${tool}_LAUNCHER)
                if(NOT launcher)
                    set(launcher "")
                endif()
                set_property(TARGET ${part} PROPERTY ${language}_${tool}_LAUNCHER
                    bash "${kit}/plugin_rules_launcher.sh" "${kit}" "${CMAKE_COMMAND}" "${target}" ${mode} "${reader}"
                    ${launcher})
            endforeach()
        endforeach()
    endforeach()

    # The system libraries that the plugin names: on Windows linked from
    # mingw-w64's import libraries, on Linux as the linker finds them.
    set(allowed "")
    foreach(name IN LISTS rules_SYSTEM_LIBRARIES)
        if(WIN32)
            # Named as the toolchain names the C runtime's, which the
            # linker finds in mingw-w64's folder.
            target_link_options(${target} PRIVATE "lib${name}.a")
            list(APPEND allowed "${name}.dll")
        else()
            target_link_libraries(${target} PRIVATE "${name}")
            list(APPEND allowed "lib${name}.so")
        endif()
    endforeach()

    if(instrumented)
        return()
    endif()
    # The compiler identifications that are the kit's: those of the objects
    # that this build compiles, of the kit's host link and, on Linux, of the
    # start files that the C compiler links into every module.
    set(kit_files "$<TARGET_OBJECTS:${target}_exports>" "$<TARGET_FILE:TalvenorZV::host_link>")
    if(WIN32)
        set(platform windows)
    else()
        set(platform linux)
        execute_process(COMMAND "${CMAKE_C_COMPILER}" -print-file-name=crtbeginS.o
            OUTPUT_VARIABLE start_file OUTPUT_STRIP_TRAILING_WHITESPACE)
        list(APPEND kit_files "${start_file}")
    endif()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" "-DMODULE=$<TARGET_FILE:${target}>" "-DTARGET=${target}"
            "-DPLATFORM=${platform}" "-DREADER=${reader}" "-DKIT_FILES=${kit_files}" "-DSYSTEM_LIBRARIES=${allowed}"
            "-DTALVENORZV_PLUGIN_KIT_FILES=${kit}"
            -P "${kit}/check_plugin_module.cmake"
        VERBATIM)
endfunction()

# The kit's C library, plugin_rules_c_library.txt: the functions that a
# plugin module may call of the C library, alike on both platforms.
function(talvenorzv_c_library_functions variable)
    file(STRINGS "${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules_c_library.txt" entries REGEX "^[^#!~?]")
    list(TRANSFORM entries REPLACE " .*$" "")
    set(${variable} "${entries}" PARENT_SCOPE)
endfunction()

# The rule's text for a call of <function> in <variable>, empty where the
# kit's C library has it. With KNOWN_ONLY, empty unless <function> is one of the C
# library's that the list names as refused or a long double function: what
# a failed Windows link leaves undefined may be the plugin's own. The
# checked forms that _FORTIFY_SOURCE calls are named as the functions that
# the source calls.
function(talvenorzv_c_library_refusal function variable)
    cmake_parse_arguments(PARSE_ARGV 2 refusal "KNOWN_ONLY" "" "")
    set(${variable} "" PARENT_SCOPE)
    if(function MATCHES "^__(.+)_chk$")
        set(function "${CMAKE_MATCH_1}")
    endif()
    talvenorzv_c_library_functions(offered)
    if(function IN_LIST offered)
        return()
    endif()
    file(STRINGS "${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules_c_library.txt" refused REGEX "^[!~]")
    set(double_form "")
    if(function MATCHES "^(.+)l$" AND CMAKE_MATCH_1 IN_LIST offered)
        set(double_form "${CMAKE_MATCH_1}")
    endif()
    set(way_out "")
    foreach(line IN LISTS refused)
        if(line MATCHES "^~([^ ]+) ([^ ]+)$" AND CMAKE_MATCH_1 STREQUAL function)
            set(double_form "${CMAKE_MATCH_2}")
        elseif(line MATCHES "^!([^:]+): (.*)$")
            set(way "${CMAKE_MATCH_2}")
            string(REPLACE " " ";" names "${CMAKE_MATCH_1}")
            if(function IN_LIST names)
                set(way_out "${way}")
            endif()
        endif()
    endforeach()
    if(NOT double_form STREQUAL "")
        set(way_out "use ${double_form}: long double is double in the DLL, and wider in the Linux module")
    endif()
    if(way_out STREQUAL "" AND refusal_KNOWN_ONLY)
        return()
    elseif(way_out STREQUAL "")
        set(way_out "use the functions that it lists (writing-a-plugin.md, \"The C library\")")
    endif()
    talvenorzv_plugin_rule_text("C runtime only" "${function} is not in the kit's C library, which is alike on Linux and Windows"
        text "${way_out}")
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The warning for a call of <function> in <variable>, empty unless the kit's
# C library takes <function>, one of msvcrt's, as its C99 kin.
function(talvenorzv_c_library_warning function variable)
    set(${variable} "" PARENT_SCOPE)
    file(STRINGS "${TALVENORZV_PLUGIN_KIT_FILES}/plugin_rules_c_library.txt" warnings REGEX "^[?]")
    foreach(line IN LISTS warnings)
        if(line MATCHES "^[?]([^:]+): (.*)$" AND CMAKE_MATCH_1 STREQUAL function)
            set(${variable} "warning: ${CMAKE_MATCH_2}" PARENT_SCOPE)
        endif()
    endforeach()
endfunction()
