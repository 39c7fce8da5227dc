# Where the source and the build tree lie must not reach the binaries: debug
# information and file names in assertions name them by two fixed roots
# instead, so that a commit built in any build folder gives the same bytes.
# The roots, like the link below, are named after the project that is built,
# the plugin's own, whichever kit it is built with. A debugger is pointed
# from the roots to a checkout (gdb: set substitute-path /<project> <checkout>).
set(source_root "/${PROJECT_NAME}")
set(build_root "/${PROJECT_NAME}-build")

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    # clang-cl names the types of an anonymous namespace after a hash of the
    # source file's name as its command line gives it, and the PDB's hash,
    # which becomes the PDB's identity in the DLL, covers those names. So the
    # compiler must see the same name for a source in every checkout: it runs
    # in the build folder and reaches the sources through a link there, by
    # names relative to it, which compile_through_source_link.sh puts in
    # place of the checkout's. The debug information names them by the fixed
    # root; naming the compiler's folder "." keeps the build folder out of
    # the objects' own names. The linker resolves those relative names
    # against the fixed build root.
    set(source_link "${PROJECT_NAME}-source")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/${source_link}" SYMBOLIC)
    # The linker records the objects and libraries by their names on its
    # command line, so it is given the same names.
    foreach(language IN ITEMS C CXX)
        foreach(tool IN ITEMS COMPILER LINKER)
            set(CMAKE_${language}_${tool}_LAUNCHER
                bash "${CMAKE_CURRENT_LIST_DIR}/compile_through_source_link.sh" "${PROJECT_SOURCE_DIR}" "${source_link}")
        endforeach()
    endforeach()
    add_compile_options(
        "/clang:-ffile-prefix-map=${source_link}=${source_root}"
        "/clang:-ffile-compilation-dir=.")
    add_link_options("/pdbsourcepath:${build_root}")
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The build tree may lie inside the source tree, so its mapping must win:
    # GCC tries the most recently given mapping first, clang the longest.
    add_compile_options(
        "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=${source_root}"
        "-ffile-prefix-map=${PROJECT_BINARY_DIR}=${build_root}")
endif()

# The zips, made by cpack, hold no time of the build and no mode from the
# umask.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/reproducible_package.cmake")
