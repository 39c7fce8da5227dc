# Where the source and the build tree lie must not reach the binaries: debug
# information and file names in assertions name them by two fixed roots
# instead, so that a commit built in any build folder gives the same bytes.
# A debugger is pointed from the roots to a checkout (gdb: set
# substitute-path /lotsweepwizard <checkout>).
set(source_root /lotsweepwizard)
set(build_root /lotsweepwizard-build)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    # clang-cl 14 writes its whole command line into the PDB, whose hash
    # becomes the PDB's identity in the DLL; so the build folder must not
    # appear in that line either. The compiler runs in the build folder;
    # naming that folder "." keeps every path relative to it (the objects'
    # own names included) and the folder itself out of the command line.
    # The linker resolves those relative names against the fixed root.
    add_compile_options(
        "/clang:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=${source_root}"
        "/clang:-ffile-compilation-dir=.")
    add_link_options("/pdbsourcepath:${build_root}")
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The build tree may lie inside the source tree, so its mapping must win:
    # GCC tries the most recently given mapping first, clang the longest.
    add_compile_options(
        "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=${source_root}"
        "-ffile-prefix-map=${PROJECT_BINARY_DIR}=${build_root}")
endif()
