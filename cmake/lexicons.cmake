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

# The shipped languages, one row each: lexicon file | language | encoding of the plain lists (read
# in UTF-8 after all) | word lists | hunspell dictionary for the base forms ("-": none) | Apertium
# analyser for the readings ("-": none) | common words | the protected core's running text |
# names | Debian packages.
# Word lists: a plain list, or made from a hunspell dictionary: "headwords:" its headwords,
# "forms:" every form, "known-forms:" every form of the headwords the plain lists hold,
# "inflections:FLAGS:" every form its suffixes make but those of FLAGS (prefixes, attached
# pronouns); "common-" before any of these takes only its forms that are common words or forms of
# the core's base words; "accepted:" the words of the common texts that it accepts (its compounds
# too). Common words: a thesaurus, or "text:" the running text of Debian packages, "messages:"
# their programs' messages in the language, "help:" their help pages in it ("-": none); the core's
# texts (each weighing the same in the ranking) are common words only where the common words name
# them as well. Names: the word lists whose
# capitalised words are names, and "places:LOCALE:DICTIONARY" the names of countries and their
# parts in the language; a word the hunspell DICTIONARY declines as a noun is none. Why each
# source was chosen: `talmero-lexicon --help`.
set(hunspell /usr/share/hunspell)
set(mythes /usr/share/mythes)
set(apertium /usr/share/apertium)
set(dict /usr/share/dict)
set(everyday "messages:wesnoth-1.16-data,help:gnome-user-docs")
set(everyday_packages "wesnoth-1.16-data gnome-user-docs gettext")
set(TALMERO_LEXICONS
  "TALENG.LEX|en|utf-8|${dict}/american-english-large|-|-|-|${everyday}|-|wamerican-large ${everyday_packages}"
  "TALDEU.LEX|de|utf-8|${dict}/ngerman,accepted:${hunspell}/de_DE|-|-|${mythes}/th_de_DE_v2.dat,messages:libc-l10n+gnupg-l10n+libglib2.0-data+libgtk-3-common|${everyday},text:manpages-de-dev+debian-reference-de|${dict}/american-english-large,${dict}/dutch,${dict}/italian,${dict}/french,${dict}/portuguese,${dict}/spanish,${dict}/swedish,places:de:${hunspell}/de_DE|wngerman hunspell-de-de mythes-de manpages-de-dev debian-reference-de libc-l10n gnupg-l10n libglib2.0-data libgtk-3-common ${everyday_packages} wamerican-large wdutch witalian wfrench wportuguese wspanish wswedish iso-codes"
  "TALFRA.LEX|fr|utf-8|${dict}/french|${hunspell}/fr_FR|${apertium}/apertium-fr-es/fr-es.automorf.bin|${mythes}/th_fr_FR_v2.dat,${everyday},text:manpages-fr-dev+debian-reference-fr|${everyday},text:manpages-fr-dev+debian-reference-fr|-|wfrench hunspell-fr-classical apertium-fr-es lttoolbox mythes-fr manpages-fr-dev debian-reference-fr ${everyday_packages}"
  "TALESP.LEX|es|utf-8|forms:${hunspell}/es_ES|${hunspell}/es_ES|${apertium}/apertium-spa-cat/spa-cat.automorf.bin|${mythes}/th_es_ES_v2.dat,${everyday},text:manpages-es-dev+debian-reference-es|${everyday},text:manpages-es-dev+debian-reference-es|-|hunspell-es apertium-spa-cat lttoolbox mythes-es manpages-es-dev debian-reference-es ${everyday_packages}"
  "TALITA.LEX|it|utf-8|${dict}/italian,headwords:${hunspell}/it_IT,common-inflections:TUXJdeiqrs^£$DEKLhlMbcmjv:${hunspell}/it_IT,accepted:${hunspell}/it_IT|${hunspell}/it_IT|${apertium}/apertium-spa-ita/ita-spa.automorf.bin|${mythes}/th_it_IT_v2.dat,${everyday},text:debian-reference-it|${everyday},text:debian-reference-it|-|witalian hunspell-it apertium-spa-ita lttoolbox mythes-it debian-reference-it ${everyday_packages}"
  "TALNLD.LEX|nl|utf-8|${dict}/dutch,common-forms:${hunspell}/nl,accepted:${hunspell}/nl|-|-|messages:libc-l10n+libglib2.0-data+libgtk-3-common+libgtk2.0-common+man-db+adduser+psmisc|${everyday}|-|wdutch hunspell-nl libc-l10n libglib2.0-data libgtk-3-common libgtk2.0-common man-db adduser psmisc ${everyday_packages}"
  "TALSVE.LEX|sv|latin-1|${dict}/swedish,common-forms:${hunspell}/sv_SE,accepted:${hunspell}/sv_SE|-|-|${mythes}/th_sv_SE_v2.dat,messages:libc-l10n+gnupg-l10n+libglib2.0-data+libgtk-3-common,${everyday}|${everyday}|-|wswedish hunspell-sv mythes-sv libc-l10n gnupg-l10n libglib2.0-data libgtk-3-common ${everyday_packages}"
  "TALPOR.LEX|pt|utf-8|${dict}/portuguese|${hunspell}/pt_PT|${apertium}/apertium-es-pt/pt-es.automorf.bin|${mythes}/th_pt_PT_v2.dat,${everyday},text:manpages-pt-br-dev+debian-reference-pt|${everyday},text:manpages-pt-br-dev+debian-reference-pt|-|wportuguese hunspell-pt-pt apertium-es-pt lttoolbox mythes-pt-pt manpages-pt-br-dev debian-reference-pt ${everyday_packages}")

