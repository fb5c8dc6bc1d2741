# The page build (emcmake cmake): the game for the browser in build-web/site/, with its page, its
# word lists served beside it and their manifest. Also run as a script
# (cmake -DLEXICON_DIR=DIR -DOUTPUT=FILE -P web.cmake) to write the word lists' manifest.

# Bytes of each word list the page holds from the start: the language menu reads the first line.
set(TALMERO_WEB_HEAD_BYTES 64)

if(CMAKE_SCRIPT_MODE_FILE)
  set(json "[")
  set(separator "")
  file(GLOB lexicons ${LEXICON_DIR}/TAL*.LEX)
  foreach(lexicon IN LISTS lexicons)
    get_filename_component(name ${lexicon} NAME)
    file(SIZE ${lexicon} size)
    file(READ ${lexicon} head LIMIT ${TALMERO_WEB_HEAD_BYTES} HEX)
    string(APPEND json "${separator}\n {\"file\": \"${name}\", \"size\": ${size}, \"head\": \"${head}\"}")
    set(separator ",")
  endforeach()
  file(WRITE ${OUTPUT} "${json}\n]\n")
  return()
endif()

# The driver files, the fonts and the word lists come from a desktop build: its tools make them.
set(TALMERO_ASSETS_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH
    "A desktop build directory whose game directory and generated sources the page uses")
set(assets_game ${TALMERO_ASSETS_BUILD}/game)
set(default_font_source ${TALMERO_ASSETS_BUILD}/generated/default_font.cpp)
if(NOT EXISTS ${default_font_source} OR NOT EXISTS ${assets_game}/EGAVGA.BGI)
  message(FATAL_ERROR "The page needs a desktop build's assets in ${TALMERO_ASSETS_BUILD} "
                      "(cmake --build build --target talmero_lexicons talmero_platform)")
endif()

set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site}/words)

# The machine layer without its PNG screenshots, with the page back end and the window's pure
# pieces (the tick deadlines, the pointer tracking).
file(GLOB web_backend_sources CONFIGURE_DEPENDS src/platform/web/*.cpp)
set(web_platform_sources ${TALMERO_PLATFORM_SOURCES} ${web_backend_sources})
list(FILTER web_platform_sources EXCLUDE REGEX "/(screenshot|http_client|score_client)\\.cpp$")
set(web_game_sources ${TALMERO_GAME_SOURCES} ${TALMERO_RULES_SOURCES})
set(web_compile_options -fexceptions)
add_executable(talmero src/main/talmero_web_main.cpp
  ${web_platform_sources} ${web_game_sources} ${default_font_source}
  src/platform/window/picture_layout.cpp src/platform/window/tick_source.cpp)
target_include_directories(talmero PRIVATE src)
target_compile_options(talmero PRIVATE ${web_compile_options})

# The page's side of the machine: the picture's fit and the time bar, the reader's text region,
# the glue that uses them, the player's history beside the game and the score server's panel.
set(page_scripts ${CMAKE_SOURCE_DIR}/src/platform/web/page_layout.js
  ${CMAKE_SOURCE_DIR}/src/platform/web/page_reader.js ${CMAKE_SOURCE_DIR}/src/platform/web/web_glue.js
  ${CMAKE_SOURCE_DIR}/src/platform/web/page_history.js
  ${CMAKE_SOURCE_DIR}/src/platform/web/page_server.js)
set(pre_js "")
foreach(script IN LISTS page_scripts)
  list(APPEND pre_js "SHELL:--pre-js ${script}")
endforeach()
set(shipped_files "")
foreach(file EGAVGA.BGI VESA16.BGI CGA.BGI VGA4.BGI TRIP.CHR)
  list(APPEND shipped_files "SHELL:--embed-file ${assets_game}/${file}@/game/${file}")
endforeach()
target_link_options(talmero PRIVATE ${web_compile_options}
  -sASYNCIFY -sASYNCIFY_IMPORTS=talmero_wait -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=16MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=_main,_talmero_flush_files,_talmero_tick,_talmero_history_summary,_talmero_history_line_holds,_malloc,_free
  ${pre_js} ${shipped_files})
set_target_properties(talmero PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} LINK_DEPENDS "${page_scripts}")

# The page, and the word lists beside it with the manifest of their first bytes.
file(GLOB lexicons ${assets_game}/TAL*.LEX)
set(manifest ${site}/words/index.json)
add_custom_command(OUTPUT ${manifest}
  COMMAND ${CMAKE_COMMAND} -DLEXICON_DIR=${assets_game} -DOUTPUT=${manifest} -P ${CMAKE_CURRENT_LIST_FILE}
  DEPENDS ${lexicons} ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Writing the word lists' manifest")
set(site_files ${manifest} ${site}/index.html)
add_custom_command(OUTPUT ${site}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html ${site}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/page/index.html)
foreach(lexicon IN LISTS lexicons)
  get_filename_component(name ${lexicon} NAME)
  add_custom_command(OUTPUT ${site}/words/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${lexicon} ${site}/words/${name}
    DEPENDS ${lexicon})
  list(APPEND site_files ${site}/words/${name})
endforeach()

# Each file also compressed beside itself, for servers that send it so (scripts/web_server.py).
set(compressed "")
foreach(file IN LISTS site_files ITEMS ${site}/talmero.js ${site}/talmero.wasm)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -k -f ${file}
    DEPENDS ${file} talmero)
  list(APPEND compressed ${file}.gz)
endforeach()
add_custom_target(talmero_site ALL DEPENDS ${site_files} ${compressed})
