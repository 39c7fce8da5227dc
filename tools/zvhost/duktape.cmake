# Duktape, the script engine, compiled from the source that duktape-dev
# ships, on every platform: the packaged library lacks the one option that
# a session needs, the check that ends a GUI script that runs past its time
# (session/script_clock.h). Its configuration header is the package's with
# that check on; the source and its header lie beside it in the build tree,
# since the source includes them from its own folder.
find_file(DUKTAPE_SOURCE duktape.c PATHS /usr/share/duktape NO_CMAKE_FIND_ROOT_PATH REQUIRED)
cmake_path(GET DUKTAPE_SOURCE PARENT_PATH duktape_folder)
set(duktape_build_folder "${CMAKE_CURRENT_BINARY_DIR}/duktape")
# The regular expressions' matcher runs apart from the executor, which asks
# the time check only between instructions: a pattern that backtracks
# without end, /(a+)+b/ on a long line of a's, ran to the matcher's own
# limit of a billion steps, seconds past the script's time. The matcher
# asks the same check every 65,536 steps, and its error ends the script as
# the executor's does.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${DUKTAPE_SOURCE}")
file(READ "${DUKTAPE_SOURCE}" source)
set(step_check "if (re_ctx->steps_count >= re_ctx->steps_limit) {")
string(FIND "${source}" "${step_check}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${DUKTAPE_SOURCE} has no line \"${step_check}\" where its matcher counts its steps")
endif()
set(timed_step_check "if (re_ctx->steps_count >= re_ctx->steps_limit || ((re_ctx->steps_count & 0xffffU) == 0U")
string(APPEND timed_step_check " && DUK_USE_EXEC_TIMEOUT_CHECK(re_ctx->thr->heap->heap_udata))) {")
string(REPLACE "${step_check}" "${timed_step_check}" source "${source}")
# Written as it is, and copied only when it changed, so that configuring
# again compiles nothing again.
file(WRITE "${duktape_build_folder}/duktape.c.new" "${source}")
configure_file("${duktape_build_folder}/duktape.c.new" "${duktape_build_folder}/duktape.c" COPYONLY)
configure_file("${duktape_folder}/duktape.h" "${duktape_build_folder}/duktape.h" COPYONLY)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${duktape_folder}/duk_config.h")
file(READ "${duktape_folder}/duk_config.h" config)
# A heap's user data, where there is any, starts with the function that
# tells whether the script has run out of its time (ScriptTimeCheck); a heap
# without user data runs without a limit.
set(time_check "((udata) != NULL && (*(int (**)(void *)) (udata))(udata))")
foreach(option_and_setting IN ITEMS
        "DUK_USE_INTERRUPT_COUNTER=#define DUK_USE_INTERRUPT_COUNTER"
        "DUK_USE_EXEC_TIMEOUT_CHECK=#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) ${time_check}")
    string(REGEX MATCH "^([^=]*)=(.*)$" _ "${option_and_setting}")
    set(off "#undef ${CMAKE_MATCH_1}\n")
    string(FIND "${config}" "${off}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${duktape_folder}/duk_config.h has no line \"#undef ${CMAKE_MATCH_1}\" to turn it on")
    endif()
    string(REPLACE "${off}" "${CMAKE_MATCH_2}\n" config "${config}")
endforeach()
file(CONFIGURE OUTPUT "${duktape_build_folder}/duk_config.h" CONTENT "${config}" @ONLY)

add_library(duktape STATIC "${duktape_build_folder}/duktape.c")
target_include_directories(duktape SYSTEM PUBLIC "${duktape_build_folder}")
# Duktape's own code, not this project's: not at the project's warnings, and
# not under a sanitizer's checks, which its deliberate tricks would trip,
# as the packaged library never was.
target_compile_options(duktape PRIVATE -w $<$<C_COMPILER_ID:GNU,Clang>:-fno-sanitize=all>)
set_target_properties(duktape PROPERTIES POSITION_INDEPENDENT_CODE ON)
