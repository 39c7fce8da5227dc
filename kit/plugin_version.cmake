# A plugin's name and version, as the kit names files after them. The
# version is <major>.<minor>[.<patch>]: the module's stem runs major and
# minor together, so the minor is one digit (1.10 would be named as 11.0 is;
# after 1.9 comes 2.0).

# Sets <variable> to the empty text for a C++ name, else to what is wrong
# with <value>, given as the argument <argument>: a plugin's name stands in
# C++ code, its module's file name and the host's list of plugins, which
# takes no blank and nothing beyond ASCII. new_plugin.cmake and
# talvenorzv_add_plugin refuse a name in these words.
function(_talvenorzv_check_name argument value variable)
    set(error "")
    if(NOT "${value}" MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
        set(error "${argument} \"${value}\" is not a C++ name")
    endif()
    set(${variable} "${error}" PARENT_SCOPE)
endfunction()

# Sets <prefix>_MAJOR, _MINOR, _PATCH (0 where the version has none) and
# <prefix>_ERROR, the empty text for a version that names the files of the
# plugin <name> rightly.
function(_talvenorzv_read_version version name prefix)
    set(error "")
    string(REGEX MATCH "^([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$" matched "${version}")
    set(major "${CMAKE_MATCH_1}")
    set(minor "${CMAKE_MATCH_2}")
    set(patch "${CMAKE_MATCH_4}")
    if(NOT matched)
        set(error "VERSION \"${version}\" is not <major>.<minor>[.<patch>]")
    elseif(NOT minor MATCHES "^[0-9]$")
        string(CONCAT error "VERSION \"${version}\" would name the module ${name}_v${major}${minor}, "
            "as another version could; the minor version is one digit, 0 to 9")
    endif()
    if(patch STREQUAL "")
        set(patch 0)
    endif()
    set(${prefix}_MAJOR "${major}" PARENT_SCOPE)
    set(${prefix}_MINOR "${minor}" PARENT_SCOPE)
    set(${prefix}_PATCH "${patch}" PARENT_SCOPE)
    set(${prefix}_ERROR "${error}" PARENT_SCOPE)
endfunction()
