# The page back end's pure parts, tested in the desktop build: the translation of DOM key events;
# and the scripts that build and serve the page, given a port that is taken.
# The page itself is tested in a real browser by scripts/web_test.sh.
if(TALMERO_TESTS)
  talmero_test_program(test_web LABEL web
    SOURCES tests/web/web_keys_test.cpp src/platform/web/web_keys.cpp LIBRARIES talmero_platform)

  # scripts/web.sh and its server with the port taken: one line at once, before any build.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME web_port_in_use
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/web/port_in_use_test.py)
  set_tests_properties(web_port_in_use PROPERTIES LABELS web TIMEOUT 120)
endif()
