# The crash test of the Hall of Fame save: a small program that saves once, killed by strace at
# each file call of the save, on the normal path and on the in-place path.
if(NOT TALMERO_TESTS)
  return()
endif()
enable_testing()
add_executable(hall_save_probe tests/halloffame/tools/save_probe.cpp)
target_link_libraries(hall_save_probe PRIVATE talmero_game)
add_test(NAME halloffame_save_crash COMMAND bash ${CMAKE_SOURCE_DIR}/tests/halloffame/save_crash.sh)
set_tests_properties(halloffame_save_crash PROPERTIES LABELS "halloffame;crash" SKIP_RETURN_CODE 77
  TIMEOUT 300 ENVIRONMENT "SAVE_PROBE=$<TARGET_FILE:hall_save_probe>")
