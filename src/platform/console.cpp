// The text screen, which is standard output.
#include <unistd.h>

#include <cstdio>

#include "platform/dos.h"

void ClrScr() {
  if (::isatty(STDOUT_FILENO)) {
    std::fputs("\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
  }
}

void WriteLn(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
