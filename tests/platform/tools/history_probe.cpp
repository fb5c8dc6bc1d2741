// Appends one game's line to the history of the current directory: the program that the history's
// crash test kills at each file call of the append. With --line it only prints that line.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/history_file.h"
#include "rules/history.h"
#include "support/history_example.h"

int main(int argc, char** argv) {
  const std::string line = FormatHistoryLine(ExampleDailyEntry());
  if (argc > 1 && std::strcmp(argv[1], "--line") == 0) return std::fputs(line.c_str(), stdout) < 0;
  ::access("TALMERO.append-begins", F_OK);  // marks the start of the append in a trace
  std::string reason;
  if (AppendLineToFile("TALMERO.HIS", line, reason)) return 0;
  std::fprintf(stderr, "history_probe: %s\n", reason.c_str());
  return 1;
}
