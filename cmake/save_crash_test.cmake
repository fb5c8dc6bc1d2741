# The crash test of the Hall of Fame save: a small program that saves once, killed by strace at
# each file call of the save, on the normal path and on the in-place path.
if(NOT TALMERO_TESTS)
  return()
endif()
talmero_crash_test(halloffame_save_crash SCRIPT tests/halloffame/save_crash.sh
  PROBE hall_save_probe SOURCE tests/halloffame/tools/save_probe.cpp LIBRARY talmero_game
  VARIABLE SAVE_PROBE LABEL halloffame TIMEOUT 300)
