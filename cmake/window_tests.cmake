# The window back end's tools and tests: the tick-rate and footprint benches, the window's unit and race tests,
# and the scripted runs of the real window under Xvfb.
add_executable(tick_rate bench/tick_rate.cpp)
target_link_libraries(tick_rate PRIVATE talmero_game talmero_window)
# The bare SDL2 window that bench/footprint.sh measures the game against.
add_executable(bare_window bench/bare_window.cpp)
target_link_libraries(bare_window PRIVATE PkgConfig::SDL2)
# The time from a program's start to its first frame on an X display, for bench/footprint.sh.
pkg_check_modules(XDAMAGE IMPORTED_TARGET xdamage x11)
if(XDAMAGE_FOUND)
  add_executable(first_frame bench/first_frame.cpp)
  target_link_libraries(first_frame PRIVATE PkgConfig::XDAMAGE)
endif()

if(NOT TALMERO_TESTS)
  return()
endif()
# The race of the tick thread with the main line, and the speaker runs where the tick wakes the
# sound device and the main line, also run under ThreadSanitizer (label tick); so are two
# headless machines side by side (label threads), which need no window and run under
# AddressSanitizer too.
file(GLOB window_tests CONFIGURE_DEPENDS tests/window/*.cpp)
talmero_test_program(test_window LABEL window SOURCES ${window_tests}
  LIBRARIES talmero_game talmero_window FILTER "-TickRace.*:SpeakerRun.*:TwoMachines.*")
add_test(NAME window_tick_race COMMAND test_window --gtest_filter=TickRace.*)
add_test(NAME window_speaker_run COMMAND test_window --gtest_filter=SpeakerRun.*)
set_tests_properties(window_tick_race window_speaker_run PROPERTIES LABELS "window;tick" TIMEOUT 60)
add_test(NAME machines_side_by_side COMMAND test_window --gtest_filter=TwoMachines.*)
set_tests_properties(machines_side_by_side PROPERTIES LABELS threads TIMEOUT 60)

# Small programs the window scripts use: a pixel checker, a key and mouse probe, and the close
# button of a window manager (Xvfb has none).
add_executable(window_pixel_check tests/window/tools/pixel_check.cpp)
pkg_check_modules(X11 IMPORTED_TARGET x11)
if(X11_FOUND)
  add_executable(window_close tests/window/tools/close_window.cpp)
  target_link_libraries(window_close PRIVATE PkgConfig::X11)
endif()
add_executable(window_input_probe tests/window/tools/input_probe.cpp)
target_link_libraries(window_input_probe PRIVATE talmero_game talmero_window)

find_program(XVFB_RUN xvfb-run)
set(window_script_env "XVFB_RUN=${XVFB_RUN}" "PIXEL_CHECK=$<TARGET_FILE:window_pixel_check>"
  "INPUT_PROBE=$<TARGET_FILE:window_input_probe>" "GAME_DIR=${TALMERO_GAME_DIR}")
if(X11_FOUND)
  list(APPEND window_script_env "WINDOW_CLOSE=$<TARGET_FILE:window_close>")
endif()
file(GLOB window_scripts CONFIGURE_DEPENDS tests/window/*.sh)
foreach(script ${window_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME window_${name} COMMAND bash ${script})
  set_tests_properties(window_${name} PROPERTIES LABELS window SKIP_RETURN_CODE 77 TIMEOUT 120
    ENVIRONMENT "${window_script_env}")
endforeach()
