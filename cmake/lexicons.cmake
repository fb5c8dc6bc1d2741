# The lexicon builder, the shipped languages built from the system's word lists, the lookup benchmark.

# The builder: its rules as a library, so that its tests call them directly.
add_library(talmero_lexicon_builder STATIC tools/lexicon/lexicon_builder.cpp)
target_include_directories(talmero_lexicon_builder PUBLIC tools/lexicon)
target_link_libraries(talmero_lexicon_builder PUBLIC talmero_platform)

add_executable(talmero-lexicon tools/lexicon/talmero_lexicon_main.cpp)
target_link_libraries(talmero-lexicon PRIVATE talmero_lexicon_builder)
set_target_properties(talmero-lexicon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALMERO_GAME_DIR})

# The shipped languages: lexicon file | language | word list | Debian package | encoding.
set(TALMERO_LEXICONS
  "TALENG.LEX|en|/usr/share/dict/american-english|wamerican|utf-8"
  "TALDEU.LEX|de|/usr/share/dict/ngerman|wngerman|utf-8"
  "TALFRA.LEX|fr|/usr/share/dict/french|wfrench|utf-8"
  "TALESP.LEX|es|/usr/share/dict/spanish|wspanish|utf-8"
  "TALITA.LEX|it|/usr/share/dict/italian|witalian|utf-8"
  "TALNLD.LEX|nl|/usr/share/dict/dutch|wdutch|utf-8"
  "TALSVE.LEX|sv|/usr/share/dict/swedish|wswedish|latin-1"
  "TALPOR.LEX|pt|/usr/share/dict/portuguese|wportuguese|utf-8")
set(lexicon_files "")
foreach(entry IN LISTS TALMERO_LEXICONS)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 lexicon_name)
  list(GET fields 1 language)
  list(GET fields 2 word_list)
  list(GET fields 3 package)
  list(GET fields 4 encoding)
  if(NOT EXISTS ${word_list})
    message(WARNING "${word_list} is missing (Debian package ${package}): ${lexicon_name} is not built")
    continue()
  endif()
  set(lexicon_file ${TALMERO_GAME_DIR}/${lexicon_name})
  # --truncate: the largest lists keep their shorter words rather than fail the build.
  add_custom_command(OUTPUT ${lexicon_file}
    COMMAND talmero-lexicon --language=${language} --encoding=${encoding} --truncate
            ${word_list} ${lexicon_file}
    DEPENDS talmero-lexicon ${word_list}
    COMMENT "Building the lexicon ${lexicon_name} from ${word_list}"
    VERBATIM)
  list(APPEND lexicon_files ${lexicon_file})
endforeach()
add_custom_target(talmero_lexicons ALL DEPENDS ${lexicon_files})

# IsWord through the index beside one memchr pass over the same bytes; building the index.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(lexicon_bench bench/lexicon_bench.cpp)
  target_link_libraries(lexicon_bench PRIVATE talmero_game benchmark::benchmark)
  target_compile_definitions(lexicon_bench PRIVATE TALMERO_GAME_DIR="${TALMERO_GAME_DIR}")
else()
  message(STATUS "Google Benchmark not found: lexicon_bench is not built")
endif()

if(TALMERO_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB lexicon_builder_tests CONFIGURE_DEPENDS tests/lexicon_builder/*.cpp)
  add_executable(test_lexicon_builder ${lexicon_builder_tests})
  # talmero_test_support is made with the area tests in CMakeLists.txt.
  target_link_libraries(test_lexicon_builder PRIVATE talmero_lexicon_builder talmero_test_support
    GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_lexicon_builder PRIVATE
    TALMERO_LEXICON_TOOL="$<TARGET_FILE:talmero-lexicon>")
  add_dependencies(test_lexicon_builder talmero-lexicon)
  gtest_discover_tests(test_lexicon_builder DISCOVERY_TIMEOUT 60 PROPERTIES LABELS lexicon_builder)

  # The lexicon tests run the game itself, copy its driver and font files and read the shipped
  # lexicons; test_lexicon is made after this file, hence the deferred call.
  function(talmero_lexicon_test_needs_game)
    if(TARGET test_lexicon)
      add_dependencies(test_lexicon talmero talmero_lexicons)
      if(TARGET platform_assets)
        add_dependencies(test_lexicon platform_assets)
      endif()
    endif()
  endfunction()
  cmake_language(DEFER CALL talmero_lexicon_test_needs_game)
endif()
