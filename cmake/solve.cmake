# talmero-solve, the solver beside the game: every word of a board, from the game's own rules,
# board dealing and word index; its benchmark and its tests.

# What the programs beside the game share: their word lists found and loaded as the game does.
add_library(talmero_tool_support STATIC tools/common/word_list_file.cpp)
target_include_directories(talmero_tool_support PUBLIC tools/common)
target_link_libraries(talmero_tool_support PUBLIC talmero_rules talmero_platform)

add_executable(talmero-solve tools/solve/talmero_solve_main.cpp)
target_link_libraries(talmero-solve PRIVATE talmero_tool_support)
set_target_properties(talmero-solve PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALMERO_GAME_DIR})
# Installed with the game and its manual page by install.cmake.

# The solver beside a straightforward one that looks each start up in the sorted word list.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(solve_bench bench/solve_bench.cpp)
  target_link_libraries(solve_bench PRIVATE talmero_game benchmark::benchmark)
  target_compile_definitions(solve_bench PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")
endif()

# The program itself, run on the shipped lexicons and against headless games.
if(TALMERO_TESTS)
  file(GLOB solve_tests CONFIGURE_DEPENDS tests/solve/*.cpp)
  talmero_test_program(test_solve LABEL solve SOURCES ${solve_tests} LIBRARIES talmero_game
    DEPENDS talmero talmero-solve talmero_lexicons platform_assets)
endif()

# talmero-verify, beside it: recorded games recomputed from the rules alone.
add_executable(talmero-verify tools/verify/talmero_verify_main.cpp)
target_link_libraries(talmero-verify PRIVATE talmero_tool_support)
set_target_properties(talmero-verify PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALMERO_GAME_DIR})

# The verifier's pace: recorded BagoVex games a second on one core.
if(benchmark_FOUND)
  add_executable(verify_bench bench/verify_bench.cpp tests/support/board_paths.cpp)
  target_include_directories(verify_bench PRIVATE tests)
  target_link_libraries(verify_bench PRIVATE talmero_rules benchmark::benchmark)
  target_compile_definitions(verify_bench PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")
endif()
