# The wizard's sessions in a Windows zvhost of their own, built with the
# Windows zvhost (see the top-level CMakeLists.txt): named and exporting as
# the module expects, in a folder of its own. The msvc-cross build runs it
# under Wine with the DLL (windows_tests.cmake).
add_executable(wizard_sessions
    "${CMAKE_CURRENT_LIST_DIR}/wizard_sessions_windows.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/wizard_session_cases.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/wizard_session_lab_sheets.cpp")
target_link_libraries(wizard_sessions PRIVATE zvhost_session project_warnings)
include("${CMAKE_CURRENT_LIST_DIR}/list_files.cmake")
add_list_files(wizard_sessions)
make_simulated_host(wizard_sessions)
set_target_properties(wizard_sessions PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/wizard_sessions")

# The publication of results, killed before it is done (windows_tests.cmake).
add_executable(publication_windows "${CMAKE_CURRENT_LIST_DIR}/publication_windows.cpp"
    "${PROJECT_SOURCE_DIR}/tools/zvhost/host/new_file.cpp"
    "${PROJECT_SOURCE_DIR}/tools/zvhost/host/new_file_windows.cpp")
target_include_directories(publication_windows PRIVATE "${PROJECT_SOURCE_DIR}/tools/zvhost")
target_link_libraries(publication_windows PRIVATE project_warnings)
set_target_properties(publication_windows PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/publication")

# A handed-over path buffer that a call of the module frees, looked at as the
# call returns (windows_tests.cmake).
add_executable(handed_over_buffer_windows "${CMAKE_CURRENT_LIST_DIR}/handed_over_buffer_windows.cpp")
target_link_libraries(handed_over_buffer_windows PRIVATE zvhost_plugin project_warnings)
set_target_properties(handed_over_buffer_windows PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/handed-over-buffer")
