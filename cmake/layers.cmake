# The include layering of the source tree: its check, and the check's own tests on small trees;
# and the rules' tests, which link the rules alone, without the machine.
if(NOT TALMERO_TESTS)
  return()
endif()
# The day's boards are checked on the shipped word lists too.
file(GLOB rules_tests CONFIGURE_DEPENDS tests/rules/*.cpp)
talmero_test_program(test_rules LABEL rules SOURCES ${rules_tests}
  LIBRARIES talmero_rules DEPENDS talmero_lexicons)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME include_layers
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_includes.py
          --root ${CMAKE_SOURCE_DIR})
add_test(NAME include_layers_check
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_includes_test.py)
set_tests_properties(include_layers include_layers_check PROPERTIES LABELS layers TIMEOUT 60)

# No writable variable at namespace scope in the code of src/ but those tools/allowed_globals.txt
# names: read from the symbol tables of every object of the game, the machine, the rules and the
# score server.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/game_objects.txt CONTENT
  "$<JOIN:$<TARGET_OBJECTS:talmero_rules>;$<TARGET_OBJECTS:talmero_platform>;$<TARGET_OBJECTS:talmero_window>;$<TARGET_OBJECTS:talmero_game>;$<TARGET_OBJECTS:talmero>$<$<TARGET_EXISTS:talmero_server>:;$<TARGET_OBJECTS:talmero_server>;$<TARGET_OBJECTS:talmero-server>>,\n>\n")
add_test(NAME namespace_globals
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_globals.py
          --objects ${CMAKE_BINARY_DIR}/game_objects.txt --root ${CMAKE_SOURCE_DIR})
add_test(NAME namespace_globals_check
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/check_globals_test.py)
set_tests_properties(namespace_globals namespace_globals_check PROPERTIES LABELS layers TIMEOUT 60)
