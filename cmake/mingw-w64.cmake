# Cross-builds Windows x64 programs with mingw-w64's g++ and libstdc++: the
# Windows build of zvhost. Its C++ ABI is not Microsoft's, which is the
# point: what zvhost needs of that ABI it spells out by hand, so a fault in
# one compiler's idea of it cannot hide on both sides of the tests. The
# posix flavour of the compiler gives std::thread. Programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

include("${CMAKE_CURRENT_LIST_DIR}/required_programs.cmake")
require_program(mingw_gcc x86_64-w64-mingw32-gcc-posix)
require_program(mingw_gxx x86_64-w64-mingw32-g++-posix)
require_program(mingw_windres x86_64-w64-mingw32-windres)

set(CMAKE_C_COMPILER "${mingw_gcc}")
set(CMAKE_CXX_COMPILER "${mingw_gxx}")
set(CMAKE_RC_COMPILER "${mingw_windres}")

set(mingw_root /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH "${mingw_root}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GCC's and the threads' runtimes linked in, so the program needs no DLL
# beyond the system's; images load anywhere, their data never runs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat")