# The lists and their sources are made once per checkout, in a folder every build tree of it
# shares (the package's, the sanitizers'): a step runs again only when its inputs or the builder's
# sources change, whichever tree sees that first.
set(TALMERO_LEXICON_CACHE ${CMAKE_SOURCE_DIR}/.lexicon-cache CACHE PATH
  "Where the shipped word lists and their sources are made, shared by the build trees")
set(prepare ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon/prepare_source.sh)
set(package_text ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon/package_text.sh)
set(sources_dir ${TALMERO_LEXICON_CACHE}/sources)
set(lists_dir ${TALMERO_LEXICON_CACHE}/lists)
file(MAKE_DIRECTORY ${sources_dir} ${lists_dir})
# What the builder is made of: a change to it makes every list again (the program itself is a
# dependency of order only, so that another tree's fresh build of it does not).
file(GLOB builder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon/*)
list(APPEND builder_sources ${CMAKE_CURRENT_SOURCE_DIR}/src/rules/cp437.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/rules/cp437.h ${CMAKE_CURRENT_LIST_FILE})

# The running text of a "text:", "messages:" or "help:" source, made once for all the rows that
# name it; its file in out.
function(talmero_lexicon_text language source out missing_out)
  string(REGEX MATCH "^([a-z]+):(.*)$" matched "${source}")
  set(kind ${CMAKE_MATCH_1})
  string(REPLACE "+" ";" text_packages "${CMAKE_MATCH_2}")
  list(GET text_packages 0 first)
  set(text ${sources_dir}/${language}-${kind}-${first}.txt)
  set(${out} ${text} PARENT_SCOPE)
  foreach(package IN LISTS text_packages)
    execute_process(COMMAND dpkg-query -W -f=\${Status} ${package}
      OUTPUT_VARIABLE status ERROR_QUIET)
    if(NOT status MATCHES "install ok installed")
      set(${missing_out} "the package ${package}" PARENT_SCOPE)
    endif()
  endforeach()
  get_property(made GLOBAL PROPERTY talmero_lexicon_texts)
  if(text IN_LIST made)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY talmero_lexicon_texts ${text})
  set(text_options "")
  if(kind STREQUAL "messages")
    set(text_options --messages=${language})
    if(language STREQUAL "en")
      set(text_options --message-originals=de)
    endif()
  elseif(kind STREQUAL "help")
    set(text_options --help=${language})
    if(language STREQUAL "en")
      set(text_options --help=C)
    endif()
  endif()
  add_custom_command(OUTPUT ${text}
    COMMAND sh -c "\"$0\" \"$@\" > \"${text}.part\" && mv \"${text}.part\" \"${text}\""
            ${package_text} ${text_options} ${text_packages}
    DEPENDS ${package_text}
    COMMENT "Gathering the ${language} ${kind} of ${text_packages}"
    VERBATIM)
endfunction()

set(lexicon_files "")
foreach(entry IN LISTS TALMERO_LEXICONS)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 lexicon_name)
  list(GET fields 1 language)
  list(GET fields 2 encoding)
  list(GET fields 3 word_lists)
  list(GET fields 4 stems_dictionary)
  list(GET fields 5 analyser)
  list(GET fields 6 common_sources)
  list(GET fields 7 core_sources)
  list(GET fields 8 name_sources)
  list(GET fields 9 packages)
  string(REPLACE "," ";" word_lists "${word_lists}")
  # What the build reads: the lists themselves, or the dictionaries they are made from.
  set(inputs "")
  set(plain_lists "")
  foreach(list IN LISTS word_lists)
    if(NOT list MATCHES ":")
      list(APPEND plain_lists ${list})
    endif()
  endforeach()
  set(lists "")
  set(common_lists "")
  set(accepting "")
  foreach(list IN LISTS word_lists)
    if(encoding STREQUAL "latin-1" AND NOT list MATCHES ":")
      # Read in UTF-8, as the lists made from hunspell dictionaries are.
      get_filename_component(base ${list} NAME)
      set(made ${sources_dir}/${language}-${base}-utf8.txt)
      add_custom_command(OUTPUT ${made}
        COMMAND ${prepare} utf8 - ${made} ${list}
        DEPENDS ${prepare} ${list}
        COMMENT "Reading ${list} in UTF-8"
        VERBATIM)
      list(APPEND inputs ${list})
      list(APPEND lists ${made})
    elseif(list MATCHES "^accepted:(.*)$")
      set(accepting ${CMAKE_MATCH_1})
      list(APPEND inputs ${CMAKE_MATCH_1}.dic)
    elseif(list MATCHES "^(common-)?forms:(.*)$")
      set(made ${sources_dir}/${language}-forms.txt)
      add_custom_command(OUTPUT ${made}
        COMMAND talmero-lexicon --hunspell-forms=${CMAKE_MATCH_2} ${made}
        DEPENDS ${builder_sources} ${CMAKE_MATCH_2}.dic ${CMAKE_MATCH_2}.aff
        COMMENT "Listing every form of ${CMAKE_MATCH_2}"
        VERBATIM)
      list(APPEND inputs ${CMAKE_MATCH_2}.dic)
      if(CMAKE_MATCH_1)
        list(APPEND common_lists ${made})
      else()
        list(APPEND lists ${made})
      endif()
    elseif(list MATCHES "^headwords:(.*)$")
      set(made ${sources_dir}/${language}-headwords.txt)
      add_custom_command(OUTPUT ${made}
        COMMAND ${prepare} headwords ${CMAKE_MATCH_1} ${made}
        DEPENDS ${prepare} ${CMAKE_MATCH_1}.dic
        COMMENT "Listing the headwords of ${CMAKE_MATCH_1}"
        VERBATIM)
      list(APPEND inputs ${CMAKE_MATCH_1}.dic)
      list(APPEND lists ${made})
    elseif(list MATCHES "^(common-)?(known-forms|inflections:[^:]*):(.*)$")
      set(only_common "${CMAKE_MATCH_1}")
      set(how ${CMAKE_MATCH_2})
      set(dictionary ${CMAKE_MATCH_3})
      set(made ${sources_dir}/${language}-${how}.txt)
      if(how STREQUAL "known-forms")
        set(arguments known - ${plain_lists})
      else()
        string(REPLACE "inflections:" "" skipped ${how})
        set(made ${sources_dir}/${language}-inflections.txt)
        set(arguments all ${skipped})
      endif()
      add_custom_command(OUTPUT ${made}
        COMMAND ${prepare} headword-forms ${dictionary} ${made} $<TARGET_FILE:talmero-lexicon>
                ${arguments}
        DEPENDS ${builder_sources} ${dictionary}.dic ${dictionary}.aff ${plain_lists}
        COMMENT "Listing the forms of the headwords of ${dictionary}"
        VERBATIM)
      list(APPEND inputs ${dictionary}.dic)
      if(only_common)
        list(APPEND common_lists ${made})
      else()
        list(APPEND lists ${made})
      endif()
    else()
      list(APPEND inputs ${list})
      list(APPEND lists ${list})
    endif()
  endforeach()
  set(knowledge "")
  set(missing "")
  set(common_files "")
  foreach(kind common core)
    string(REPLACE "," ";" sources "${${kind}_sources}")
    foreach(source IN LISTS sources)
      if(source MATCHES "^(text|messages|help):")
        talmero_lexicon_text(${language} ${source} text missing)
      elseif(NOT source STREQUAL "-")
        set(text ${source})
        list(APPEND inputs ${source})
      else()
        continue()
      endif()
      list(APPEND knowledge --${kind}=${text})
      if(kind STREQUAL "common")
        list(APPEND common_files ${text})
      endif()
    endforeach()
  endforeach()
  if(NOT name_sources STREQUAL "-")
    string(REPLACE "," ";" name_sources "${name_sources}")
    set(name_locale "")
    set(name_lists "")
    foreach(source IN LISTS name_sources)
      if(source MATCHES "^places:([^:]*):(.*)$")
        set(name_locale ${CMAKE_MATCH_1},${CMAKE_MATCH_2})
      else()
        list(APPEND name_lists ${source})
        list(APPEND inputs ${source})
      endif()
    endforeach()
    set(names ${sources_dir}/${language}-names.txt)
    add_custom_command(OUTPUT ${names}
      COMMAND ${prepare} names ${name_locale} ${names} ${name_lists}
      DEPENDS ${prepare} ${name_lists}
      COMMENT "Listing the names that no ${language} word is"
      VERBATIM)
    list(APPEND knowledge --names=${names})
  endif()
  if(accepting)
    set(made ${sources_dir}/${language}-accepted.txt)
    add_custom_command(OUTPUT ${made}
      COMMAND ${prepare} accepted ${accepting} ${made} ${common_files}
      DEPENDS ${prepare} ${accepting}.dic ${common_files}
      COMMENT "Listing the words of the common ${language} sources that ${accepting} accepts"
      VERBATIM)
    list(APPEND common_lists ${made})
  endif()
  if(NOT stems_dictionary STREQUAL "-")
    list(APPEND inputs ${stems_dictionary}.dic)
    set(stems ${sources_dir}/${language}-stems.txt)
    add_custom_command(OUTPUT ${stems}
      COMMAND ${prepare} stems ${stems_dictionary} ${stems} ${lists} ${common_lists}
      DEPENDS ${prepare} ${lists} ${common_lists} ${stems_dictionary}.dic
      COMMENT "Finding the base forms of the ${language} words"
      VERBATIM)
    list(APPEND knowledge --stems=${stems})
  endif()
  if(NOT analyser STREQUAL "-")
    list(APPEND inputs ${analyser})
    set(readings ${sources_dir}/${language}-analyses.txt)
    add_custom_command(OUTPUT ${readings}
      COMMAND ${prepare} analyses ${analyser} ${readings} ${lists} ${common_lists}
      DEPENDS ${prepare} ${lists} ${common_lists} ${analyser}
      COMMENT "Reading the ${language} words with ${analyser}"
      VERBATIM)
    list(APPEND knowledge --analyses=${readings})
  endif()
  foreach(input IN LISTS inputs)
    if(NOT EXISTS ${input})
      set(missing ${input})
    endif()
  endforeach()
  if(missing)
    message(WARNING "${missing} is missing (Debian packages ${packages}): ${lexicon_name} is not built")
    continue()
  endif()
  foreach(common_list IN LISTS common_lists)
    list(APPEND knowledge --only-common=${common_list})
  endforeach()
  set(made_file ${lists_dir}/${lexicon_name})
  set(explanation ${sources_dir}/${language}-explain.txt)
  set(knowledge_files ${knowledge})
  list(TRANSFORM knowledge_files REPLACE "^--[a-z-]+=" "")
  # --truncate: a list over the game's limit loses its rarest words rather than fail the build;
  # the explanation of every word's class is kept for the report.
  add_custom_command(OUTPUT ${made_file} ${explanation}
    COMMAND talmero-lexicon --language=${language} --truncate
            --explain=${explanation} ${knowledge} ${lists} ${made_file}
    DEPENDS ${builder_sources} ${lists} ${knowledge_files}
    COMMENT "Building the lexicon ${lexicon_name}"
    VERBATIM)
  set(lexicon_file ${TALMERO_GAME_DIR}/${lexicon_name})
  add_custom_command(OUTPUT ${lexicon_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${made_file} ${lexicon_file}
    DEPENDS ${made_file}
    VERBATIM)
  list(APPEND lexicon_files ${lexicon_file})
endforeach()
add_custom_target(talmero_lexicons ALL DEPENDS ${lexicon_files})
add_dependencies(talmero_lexicons talmero-lexicon)

# The quality report: each built lexicon against the common words of its language's running text.
add_library(talmero_lexicon_report STATIC tools/lexicon_report/lexicon_report.cpp)
target_include_directories(talmero_lexicon_report PUBLIC tools/lexicon_report)
target_link_libraries(talmero_lexicon_report PUBLIC talmero_lexicon_builder)
add_executable(talmero-lexicon-report tools/lexicon_report/lexicon_report_main.cpp)
target_link_libraries(talmero-lexicon-report PRIVATE talmero_lexicon_report)
find_program(ASPELL aspell)
find_program(MSGUNFMT msgunfmt)
find_program(LT_PROC lt-proc)
# Made only when asked for (scripts/test.sh asks in its plain build): playing needs no report, and
# the sanitizer builds test the same lists.
option(TALMERO_LEXICON_REPORT "Measure the shipped word lists against running text" OFF)
if(lexicon_files AND ASPELL AND MSGUNFMT AND LT_PROC AND TALMERO_LEXICON_REPORT)
  set(report ${CMAKE_BINARY_DIR}/lexicon-report.md)
  add_custom_command(OUTPUT ${report}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon_report/report.sh
            $<TARGET_FILE:talmero-lexicon-report> $<TARGET_FILE:talmero-lexicon> ${TALMERO_GAME_DIR}
            ${CMAKE_BINARY_DIR}/lexicon-reference ${report} ${sources_dir}
    DEPENDS talmero-lexicon-report ${lexicon_files}
            ${CMAKE_CURRENT_SOURCE_DIR}/tools/lexicon_report/report.sh ${package_text}
    COMMENT "Measuring the lexicons against running text"
    VERBATIM)
  add_custom_target(talmero_lexicon_report_table ALL DEPENDS ${report})
  # After the lists are made: their own steps must not run a second time beside them.
  add_dependencies(talmero_lexicon_report_table talmero_lexicons)
else()
  message(STATUS "No lexicon report in this build (it needs -DTALMERO_LEXICON_REPORT=ON, aspell, msgunfmt and lt-proc)")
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
