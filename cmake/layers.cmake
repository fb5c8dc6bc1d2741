# The include layering of the source tree: its check, and the check's own tests on small trees;
# and the rules' tests, which link the rules alone, without the machine.
if(NOT TALMERO_TESTS)
  return()
endif()
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
file(GLOB rules_tests CONFIGURE_DEPENDS tests/rules/*.cpp)
add_executable(test_rules ${rules_tests} tests/support/board_paths.cpp)
target_include_directories(test_rules PRIVATE tests)
target_link_libraries(test_rules PRIVATE talmero_rules GTest::gtest GTest::gtest_main)
# The day's boards are checked on the shipped word lists too.
target_compile_definitions(test_rules PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")
add_dependencies(test_rules talmero_lexicons)
gtest_discover_tests(test_rules DISCOVERY_TIMEOUT 60 PROPERTIES LABELS rules)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME include_layers
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_includes.py
          --root ${CMAKE_SOURCE_DIR})
add_test(NAME include_layers_check
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_includes_test.py)
set_tests_properties(include_layers include_layers_check PROPERTIES LABELS layers TIMEOUT 60)
