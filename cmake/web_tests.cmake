# The page back end's pure parts, tested in the desktop build: the translation of DOM key events.
# The page itself is tested in a real browser by scripts/web_test.sh.
if(TALMERO_TESTS)
  talmero_test_program(test_web LABEL web
    SOURCES tests/web/web_keys_test.cpp src/platform/web/web_keys.cpp LIBRARIES talmero_platform)
endif()
