# The page back end's pure parts, tested in the desktop build: the translation of DOM key events;
# and the scripts that build and serve the page, given a port that is taken.
# The page itself is tested in a real browser by scripts/web_test.sh.
if(TALMERO_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(test_web tests/web/web_keys_test.cpp src/platform/web/web_keys.cpp)
  target_link_libraries(test_web PRIVATE talmero_platform GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_web DISCOVERY_TIMEOUT 60 PROPERTIES LABELS web)

  # scripts/web.sh and its server with the port taken: one line at once, before any build.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME web_port_in_use
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/web/port_in_use_test.py)
  set_tests_properties(web_port_in_use PROPERTIES LABELS web TIMEOUT 120)
endif()
