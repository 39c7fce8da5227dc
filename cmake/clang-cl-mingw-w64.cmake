# Cross-builds Microsoft-ABI Windows binaries on Linux: clang-cl compiles,
# lld-link links, and mingw-w64 gives the Windows API and the import
# libraries of the system's DLLs. The few pieces of Microsoft's C runtime
# that the system's DLLs do not export the project brings itself
# (msvcrt_support), and a plugin module's C library is the kit's own: the
# functions of plugin_rules_c_library.txt, taken from msvcrt.dll and the
# Universal C Runtime. Test programs run under Wine.
#
# LLVM 16 rather than the distribution's default 14: only from 16 on does
# the compiler write SHA-256 checksums of the sources into the debug
# information (/ZH:SHA_256; 14 takes the option and writes MD5), and can it
# leave its command line out of the PDB (14 cannot): a line that holds the
# folders of the checkout and the environment's SOURCE_DATE_EPOCH.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

include("${CMAKE_CURRENT_LIST_DIR}/required_programs.cmake")
require_program(clang_cl clang-cl-16)
require_program(lld_link lld-link-16)
require_program(llvm_lib llvm-lib-16)
require_program(llvm_rc llvm-rc-16)
require_program(llvm_mt llvm-mt-16)
require_program(wine64 /usr/lib/wine/wine64)

set(CMAKE_C_COMPILER "${clang_cl}")
set(CMAKE_CXX_COMPILER "${clang_cl}")
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER "${lld_link}")
set(CMAKE_AR "${llvm_lib}")
set(CMAKE_RC_COMPILER "${llvm_rc}")
set(CMAKE_MT "${llvm_mt}")

set(mingw_root /usr/x86_64-w64-mingw32)
if(NOT EXISTS "${mingw_root}/include/windows.h" OR NOT EXISTS "${mingw_root}/lib/libmsvcrt.a")
    message(FATAL_ERROR " mingw-w64's Windows headers and import libraries are not in ${mingw_root}: they come with Debian's package mingw-w64-x86-64-dev; bash scripts/install-dependencies.sh installs it")
endif()
set(CMAKE_FIND_ROOT_PATH "${mingw_root}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# mingw-w64's headers parse only for a compiler that claims to be GCC. With
# __USE_MINGW_ANSI_STDIO=0, printf and its kin are the C runtime's own
# rather than mingw-w64's, which would need GCC's runtime; a plugin module
# compiles against their Universal C Runtime declarations (the kit's C
# library defines _UCRT). /Zl leaves out the names
# of Microsoft's runtime libraries, which are not here; the libraries to
# link are named below instead. /GS protects every stack buffer, above all
# those handed to the host without a length. /guard:cf checks every
# indirect call against the image's table of valid targets where the system
# enforces Control Flow Guard. Debug information goes into the objects
# (/Z7), and from there into a PDB, with a SHA-256 checksum of each source
# and header; /Brepro leaves the time out of them. The debug information
# records no command line, so that neither the checkout's folders nor the
# SOURCE_DATE_EPOCH that the compiler passes on reach the PDB.
set(compile_flags "-fgnuc-version=12 -imsvc ${mingw_root}/include -D__USE_MINGW_ANSI_STDIO=0 /Zl /GS /guard:cf /Z7 /ZH:SHA_256 /clang:-gno-codeview-command-line /Brepro")
set(CMAKE_C_FLAGS_INIT "${compile_flags}")
set(CMAKE_CXX_FLAGS_INIT "${compile_flags}")

# Images may load at any address, high ones included, and their data never
# runs; the system may enforce Control Flow Guard and keep a shadow stack of
# return addresses for them. Each gets a PDB, which the image names without
# its folder, and in place of a time the header holds a hash of the image's
# contents (/Brepro), so that a build gives the same bytes wherever and
# whenever it runs. /debug would keep unreferenced and duplicate functions;
# /opt:ref,icf removes them as in a build without a PDB. The Control Flow
# Guard pointers join the other read-only data, as Microsoft's linker puts
# them, rather than taking a section of their own.
set(link_flags "/libpath:${mingw_root}/lib /nodefaultlib /dynamicbase /highentropyva /nxcompat /guard:cf /cetcompat /debug /pdbaltpath:%_PDB% /Brepro /opt:ref /opt:icf /merge:.00cfg=.rdata")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${link_flags}")
# Microsoft's DLL start-up code is not here; a DLL built here has none, so
# loading and unloading it run none of its code.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${link_flags} /noentry")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${link_flags} /noentry")

# KERNEL32.dll. The C runtime comes with msvcrt_support: for the project's
# programs and test modules msvcrt.dll and mingw-w64's own code for what its
# headers promise beyond it (C99 formatting, strnlen, ...), for a plugin
# module the kit's C library alone.
set(standard_libraries "libkernel32.a")
set(CMAKE_C_STANDARD_LIBRARIES "${standard_libraries}" CACHE STRING "Libraries linked into every C target")
set(CMAKE_CXX_STANDARD_LIBRARIES "${standard_libraries}" CACHE STRING "Libraries linked into every C++ target")

# CMake's platform files for MSVC-like compilers make Debug the build type
# that nobody asked for; an empty one here, unless one was given, lets
# talvenorzv_add_plugin choose the build that users install.
if(NOT DEFINED CACHE{CMAKE_BUILD_TYPE})
    set(CMAKE_BUILD_TYPE "" CACHE STRING "The build type; with none, the plugin kit's default")
endif()

# Programs start through the project's own start-up code, which the
# compiler checks cannot have.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The project's builds link kit/msvcrt_support.
set(TALVENORZV_MSVCRT_SUPPORT ON)

# ctest runs the Windows programs under Wine, in a prefix of the build's own,
# quietly and without offering to download Mono or Gecko.
set(TALVENORZV_WINE_ENVIRONMENT
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix"
    "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml=")
set(CMAKE_CROSSCOMPILING_EMULATOR env ${TALVENORZV_WINE_ENVIRONMENT} "${wine64}")
