# project_warnings: the warning level every target of the project builds at.
# Presets turn warnings into errors (CMAKE_COMPILE_WARNING_AS_ERROR).
add_library(project_warnings INTERFACE)
if(MSVC)
    target_compile_options(project_warnings INTERFACE /W4)
else()
    target_compile_options(project_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
endif()
