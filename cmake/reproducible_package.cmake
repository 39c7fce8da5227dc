# Run by cpack on the files it is about to zip (CPACK_PRE_BUILD_SCRIPTS).
# The zips record each entry's time and mode. cpack writes the time that
# SOURCE_DATE_EPOCH gives in place of the files' own; it gets a fixed one,
# the zip format's first (1 January 1980), so that the zips of one build are
# the same bytes whatever the day and whatever SOURCE_DATE_EPOCH the build
# ran with. The folders, which install made under the umask of the moment,
# get the mode they have under the usual umask.
set(ENV{SOURCE_DATE_EPOCH} 315532800)
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(folders "")
foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        list(APPEND folders "${path}")
    endif()
endforeach()
if(folders)
    file(CHMOD ${folders} DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
