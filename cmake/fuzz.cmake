# libFuzzer targets for the word-list load and lookup, the Hall of Fame, the headless script, the
# command line, the recorded games and the player's history:
# cmake -DTALMERO_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ (see scripts/fuzz.sh).

option(TALMERO_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(NOT TALMERO_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "TALMERO_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
endif()

# The fuzzers look for memory faults and undefined behaviour too, unless other sanitizers are set.
set(fuzz_sanitizers "")
if(NOT TALMERO_SANITIZE)
  set(fuzz_sanitizers
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
set(fuzz_coverage -fsanitize=fuzzer-no-link
  -fsanitize-coverage-ignorelist=${CMAKE_CURRENT_LIST_DIR}/../tests/fuzz/coverage_ignore.txt)
# The word index sorts every line of a list at its load: with its comparisons traced, a single
# full-size list would take the lexicon fuzzer a second. Its branches are still counted.
set(fuzz_index_source ${CMAKE_CURRENT_LIST_DIR}/../src/rules/word_index.cpp)
if(EXISTS ${fuzz_index_source})
  set_property(SOURCE ${fuzz_index_source} APPEND PROPERTY COMPILE_OPTIONS
    -fno-sanitize-coverage=trace-cmp)
endif()
foreach(library talmero_platform talmero_rules talmero_game)
  if(TARGET ${library})
    target_compile_options(${library} PRIVATE ${fuzz_coverage} ${fuzz_sanitizers})
  endif()
endforeach()

add_library(talmero_fuzz_support STATIC tests/fuzz/fuzz_support.cpp)
target_include_directories(talmero_fuzz_support PUBLIC tests)
target_compile_definitions(talmero_fuzz_support PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")
target_compile_options(talmero_fuzz_support PRIVATE ${fuzz_coverage} ${fuzz_sanitizers})

set(TALMERO_FUZZERS lexicon hall script command_line record history)
add_custom_target(fuzzers)
foreach(fuzzer IN LISTS TALMERO_FUZZERS)
  add_executable(fuzz_${fuzzer} tests/fuzz/${fuzzer}_fuzz.cpp)
  target_compile_options(fuzz_${fuzzer} PRIVATE ${fuzz_coverage} ${fuzz_sanitizers})
  target_link_options(fuzz_${fuzzer} PRIVATE -fsanitize=fuzzer ${fuzz_sanitizers})
  target_link_libraries(fuzz_${fuzzer} PRIVATE talmero_game talmero_fuzz_support)
  # The language menu and the listings open the screen from the game directory's driver and font.
  if(TARGET platform_assets)
    add_dependencies(fuzz_${fuzzer} platform_assets)
  endif()
  add_dependencies(fuzzers fuzz_${fuzzer})
endforeach()
