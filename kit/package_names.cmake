# Read by cpack, once it knows the platform's name and the generator: each
# plugin's zip is <name>-<version>-<platform>.zip, its symbols' zip adds
# "-symbols" to it. The project's own settings, which CPACK_PROJECT_CONFIG_FILE
# named, follow.
foreach(plugin IN LISTS CPACK_TALVENORZV_PLUGINS)
    string(REGEX MATCH "^([^=]*)=(.*)$" _ "${plugin}")
    string(TOUPPER "${CMAKE_MATCH_1}" component)
    set(CPACK_ARCHIVE_${component}_FILE_NAME "${CMAKE_MATCH_2}-${CPACK_SYSTEM_NAME}")
    set(CPACK_ARCHIVE_${component}_SYMBOLS_FILE_NAME "${CMAKE_MATCH_2}-${CPACK_SYSTEM_NAME}-symbols")
endforeach()
# Beside the plugins folder each plugin's zip holds its notes, the README
# and the licence: the components of a plugin's files and of its notes are
# one group, packed as one zip.
if(CPACK_GENERATOR STREQUAL "ZIP")
    foreach(plugin IN LISTS CPACK_TALVENORZV_PLUGINS)
        string(REGEX MATCH "^[^=]*" target "${plugin}")
        string(TOUPPER "${target}" component)
        list(APPEND CPACK_COMPONENTS_ALL ${target}_notes)
        set(CPACK_COMPONENT_${component}_GROUP ${target})
        set(CPACK_COMPONENT_${component}_NOTES_GROUP ${target})
    endforeach()
endif()
# The Windows installer (NSIS.template.in): the plugins' files alone, not
# their symbols, as one install of each plugin's component, under one entry
# in Add/Remove Programs per project and version.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_MONOLITHIC_INSTALL ON)
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 build)
    list(GET CPACK_INSTALL_CMAKE_PROJECTS 1 project)
    set(CPACK_INSTALL_CMAKE_PROJECTS "")
    foreach(plugin IN LISTS CPACK_TALVENORZV_PLUGINS)
        string(REGEX MATCH "^[^=]*" component "${plugin}")
        list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build}" "${project}" "${component}" "/")
    endforeach()
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION} (TalvenorZV plugin)")
    set(CPACK_NSIS_PACKAGE_NAME "${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION}")
    set(CPACK_NSIS_DISPLAY_NAME "${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION} (TalvenorZV plugin)")
    set(CPACK_NSIS_UNINSTALL_NAME "Uninstall ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION}")
    # As an NSIS string.
    string(REPLACE "$" "$$" CPACK_PACKAGE_VENDOR "${CPACK_PACKAGE_VENDOR}")
    string(REPLACE "\"" "$\\\"" CPACK_PACKAGE_VENDOR "${CPACK_PACKAGE_VENDOR}")
endif()
if(CPACK_TALVENORZV_PROJECT_CONFIG_FILE)
    include("${CPACK_TALVENORZV_PROJECT_CONFIG_FILE}")
endif()
