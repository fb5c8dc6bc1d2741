# The lexicon builder, the shipped languages built from the system's word lists, the lookup benchmark.

# The builder: its rules as a library, so that its tests call them directly.
add_library(talmero_lexicon_builder STATIC tools/lexicon/lexicon_builder.cpp
  tools/lexicon/hunspell_forms.cpp)
target_include_directories(talmero_lexicon_builder PUBLIC tools/lexicon)
target_link_libraries(talmero_lexicon_builder PUBLIC talmero_rules)

add_executable(talmero-lexicon tools/lexicon/talmero_lexicon_main.cpp tools/lexicon/output_file.cpp)
# The machine's file services write its outputs: created exclusively, flushed to the disk.
target_link_libraries(talmero-lexicon PRIVATE talmero_lexicon_builder talmero_platform)
set_target_properties(talmero-lexicon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALMERO_GAME_DIR})

# The shipped languages, one row each: lexicon file | language | encoding of the lists | word lists
# (a "forms:" or "headwords:" list is made from a hunspell dictionary) | hunspell dictionary for
# the base forms ("-": none) | common words: a thesaurus, "text:" the running text of Debian
# packages or "messages:" their programs' messages in the language ("-": none) | Debian packages.
# A "common-forms:" list is made from a hunspell dictionary too, and only its common words are
# taken; an "accepted:" list holds the words of the common sources that a hunspell dictionary
# accepts (its compounds too). Why each source was chosen: `talmero-lexicon --help`.
set(hunspell /usr/share/hunspell)
set(mythes /usr/share/mythes)
set(TALMERO_LEXICONS
  "TALENG.LEX|en|utf-8|/usr/share/dict/american-english-large|-|-|wamerican-large"
  "TALDEU.LEX|de|utf-8|/usr/share/dict/ngerman,accepted:${hunspell}/de_DE|-|${mythes}/th_de_DE_v2.dat,text:manpages-de-dev+debian-reference-de,messages:libc-l10n+gnupg-l10n+libglib2.0-data+libgtk-3-common|wngerman hunspell-de-de mythes-de manpages-de-dev debian-reference-de gettext libc-l10n gnupg-l10n libglib2.0-data libgtk-3-common"
  "TALFRA.LEX|fr|utf-8|/usr/share/dict/french|${hunspell}/fr_FR|${mythes}/th_fr_FR_v2.dat,text:manpages-fr-dev+debian-reference-fr|wfrench hunspell-fr-classical mythes-fr manpages-fr-dev debian-reference-fr"
  "TALESP.LEX|es|utf-8|forms:${hunspell}/es_ES|${hunspell}/es_ES|${mythes}/th_es_ES_v2.dat,text:manpages-es-dev+debian-reference-es|hunspell-es mythes-es manpages-es-dev debian-reference-es"
  "TALITA.LEX|it|utf-8|/usr/share/dict/italian,headwords:${hunspell}/it_IT|-|-|witalian hunspell-it"
  "TALNLD.LEX|nl|utf-8|/usr/share/dict/dutch,common-forms:${hunspell}/nl,accepted:${hunspell}/nl|-|messages:libc-l10n+libglib2.0-data+libgtk-3-common+libgtk2.0-common+man-db+adduser+psmisc|wdutch hunspell-nl gettext libc-l10n libglib2.0-data libgtk-3-common libgtk2.0-common man-db adduser psmisc"
  "TALSVE.LEX|sv|latin-1|/usr/share/dict/swedish,common-forms:${hunspell}/sv_SE|-|${mythes}/th_sv_SE_v2.dat,messages:libc-l10n+gnupg-l10n+libglib2.0-data+libgtk-3-common|wswedish hunspell-sv mythes-sv gettext libc-l10n gnupg-l10n libglib2.0-data libgtk-3-common"
  "TALPOR.LEX|pt|utf-8|/usr/share/dict/portuguese|${hunspell}/pt_PT|${mythes}/th_pt_PT_v2.dat,text:manpages-pt-br-dev+debian-reference-pt|wportuguese hunspell-pt-pt mythes-pt-pt manpages-pt-br-dev debian-reference-pt")
