// The talmero program: the machine's command line and game directory, then the game on the window
// (or headless) machine.
#include <cstdio>
#include <new>
#include <string>

#include "platform/game_directory.h"
#include "platform/history_file.h"
#include "platform/machine.h"
#include "platform/window/window_backend.h"
#include "shell/program.h"

namespace {

int Play(int argc, char** argv) {
  InstallStopSignals();  // a script read from a pipe is waited for already while the line is read
  MachineOptions options;
  std::string message;
  switch (ParseCommandLine(argc, argv, options, message)) {
    case 1:
      return 0;
    case 2:
      std::fprintf(stderr, "talmero: %s\n", message.c_str());
      return 2;
    case 3:
      std::fprintf(stderr, "talmero: %s\n", message.c_str());
      return 1;
    default:
      break;
  }
  // --stats reads the history of the game directory and needs no window.
  const bool window = !options.stats && !options.headless;
  if (window && !HoldWindowDisplay(message)) {
    std::fprintf(stderr, "talmero: %s\n", message.c_str());
    return 1;
  }
  if (!ChooseGameDirectory(options, message)) {
    std::fprintf(stderr, "talmero: %s\n", message.c_str());
    return 1;
  }
  if (options.stats) return PrintHistoryStats(options);
  const int exitCode = RunMachine(options, TalmeroMain, CreateWindowBackend);
  if (window) ReleaseWindowDisplay();
  return exitCode;
}

}  // namespace

// Memory that runs out before the run or in it ends the program with the run-time error 203.
int main(int argc, char** argv) {
  try {
    return Play(argc, argv);
  } catch (const std::bad_alloc&) {
    return SayMemoryRanOut();
  }
}
