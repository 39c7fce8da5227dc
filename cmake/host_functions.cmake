# host_function_names(<variable>): the host function names in binding order,
# read from the module's one list of them. An edit of the list configures the
# build again, so that what is made of the names follows it.
function(host_function_names variable)
    set(list "${PROJECT_SOURCE_DIR}/kit/hostlink/host_function_list.h")
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
    endif()
    file(STRINGS "${list}" entries REGEX "^ZV_HOST_(CALLED|BOUND)\\(zv")
    set(names "")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "^ZV_HOST_[A-Z]+\\((zv[A-Za-z0-9]+).*$" "\\1" name "${entry}")
        list(APPEND names "${name}")
    endforeach()
    set(${variable} "${names}" PARENT_SCOPE)
endfunction()

# withhold_host_functions(<target> <name>...): the target's build of the test
# host's exports offers these functions under another name only, as a host
# that lacks them.
function(withhold_host_functions target)
    foreach(name IN LISTS ARGN)
        target_compile_definitions(${target} PRIVATE "${name}=${name}_withheld")
    endforeach()
endfunction()