set(prepare ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon/prepare_source.sh)
set(sources_dir ${CMAKE_BINARY_DIR}/lexicon-sources)
file(MAKE_DIRECTORY ${sources_dir})
set(lexicon_files "")
foreach(entry IN LISTS TALMERO_LEXICONS)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 lexicon_name)
  list(GET fields 1 language)
  list(GET fields 2 encoding)
  list(GET fields 3 word_lists)
  list(GET fields 4 stems_dictionary)
  list(GET fields 5 common_sources)
  list(GET fields 6 packages)
  string(REPLACE "," ";" word_lists "${word_lists}")
  # What the build reads: the lists themselves, or the dictionaries they are made from.
  set(inputs "")
  set(lists "")
  set(common_lists "")
  set(accepting "")
  foreach(list IN LISTS word_lists)
    if(list MATCHES "^accepted:(.*)$")
      set(accepting ${CMAKE_MATCH_1})
      list(APPEND inputs ${CMAKE_MATCH_1}.dic)
    elseif(list MATCHES "^(common-)?forms:(.*)$")
      set(made ${sources_dir}/${language}-forms.txt)
      add_custom_command(OUTPUT ${made}
        COMMAND talmero-lexicon --hunspell-forms=${CMAKE_MATCH_2} ${made}
        DEPENDS talmero-lexicon ${CMAKE_MATCH_2}.dic ${CMAKE_MATCH_2}.aff
        COMMENT "Listing every form of ${CMAKE_MATCH_2}"
        VERBATIM)
      list(APPEND inputs ${CMAKE_MATCH_2}.dic)
      if(CMAKE_MATCH_1)
        list(APPEND common_lists ${made})
      else()
        list(APPEND lists ${made})
      endif()
    elseif(list MATCHES "^(headwords):(.*)$")
      set(made ${sources_dir}/${language}-${CMAKE_MATCH_1}.txt)
      add_custom_command(OUTPUT ${made}
        COMMAND ${prepare} ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${made}
        DEPENDS ${prepare} ${CMAKE_MATCH_2}.dic
        COMMENT "Listing the ${CMAKE_MATCH_1} of ${CMAKE_MATCH_2}"
        VERBATIM)
      list(APPEND inputs ${CMAKE_MATCH_2}.dic)
      list(APPEND lists ${made})
    else()
      list(APPEND inputs ${list})
      list(APPEND lists ${list})
    endif()
  endforeach()
  set(knowledge "")
  if(NOT stems_dictionary STREQUAL "-")
    list(APPEND inputs ${stems_dictionary}.dic)
    set(stems ${sources_dir}/${language}-stems.txt)
    add_custom_command(OUTPUT ${stems}
      COMMAND ${prepare} stems ${stems_dictionary} ${stems} ${lists}
      DEPENDS ${prepare} ${lists} ${stems_dictionary}.dic
      COMMENT "Finding the base forms of the ${language} words"
      VERBATIM)
    list(APPEND knowledge --stems=${stems})
  endif()
  set(missing "")
  string(REPLACE "," ";" common_sources "${common_sources}")
  foreach(common IN LISTS common_sources)
    if(common MATCHES "^(text|messages):(.*)$")
      set(kind ${CMAKE_MATCH_1})
      set(text_options "")
      if(kind STREQUAL "messages")
        set(text_options --messages=${language})
      endif()
      string(REPLACE "+" ";" text_packages "${CMAKE_MATCH_2}")
      foreach(package IN LISTS text_packages)
        execute_process(COMMAND dpkg-query -W -f=\${Status} ${package}
          OUTPUT_VARIABLE status ERROR_QUIET)
        if(NOT status MATCHES "install ok installed")
          set(missing "the package ${package}")
        endif()
      endforeach()
      set(text ${sources_dir}/${language}-common-${kind}.txt)
      add_custom_command(OUTPUT ${text}
        COMMAND sh -c "\"$0\" \"$@\" > \"${text}.part\" && mv \"${text}.part\" \"${text}\""
                ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon/package_text.sh ${text_options}
                ${text_packages}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon/package_text.sh
        COMMENT "Gathering the common ${language} words of ${text_packages}"
        VERBATIM)
      list(APPEND knowledge --common=${text})
    elseif(NOT common STREQUAL "-")
      list(APPEND inputs ${common})
      list(APPEND knowledge --common=${common})
    endif()
  endforeach()
  foreach(input IN LISTS inputs)
    if(NOT EXISTS ${input})
      set(missing ${input})
    endif()
  endforeach()
  if(missing)
    message(WARNING "${missing} is missing (Debian packages ${packages}): ${lexicon_name} is not built")
    continue()
  endif()
  if(accepting)
    set(common_files ${knowledge})
    list(FILTER common_files INCLUDE REGEX "^--common=")
    list(TRANSFORM common_files REPLACE "^--common=" "")
    set(made ${sources_dir}/${language}-accepted.txt)
    add_custom_command(OUTPUT ${made}
      COMMAND ${prepare} accepted ${accepting} ${made} ${common_files}
      DEPENDS ${prepare} ${accepting}.dic ${common_files}
      COMMENT "Listing the words of the common ${language} sources that ${accepting} accepts"
      VERBATIM)
    list(APPEND common_lists ${made})
  endif()
  foreach(common_list IN LISTS common_lists)
    list(APPEND knowledge --only-common=${common_list})
  endforeach()
  set(lexicon_file ${TALMERO_GAME_DIR}/${lexicon_name})
  set(knowledge_files ${knowledge})
  list(TRANSFORM knowledge_files REPLACE "^--[a-z-]+=" "")
  # --truncate: a list over the game's limit loses its rarest words rather than fail the build.
  add_custom_command(OUTPUT ${lexicon_file}
    COMMAND talmero-lexicon --language=${language} --encoding=${encoding} --truncate
            ${knowledge} ${lists} ${lexicon_file}
    DEPENDS talmero-lexicon ${lists} ${knowledge_files}
    COMMENT "Building the lexicon ${lexicon_name}"
    VERBATIM)
  list(APPEND lexicon_files ${lexicon_file})
