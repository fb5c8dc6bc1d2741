# The input area's try-out program: picks and name entry in the real window, results on stdout.
add_executable(try_input ${CMAKE_CURRENT_LIST_DIR}/../tests/input/tries/try_input_main.cpp)
target_link_libraries(try_input PRIVATE talmero_game talmero_window)
set_target_properties(try_input PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tries)
