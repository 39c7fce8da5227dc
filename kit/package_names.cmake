# Read by cpack, once it knows the package's name: the plugin's zip keeps
# that name, the symbols' zip adds "-symbols" to it.
set(CPACK_ARCHIVE_PLUGIN_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}")
set(CPACK_ARCHIVE_SYMBOLS_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-symbols")
