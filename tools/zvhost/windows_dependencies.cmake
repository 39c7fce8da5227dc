# zvhost's libraries for the Windows build, from the build machine's Debian
# packages, which are made for Linux: Duktape compiled from the source that
# duktape-dev ships, and the header-only CLI11 and nlohmann-json. Their
# packages' include folder is the machine's /usr/include, which also holds
# the Linux C library's headers; so the compiler sees only the libraries' own
# folders, through links in the build tree.
find_file(DUKTAPE_SOURCE duktape.c PATHS /usr/share/duktape NO_CMAKE_FIND_ROOT_PATH REQUIRED)
cmake_path(GET DUKTAPE_SOURCE PARENT_PATH duktape_folder)
add_library(duktape STATIC "${DUKTAPE_SOURCE}")
target_include_directories(duktape SYSTEM PUBLIC "${duktape_folder}")
# Duktape's own code, not this project's, so not at the project's warnings.
target_compile_options(duktape PRIVATE -w)

set(header_links "${CMAKE_CURRENT_BINARY_DIR}/header_only")
foreach(package_header IN ITEMS "CLI11:CLI" "nlohmann_json:nlohmann")
    string(REPLACE ":" ";" package_header "${package_header}")
    list(GET package_header 0 package)
    list(GET package_header 1 header_folder)
    find_package(${package} CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    get_target_property(include_folders ${package}::${package} INTERFACE_INCLUDE_DIRECTORIES)
    list(GET include_folders 0 include_folder)
    file(MAKE_DIRECTORY "${header_links}")
    file(CREATE_LINK "${include_folder}/${header_folder}" "${header_links}/${header_folder}" SYMBOLIC)
    set_target_properties(${package}::${package} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${header_links}")
endforeach()
