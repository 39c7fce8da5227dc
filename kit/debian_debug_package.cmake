# Run by cpack after it has made the kit's Debian packages
# (CPACK_POST_BUILD_SCRIPTS, debian_package.cmake): the -dbgsym package that
# cpack makes lists its files in md5sums by their paths in cpack's staging
# folder, where dpkg and lintian look for them in the package, and has no
# docs folder. It is made again from its own contents, with md5sums of its
# files as they lie in the package and its docs folder a link to the kit's,
# as Debian's -dbgsym packages have it; the package depends on the kit at
# its version, whose copyright and changelog that folder holds.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "-dbgsym_[^/]*\\.ddeb$")
        continue()
    endif()
    set(root "${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-remade")
    file(REMOVE_RECURSE "${root}")
    execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/usr/*")
    list(SORT files)
    set(sums "")
    foreach(file IN LISTS files)
        file(MD5 "${root}/${file}" sum)
        string(APPEND sums "${sum}  ${file}\n")
    endforeach()
    file(WRITE "${root}/DEBIAN/md5sums" "${sums}")
    file(MAKE_DIRECTORY "${root}/usr/share/doc")
    file(CREATE_LINK "${CPACK_TALVENORZV_KIT_PACKAGE}"
        "${root}/usr/share/doc/${CPACK_TALVENORZV_KIT_PACKAGE}-dbgsym" SYMBOLIC)
    # At the time that the other entries have (reproducible_package.cmake).
    execute_process(COMMAND find "${root}/usr/share" -exec touch --no-dereference --date=@315532800 {} +
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${package}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${root}")
endforeach()
