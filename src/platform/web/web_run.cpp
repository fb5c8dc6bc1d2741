// The run of a program on the page: the page's options as the machine's command line, then the
// program on the page's machine; the end of the run is shown on the page.
#include "platform/web/web_run.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/history_file.h"
#include "platform/web/web_backend.h"

namespace {

// The game directory in the page's file system, as a portable installation: the driver and font
// files built in, the word lists' first bytes and the kept files put there before the program
// starts. It is the program's drive too, and the current directory: there is nothing to search for
// (no installation, no player's directory), and a page without word lists hears it from the game.
constexpr char GameDirectory[] = "/game";
constexpr char Drive[] = "/game/";
constexpr char ProgramFile[] = "/game/TALMERO.EXE";

EM_JS(void, talmero_run_ended, (int exitCode, const char* message), {
  TalmeroPage.runEnded(exitCode, UTF8ToString(message));
});

}  // namespace

// Written out for the page's tests: the speaker log is a file like any other.
extern "C" EMSCRIPTEN_KEEPALIVE void talmero_flush_files() { std::fflush(nullptr); }

int RunOnPage(int argc, char** argv, const ProgramEntry& program) {
  MachineOptions options;
  std::string message;
  int exitCode = 0;
  switch (ParseCommandLine(argc, argv, options, message)) {
    case 1:
      break;
    case 2:
      exitCode = 2;
      break;
    case 3:
      exitCode = 1;
      break;
    default:
      if (options.headless) {
        exitCode = 2;
        message = "a page has no headless runs";
      } else if (!options.serverUrl.empty()) {
        exitCode = 2;  // the page's panel sends a daily game to the server the page came from
        message = "The option \"server\" belongs to the desktop program, not to the page.";
      } else {
        options.drive = Drive;
        options.programPath = ProgramFile;
        if (::chdir(GameDirectory) != 0) {
          exitCode = 1;
          message = "no game directory";
        } else if (options.stats) {
          exitCode = PrintHistoryStats(options);
        } else {
          exitCode = RunMachine(options, program, CreateWebBackend);
        }
      }
  }
  std::fflush(nullptr);
  talmero_run_ended(exitCode, message.c_str());
  return exitCode;
}
