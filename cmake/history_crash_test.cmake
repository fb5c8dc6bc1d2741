# The crash test of the history's append: a small program that appends one line, killed by strace
# at each file call of the append.
if(NOT TALMERO_TESTS)
  return()
endif()
add_executable(history_append_probe tests/platform/tools/history_probe.cpp)
target_link_libraries(history_append_probe PRIVATE talmero_platform)
add_test(NAME history_append_crash COMMAND bash ${CMAKE_SOURCE_DIR}/tests/platform/history_crash.sh)
set_tests_properties(history_append_crash PROPERTIES LABELS "platform;crash" SKIP_RETURN_CODE 77
  TIMEOUT 120 ENVIRONMENT "HISTORY_PROBE=$<TARGET_FILE:history_append_probe>")
