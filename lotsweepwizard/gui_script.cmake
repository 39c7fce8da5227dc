# lotsweepwizard_gui_script(<output> <folder> <module>...): writes the GUI
# script <output>, the host's one file, put together from the modules in
# <folder> in the order given. It is written when the configuration runs,
# as the kit's files beside the module are, and again whenever a module
# changes; an unchanged text is not written, so that nothing that depends
# on it is built again.
function(lotsweepwizard_gui_script output folder)
    cmake_path(GET output FILENAME name)
    string(CONCAT text "// ${name}, put together by the build from the wizard's modules in\n"
        "// lotsweepwizard/gui_script/, each from its \"// ---- <module>\" line on:\n"
        "// change those, not this file.\n")
    foreach(module IN LISTS ARGN)
        set(module_path "${folder}/${module}")
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${module_path}")
        file(READ "${module_path}" module_text)
        string(APPEND text "\n// ---- ${module}\n\n${module_text}")
    endforeach()
    if(EXISTS "${output}")
        file(READ "${output}" written)
        if(written STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE "${output}" "${text}")
endfunction()
