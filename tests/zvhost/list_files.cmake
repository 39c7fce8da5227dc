# add_list_files(<target>): gives the target list_files.h, the bytes of the
# list files in list_files/, made again whenever one of them changes.
function(add_list_files target)
    set(folder "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/list_files")
    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_list_files.cmake")
    set(header_folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_list_files")
    file(GLOB files CONFIGURE_DEPENDS "${folder}/*")
    add_custom_command(OUTPUT "${header_folder}/list_files.h"
        COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${folder}" "-DHEADER=${header_folder}/list_files.h" -P "${script}"
        DEPENDS ${files} "${script}"
        COMMENT "Embedding the list files of the wizard's sessions")
    target_sources(${target} PRIVATE "${header_folder}/list_files.h")
    target_include_directories(${target} PRIVATE "${header_folder}")
endfunction()
