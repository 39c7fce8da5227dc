# The cross build for Windows makes the Windows zvhost with mingw-w64's g++,
# a second toolchain, which one build tree cannot hold: the project is
# configured again with cmake/mingw-w64.cmake as a build of its own in
# windows-zvhost/, built with this build and every time, so that it follows
# the sources. It builds zvhost alone (see the top-level CMakeLists.txt).
include(ExternalProject)
set(windows_zvhost_build "${PROJECT_BINARY_DIR}/windows-zvhost")
ExternalProject_Add(windows_zvhost
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${windows_zvhost_build}"
    CMAKE_ARGS
        "-DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake"
        "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}"
        "-DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}"
        -DBUILD_TESTING=OFF
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON
    BUILD_BYPRODUCTS "${windows_zvhost_build}/tools/zvhost/TalvenorZV.exe"
        "${windows_zvhost_build}/wizard_sessions/TalvenorZV.exe"
        "${windows_zvhost_build}/publication/publication_windows.exe"
        "${windows_zvhost_build}/handed-over-buffer/handed_over_buffer_windows.exe")
set(WINDOWS_ZVHOST "${windows_zvhost_build}/tools/zvhost/TalvenorZV.exe" CACHE INTERNAL
    "The Windows zvhost, built by mingw-w64's g++")
set(WINDOWS_WIZARD_SESSIONS "${windows_zvhost_build}/wizard_sessions/TalvenorZV.exe" CACHE INTERNAL
    "The wizard's sessions in a Windows zvhost (tests/zvhost/wizard_sessions_windows.cmake)")
set(WINDOWS_PUBLICATION_TEST "${windows_zvhost_build}/publication/publication_windows.exe" CACHE INTERNAL
    "The Windows publication of results, killed (tests/zvhost/publication_windows.cpp)")
set(WINDOWS_HANDED_OVER_BUFFER_TEST "${windows_zvhost_build}/handed-over-buffer/handed_over_buffer_windows.exe"
    CACHE INTERNAL "A handed-over path buffer freed in a call (tests/zvhost/handed_over_buffer_windows.cpp)")

# The module's tests and the plugin kit reach it as TalvenorZV::zvhost; the
# kit installs it (kit/).
add_executable(TalvenorZV::zvhost IMPORTED GLOBAL)
set_target_properties(TalvenorZV::zvhost PROPERTIES IMPORTED_LOCATION "${WINDOWS_ZVHOST}")
add_dependencies(TalvenorZV::zvhost windows_zvhost)
install(PROGRAMS "${WINDOWS_ZVHOST}" DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT kit EXCLUDE_FROM_ALL)
