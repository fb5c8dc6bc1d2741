// The text screen, which is standard output, and the standard error device. What they show is
// never taken by a terminal for a command: a file name's control bytes are written as escapes.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dos.h"
#include "rules/quoted_text.h"

void ClrScr() {
  if (::isatty(STDOUT_FILENO)) {
    std::fputs("\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
  }
}

void WriteLn(std::string_view line) {
  const std::string shown = Escaped(line);
  std::fwrite(shown.data(), 1, shown.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void WriteErrorLine(std::string_view line) {
  std::fflush(stdout);
  const std::string shown = Escaped(line);
  std::fwrite(shown.data(), 1, shown.size(), stderr);
  std::fputc('\n', stderr);
}
