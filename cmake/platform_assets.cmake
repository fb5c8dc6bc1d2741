# The graphics library's assets: driver files, the 8 x 8 font table and the triplex font file.
# Also run as a script (cmake -DDRIVER=NAME -DOUTPUT=FILE -P platform_assets.cmake) to write one
# driver file.

set(TALMERO_DRIVER_MAGIC "Talmero BGI driver 1")

if(CMAKE_SCRIPT_MODE_FILE)
  file(WRITE "${OUTPUT}" "${TALMERO_DRIVER_MAGIC}\n${DRIVER}\n")
  return()
endif()

get_filename_component(talmero_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

# Driver files, one per driver the library loads, in the game directory.
set(TALMERO_DRIVERS EGAVGA VESA16 CGA VGA4)
set(driver_files "")
foreach(driver IN LISTS TALMERO_DRIVERS)
  set(driver_file ${TALMERO_GAME_DIR}/${driver}.BGI)
  add_custom_command(OUTPUT ${driver_file}
    COMMAND ${CMAKE_COMMAND} -DDRIVER=${driver} -DOUTPUT=${driver_file}
            -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Writing graphics driver ${driver}.BGI")
  list(APPEND driver_files ${driver_file})
endforeach()

# The 8 x 8 DefaultFont, from the console font of code page 437 machines.
find_package(ZLIB REQUIRED)
set(TALMERO_CONSOLE_FONT /usr/share/consolefonts/Uni2-VGA8.psf.gz CACHE FILEPATH
    "PSF1 console font (8 x 8, with a Unicode table) for the DefaultFont")
add_executable(make_default_font ${talmero_root}/tools/make_default_font.cpp
  ${talmero_root}/src/rules/cp437.cpp)
target_include_directories(make_default_font PRIVATE ${talmero_root}/src)
target_link_libraries(make_default_font PRIVATE ZLIB::ZLIB)
set(default_font_source ${CMAKE_BINARY_DIR}/generated/default_font.cpp)
add_custom_command(OUTPUT ${default_font_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND make_default_font ${TALMERO_CONSOLE_FONT} ${default_font_source}
  DEPENDS make_default_font ${TALMERO_CONSOLE_FONT}
  COMMENT "Generating the 8 x 8 default font")
target_sources(talmero_platform PRIVATE ${default_font_source})

# The stroked TriplexFont, TRIP.CHR, from the Hershey Roman triplex font.
set(TALMERO_HERSHEY_TRIPLEX /usr/share/hershey-fonts/rowmant.jhf CACHE FILEPATH
    "Hershey Roman triplex font (jhf) for the TriplexFont")
add_executable(make_triplex ${talmero_root}/tools/make_triplex.cpp)
set(triplex_files ${TALMERO_GAME_DIR}/TRIP.CHR)
add_custom_command(OUTPUT ${triplex_files}
  COMMAND make_triplex ${TALMERO_HERSHEY_TRIPLEX} ${triplex_files}
  DEPENDS make_triplex ${TALMERO_HERSHEY_TRIPLEX}
  COMMENT "Converting the triplex font to TRIP.CHR")

add_custom_target(platform_assets ALL DEPENDS ${driver_files} ${triplex_files})
add_dependencies(talmero_platform platform_assets)
