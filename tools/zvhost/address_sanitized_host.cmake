# The host that validate's checks run in on Linux: zvhost's own sources
# compiled once more with AddressSanitizer, into a TalvenorZV.exe of its own
# in the folder zvhost-asan beside zvhost, where validate looks for it
# (validate/checking_host_linux.cpp). The module finds it as its host by
# that name, as it finds zvhost. A build whose every target has the
# sanitizer already checks with zvhost itself and makes no second host.
set(address_sanitized_folder zvhost-asan)
set_property(SOURCE validate/checking_host_linux.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS "ZVHOST_ADDRESS_SANITIZED_FOLDER=\"${address_sanitized_folder}\"")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
    return()
endif()

set(sanitized_sources main.cpp)
foreach(part IN ITEMS zvhost_system zvhost_plugin zvhost_host zvhost_session zvhost_expectations zvhost_checks
                      zvhost_child zvhost_validate zvhost_reports zvhost_command zvhost_host_exports)
    get_target_property(part_sources ${part} SOURCES)
    list(APPEND sanitized_sources ${part_sources})
endforeach()
add_executable(zvhost_address_sanitized ${sanitized_sources})
# What the parts are compiled with, read from them, so that the two hosts
# cannot drift apart.
foreach(property IN ITEMS INCLUDE_DIRECTORIES COMPILE_DEFINITIONS)
    foreach(part IN ITEMS zvhost_reports zvhost_command zvhost_host_exports)
        set_property(TARGET zvhost_address_sanitized APPEND PROPERTY ${property}
            "$<TARGET_PROPERTY:${part},${property}>")
    endforeach()
endforeach()
# The options are an object library of their own, which the compile
# database lists, so that the lint checks them as it checks zvhost's.
add_library(zvhost_address_sanitizer_options OBJECT address_sanitizer_options.cpp)
target_link_libraries(zvhost_address_sanitizer_options PRIVATE project_warnings)
target_sources(zvhost_address_sanitized PRIVATE $<TARGET_OBJECTS:zvhost_address_sanitizer_options>)
target_include_directories(zvhost_address_sanitized SYSTEM PRIVATE "${UTF8CPP_INCLUDE_DIR}")
# g++ 12 misreads std::regex's states as maybe uninitialized once the
# sanitizer instruments them at -O2; zvhost compiles the same sources with
# that warning on.
target_compile_options(zvhost_address_sanitized PRIVATE -fsanitize=address -fno-omit-frame-pointer
    -Wno-maybe-uninitialized)
target_link_options(zvhost_address_sanitized PRIVATE -fsanitize=address)
get_property(dynamic_list GLOBAL PROPERTY zvhost_dynamic_list)
target_link_options(zvhost_address_sanitized PRIVATE "LINKER:--dynamic-list=${dynamic_list}"
    "LINKER:--export-dynamic-symbol=__asan_default_options")
target_link_libraries(zvhost_address_sanitized PRIVATE duktape nlohmann_json::nlohmann_json CLI11::CLI11 ICU::uc
    ${CMAKE_DL_LIBS} project_warnings)
# Its sources are in the compile database as zvhost's, once: tools that
# read it (clang-tidy) take each file once; its options are there as their
# own library's.
set_target_properties(zvhost_address_sanitized PROPERTIES
    OUTPUT_NAME TalvenorZV SUFFIX ".exe" LINK_DEPENDS "${dynamic_list}"
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/${address_sanitized_folder}"
    EXPORT_COMPILE_COMMANDS OFF)
install(TARGETS zvhost_address_sanitized RUNTIME DESTINATION "${TALVENORZV_PLUGIN_KIT_PROGRAMS_DIR}/${address_sanitized_folder}" COMPONENT kit
    EXCLUDE_FROM_ALL)
