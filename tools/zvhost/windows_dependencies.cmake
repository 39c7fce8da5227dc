# zvhost's header-only libraries for the Windows build, CLI11 and
# nlohmann-json, from the build machine's Debian packages, which are made for
# Linux (Duktape comes from duktape.cmake, as on Linux). Their packages'
# include folder is the machine's /usr/include, which also holds the Linux C
# library's headers; so the compiler sees only the libraries' own folders,
# through links in the build tree.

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