endforeach()
add_custom_target(talmero_lexicons ALL DEPENDS ${lexicon_files})

# The quality report: each built lexicon against the common words of its language's running text.
add_library(talmero_lexicon_report STATIC tools/lexicon_report/lexicon_report.cpp)
target_include_directories(talmero_lexicon_report PUBLIC tools/lexicon_report)
target_link_libraries(talmero_lexicon_report PUBLIC talmero_lexicon_builder)
add_executable(talmero-lexicon-report tools/lexicon_report/lexicon_report_main.cpp)
target_link_libraries(talmero-lexicon-report PRIVATE talmero_lexicon_report)
find_program(ASPELL aspell)
find_program(MSGUNFMT msgunfmt)
find_program(LT_PROC lt-proc)
# Made in the plain developer build only: the sanitizer builds test the same lists, and a package
# build has no use for it.
if(lexicon_files AND ASPELL AND MSGUNFMT AND LT_PROC AND TALMERO_TESTS AND NOT TALMERO_SANITIZE)
  set(report ${CMAKE_BINARY_DIR}/lexicon-report.md)
  add_custom_command(OUTPUT ${report}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon_report/report.sh
            $<TARGET_FILE:talmero-lexicon-report> $<TARGET_FILE:talmero-lexicon> ${TALMERO_GAME_DIR}
            ${CMAKE_BINARY_DIR}/lexicon-reference ${report}
    DEPENDS talmero-lexicon-report ${lexicon_files}
            ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon_report/report.sh
    COMMENT "Measuring the lexicons against running text"
    VERBATIM)
  add_custom_target(talmero_lexicon_report_table ALL DEPENDS ${report})
  # After the lists are made: their own steps must not run a second time beside them.
  add_dependencies(talmero_lexicon_report_table talmero_lexicons)
else()
  message(STATUS "No lexicon report in this build (it needs aspell, msgunfmt, lt-proc and the tests)")
endif()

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
  target_link_libraries(test_lexicon_builder PRIVATE talmero_lexicon_report talmero_test_support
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
