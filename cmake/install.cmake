# The installation (Debian's games layout), the desktop files, the icon drawn from the game's own
# tile, the manual pages, the credits, and the Debian package made by CPack.
include(GNUInstallDirs)

set(TALMERO_INSTALL_GAMESDIR games CACHE STRING "Where the programs are installed, below the prefix")
set(TALMERO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/talmero CACHE STRING
    "Where the word lists, driver files and the font are installed, below the prefix")
set(TALMERO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/talmero)

# The program finds its data beside itself first, so that a moved installation keeps working.
file(RELATIVE_PATH talmero_data_from_program ${CMAKE_INSTALL_PREFIX}/${TALMERO_INSTALL_GAMESDIR}
     ${CMAKE_INSTALL_PREFIX}/${TALMERO_INSTALL_DATADIR})
set_property(SOURCE src/platform/game_directory.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TALMERO_DATA_FROM_PROGRAM="${talmero_data_from_program}"
  TALMERO_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${TALMERO_INSTALL_DATADIR}")

install(TARGETS talmero talmero-lexicon talmero-solve talmero-verify
  RUNTIME DESTINATION ${TALMERO_INSTALL_GAMESDIR})
install(FILES ${lexicon_files} ${driver_files} ${triplex_files} DESTINATION ${TALMERO_INSTALL_DATADIR})

# The icon: the board's letter tile drawn by the game's own code, at the hicolor sizes, and the
# window's icon table.
set(TALMERO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(window_icon_source ${CMAKE_BINARY_DIR}/generated/window_icon_pixels.cpp)
add_executable(make_icon tools/make_icon.cpp)
target_link_libraries(make_icon PRIVATE talmero_game PNG::PNG)
set(icon_files "")
foreach(size IN LISTS TALMERO_ICON_SIZES)
  list(APPEND icon_files ${icon_dir}/talmero-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files} ${window_icon_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir} ${CMAKE_BINARY_DIR}/generated
  COMMAND make_icon ${TALMERO_GAME_DIR} ${icon_dir} ${window_icon_source} ${TALMERO_ICON_SIZES}
  DEPENDS make_icon platform_assets
  COMMENT "Drawing the icon from the board's letter tile")
target_sources(talmero_window PRIVATE ${window_icon_source})
foreach(size IN LISTS TALMERO_ICON_SIZES)
  install(FILES ${icon_dir}/talmero-${size}.png RENAME talmero.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The screenshot of the software centres, made by a headless run in a game directory of its own.
set(shot_dir ${CMAKE_BINARY_DIR}/dist/shot)
set(screenshot ${CMAKE_BINARY_DIR}/dist/talmero-board.png)
add_custom_command(OUTPUT ${screenshot}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${shot_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${shot_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${TALMERO_GAME_DIR}/TALENG.LEX ${TALMERO_GAME_DIR}/EGAVGA.BGI
          ${TALMERO_GAME_DIR}/TRIP.CHR ${shot_dir}
  COMMAND talmero --headless --no-mouse --seed=7 --game-dir=${shot_dir}
          --script=${CMAKE_SOURCE_DIR}/dist/screenshot.script
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${shot_dir}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/dist
  DEPENDS talmero talmero_lexicons platform_assets ${CMAKE_SOURCE_DIR}/dist/screenshot.script
  COMMENT "Taking the screenshot of the metainfo with a headless run")

# Desktop entry, AppStream metainfo, manual pages, licence and credits.
set(TALMERO_SCREENSHOT_URL "https://talmero.example/screenshots/talmero-board.png" CACHE STRING
    "Where the metainfo's screenshot (build/dist/talmero-board.png) is published")
set(TALMERO_RELEASE_DATE 2026-12-24)
configure_file(dist/org.talmero.talmero.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/org.talmero.talmero.metainfo.xml @ONLY)
# The menu starts the game by its full path: the games folder is not on every user's PATH.
set(TALMERO_PROGRAM ${CMAKE_INSTALL_PREFIX}/${TALMERO_INSTALL_GAMESDIR}/talmero)
configure_file(dist/talmero.desktop.in ${CMAKE_BINARY_DIR}/dist/talmero.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/talmero.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/org.talmero.talmero.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Manual pages go in compressed, as Debian's policy asks.
find_program(TALMERO_GZIP gzip REQUIRED)
set(manual_pages "")
foreach(page talmero.6 talmero-lexicon.6 talmero-solve.6 talmero-verify.6)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/${page}.gz
    COMMAND ${TALMERO_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/dist/${page} > ${CMAKE_BINARY_DIR}/dist/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/dist/${page}
    COMMENT "Compressing the manual page ${page}")
  list(APPEND manual_pages ${CMAKE_BINARY_DIR}/dist/${page}.gz)
endforeach()
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
add_custom_target(talmero_desktop_files ALL DEPENDS ${icon_files} ${screenshot} ${manual_pages})
install(FILES LICENSE CREDITS.md README.md docs/RECORDS.md ${screenshot}
  DESTINATION ${TALMERO_INSTALL_DOCDIR})

include(cmake/package.cmake OPTIONAL)
