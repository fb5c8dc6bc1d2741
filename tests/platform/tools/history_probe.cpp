// Appends one game's line to the history of the current directory: the program that the history's
// crash test kills at each file call of the append. With --line it only prints that line.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/history_file.h"
#include "rules/history.h"

int main(int argc, char** argv) {
  HistoryEntry entry;
  entry.time = "2027-01-02T14:05:08Z";
  entry.language = "English";
  entry.wordList = "TALENG.LEX";
  entry.mode = 2;
  entry.daily = "2027-01-02";
  entry.score = 1240;
  entry.found = 38;
  entry.total = 212;
  entry.longest = "PLANTED";
  const std::string line = FormatHistoryLine(entry);
  if (argc > 1 && std::strcmp(argv[1], "--line") == 0) return std::fputs(line.c_str(), stdout) < 0;
  ::access("TALMERO.append-begins", F_OK);  // marks the start of the append in a trace
  std::string reason;
  if (AppendLineToFile("TALMERO.HIS", line, reason)) return 0;
  std::fprintf(stderr, "history_probe: %s\n", reason.c_str());
  return 1;
}
