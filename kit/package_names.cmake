# Read by cpack, once it knows the platform's name: each plugin's zip is
# <name>-<version>-<platform>.zip, its symbols' zip adds "-symbols" to it.
foreach(plugin IN LISTS CPACK_TALVENORZV_PLUGINS)
    string(REGEX MATCH "^([^=]*)=(.*)$" _ "${plugin}")
    string(TOUPPER "${CMAKE_MATCH_1}" component)
    set(CPACK_ARCHIVE_${component}_FILE_NAME "${CMAKE_MATCH_2}-${CPACK_SYSTEM_NAME}")
    set(CPACK_ARCHIVE_${component}_SYMBOLS_FILE_NAME "${CMAKE_MATCH_2}-${CPACK_SYSTEM_NAME}-symbols")
endforeach()
