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
if(CPACK_TALVENORZV_PROJECT_CONFIG_FILE)
    include("${CPACK_TALVENORZV_PROJECT_CONFIG_FILE}")
endif()
