# The crash test of the history's append: a small program that appends one line, killed by strace
# at each file call of the append.
if(NOT TALMERO_TESTS)
  return()
endif()
talmero_crash_test(history_append_crash SCRIPT tests/platform/history_crash.sh
  PROBE history_append_probe SOURCE tests/platform/tools/history_probe.cpp
  LIBRARY talmero_platform VARIABLE HISTORY_PROBE LABEL platform TIMEOUT 120)
