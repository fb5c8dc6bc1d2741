# The page back end's pure parts, tested in the desktop build: the translation of DOM key events.
# The page itself is tested in a real browser by scripts/web_test.sh.
if(TALMERO_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(test_web tests/web/web_keys_test.cpp src/platform/web/web_keys.cpp)
  target_link_libraries(test_web PRIVATE talmero_platform GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_web DISCOVERY_TIMEOUT 60 PROPERTIES LABELS web)
endif()
