# What every test program shares: GoogleTest found once, the test support library, and one way to
# make a test program.
if(NOT TALMERO_TESTS)
  return()
endif()
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# A directory of each test's own, runs of the real programs, screenshots read back.
file(GLOB test_support_sources CONFIGURE_DEPENDS tests/support/*.cpp)
add_library(talmero_test_support STATIC ${test_support_sources})
target_include_directories(talmero_test_support PUBLIC tests)
target_link_libraries(talmero_test_support PUBLIC GTest::gtest PNG::PNG)
target_compile_definitions(talmero_test_support PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")

# talmero_test_program(NAME LABEL label SOURCES ... [LIBRARIES ...] [DEPENDS ...] [FILTER f]):
# a GoogleTest program of the sources, linked with the libraries, the test support and GoogleTest's
# main, told where the game directory and the sources are; its tests found and labelled. DEPENDS
# names what its tests run (the programs, the word lists); FILTER leaves some to be run apart;
# ENVIRONMENT gives its tests variables ("NAME=value").
function(talmero_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL;FILTER" "SOURCES;LIBRARIES;DEPENDS;ENVIRONMENT")
  add_executable(${name} ${arg_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} talmero_test_support GTest::gtest
    GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TALMERO_GAME_DIR="${TALMERO_GAME_DIR}" TALMERO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()
  set(filter "")
  if(arg_FILTER)
    set(filter TEST_FILTER ${arg_FILTER})
  endif()
  set(environment "")
  if(arg_ENVIRONMENT)
    set(environment ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} ${filter} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${arg_LABEL} TIMEOUT 120 ${environment})
endfunction()

# talmero_crash_test(NAME SCRIPT script PROBE probe SOURCE source LIBRARY library VARIABLE variable
# LABEL label TIMEOUT seconds): a small program of the source that makes one change of a file, and
# the test whose script kills it (strace) at each file call of that change, told the program's
# path in the variable; skipped where strace cannot trace.
function(talmero_crash_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCRIPT;PROBE;SOURCE;LIBRARY;VARIABLE;LABEL;TIMEOUT" "")
  add_executable(${arg_PROBE} ${arg_SOURCE})
  target_link_libraries(${arg_PROBE} PRIVATE ${arg_LIBRARY})
  target_include_directories(${arg_PROBE} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/${arg_SCRIPT})
  set_tests_properties(${name} PROPERTIES LABELS "${arg_LABEL};crash" SKIP_RETURN_CODE 77
    TIMEOUT ${arg_TIMEOUT} ENVIRONMENT "${arg_VARIABLE}=$<TARGET_FILE:${arg_PROBE}>")
endfunction()
