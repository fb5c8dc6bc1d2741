# talmero-solve, the solver beside the game: every word of a board, from the game's own rules,
# board dealing and word index; its benchmark and its tests.

add_executable(talmero-solve tools/solve/talmero_solve_main.cpp)
target_link_libraries(talmero-solve PRIVATE talmero_game talmero_platform)
set_target_properties(talmero-solve PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALMERO_GAME_DIR})
# Installed with the game and its manual page by install.cmake.

# The solver beside a straightforward one that looks each start up in the sorted word list.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(solve_bench bench/solve_bench.cpp)
  target_link_libraries(solve_bench PRIVATE talmero_game benchmark::benchmark)
  target_compile_definitions(solve_bench PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")
endif()

if(TALMERO_TESTS AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/../tests/solve)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The program itself, run on the shipped lexicons and against headless games.
  file(GLOB solve_tests CONFIGURE_DEPENDS tests/solve/*.cpp)
  add_executable(test_solve ${solve_tests})
  target_include_directories(test_solve PRIVATE tests)
  # talmero_test_support is made with the area tests in CMakeLists.txt, after this file.
  target_link_libraries(test_solve PRIVATE talmero_game GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_solve PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")
  add_dependencies(test_solve talmero talmero-solve talmero_lexicons)
  function(talmero_solve_test_links_support)
    target_link_libraries(test_solve PRIVATE talmero_test_support)
    if(TARGET platform_assets)
      add_dependencies(test_solve platform_assets)
    endif()
  endfunction()
  cmake_language(DEFER CALL talmero_solve_test_links_support)
  gtest_discover_tests(test_solve DISCOVERY_TIMEOUT 60 PROPERTIES LABELS solve)
endif()

# talmero-verify, beside it: recorded games recomputed from the rules alone.
add_executable(talmero-verify tools/verify/talmero_verify_main.cpp)
target_link_libraries(talmero-verify PRIVATE talmero_rules)
set_target_properties(talmero-verify PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALMERO_GAME_DIR})
