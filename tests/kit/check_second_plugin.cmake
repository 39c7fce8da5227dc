# Makes a second plugin from the template against a freshly installed kit
# and checks that it builds, passes its own tests and runs. Run as
#   cmake -DBUILD_DIR=<build> -DTEMPLATE=<templates/plugin> -DCMAKE_GENERATOR=<generator>
#         [-DWINDOWS_EMULATOR=<wine command, joined by |>] -P check_second_plugin.cmake
# With WINDOWS_EMULATOR the build is a Windows one: the kit is the Windows
# kit, the plugin is built with the kit's toolchain file, and the Windows
# zvhost runs under the emulator.
cmake_minimum_required(VERSION 3.25)

# Outside the repository, whose build tree this runs in: the plugin must find
# nothing of it.
string(RANDOM LENGTH 8 suffix)
set(work "/tmp/talvenorzv-second-plugin-${suffix}")
set(kit "${work}/kit")
set(source "${work}/labtimer")
set(build "${work}/build")

function(stop message)
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "${message}")
endfunction()

# Runs in the plugin's source folder, as a developer would.
function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${source}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        stop("${command} failed (${result}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${source}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component kit --prefix "${kit}")

# The template renamed, with texts and a command of its own.
file(GLOB template_files RELATIVE "${TEMPLATE}" "${TEMPLATE}/*")
foreach(name IN LISTS template_files)
    file(READ "${TEMPLATE}/${name}" text)
    string(REPLACE "myplugin" "labtimer" text "${text}")
    string(REPLACE "GetDataFile" "GetProtocolFile" text "${text}")
    string(REPLACE "Please select the data file" "Please select the protocol file" text "${text}")
    string(REPLACE "<i>Your Name</i>, Your Lab" "Imaging Lab 3" text "${text}")
    string(REPLACE "Picks a data file for its GUI script<br>" "Times the protocol's runs<br>" text "${text}")
    string(REPLACE "VERSION 1.0" "VERSION 2.3" text "${text}")
    string(REPLACE "(v1.0)" "(v2.3)" text "${text}")
    string(REPLACE "\"1.0\"" "\"2.3\"" text "${text}")
    string(REPLACE "_v10" "_v23" text "${text}")
    string(REPLACE "myplugin" "labtimer" renamed "${name}")
    string(REPLACE "_v10" "_v23" renamed "${renamed}")
    file(WRITE "${source}/${renamed}" "${text}")
endforeach()

set(configure "${CMAKE_COMMAND}" -S "${source}" -B "${build}" -G "${CMAKE_GENERATOR}"
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "-DCMAKE_PREFIX_PATH=${kit}")
if(WINDOWS_EMULATOR)
    list(APPEND configure "-DCMAKE_TOOLCHAIN_FILE=${kit}/share/TalvenorZVPluginKit/cmake/clang-cl-mingw-w64.cmake")
    set(module "${build}/labtimer_v23.dll")
    string(REPLACE "|" ";" zvhost "${WINDOWS_EMULATOR}")
    list(APPEND zvhost "${kit}/bin/TalvenorZV.exe")
else()
    set(module "${build}/labtimer_v23.so")
    set(zvhost "${kit}/bin/zvhost")
endif()
run(${configure})
run("${CMAKE_COMMAND}" --build "${build}")
run("${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --output-on-failure)
if(NOT output MATCHES "labtimer_validate [.]+ +Passed")
    stop("the plugin's validate test did not run:\n${output}")
endif()

run(${zvhost} run --answers labtimer.answers "${module}")
foreach(line IN ITEMS
        "getPluginName: labtimer (v2.3)"
        "getAuthor: Imaging Lab 3"
        "getPluginDescription: Times the protocol's runs<br>"
        "getGUIScript: labtimer_v23.js"
        "Running labtimer..."
        "[dialog] Please select the protocol file [Data files (*.txt)] -> sample.txt"
        "Chosen: sample.txt"
        "labtimer finished")
    string(FIND "${output}" "${line}" found)
    if(found EQUAL -1)
        stop("the session lacks \"${line}\":\n${output}")
    endif()
endforeach()
file(REMOVE_RECURSE "${work}")
