// The machine a run happens on: its options, and running a program on it with one of the back ends.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/dos.h"

enum class Adapter { Vga, Svga, Mcga, Vga4, Ega, None };

struct MachineOptions {
  Adapter display = Adapter::Vga;
  bool mouse = true;
  bool mute = false;
  int scale = 0;  // 0: the largest whole number that fits the desktop
  bool fullscreen = false;
  std::optional<uint32_t> seed;
  std::optional<DateTime> clock;
  std::string drive;  // empty: the root of the file system that holds the program
  bool headless = false;
  std::string scriptPath;  // the script of a headless run
  std::string scriptText;  // in-process runs may give the script itself instead of a file
  std::string speakerLogPath;
  bool showMissed = false;  // an addition: the board's words missed, after each game
  std::string recordPath;   // an addition: each game written there as it is played
  std::string replayPath;   // an addition: recorded games played back
  bool swipe = false;       // an addition: a held button slid over the board picks cells
  bool typeWords = false;   // an addition: typed letters build the word on the board
  bool daily = false;       // an addition: the board of the day, one game
  bool stats = false;       // an addition: the history's summary printed instead of a run
  std::string serverUrl;    // an addition: the score server a daily game is sent to
  bool timeBar = true;      // an addition: the bar of the time left beside the picture
  std::string describeLogPath;  // for tests: what a reader of the page is told, line by line
  std::string programPath;  // empty: the running executable
  // Where the run's files are read and written (empty: the current directory), the installation's
  // data that fills in the driver and font files it lacks (empty: none), and whether the shipped
  // word lists count as its own too (the player's directory).
  std::string gameDir;
  std::string dataDir;
  bool shippedLexicons = false;
  int64_t heapLimit = -1;   // bytes the heap can give; negative: as much as the host has
};

// Parses the command line. Returns 0 to run, 1 when --help or --version was printed (exit 0),
// 2 on an error, with message naming the option (exit 2), 3 when the standard output did not take
// the --help or --version text, with message saying so (exit 1).
int ParseCommandLine(int argc, char** argv, MachineOptions& options, std::string& message);

class Backend;
struct Machine;  // the state of one machine: platform/machine_state.h
// Makes the back end that runs that machine, or nullptr (having said why) when it cannot.
using BackendFactory = std::unique_ptr<Backend> (*)(Machine&);
using ProgramEntry = std::function<void()>;

// Runs a program on a machine of its own, made for the run: headless when options.headless, else
// in the window that windowFactory makes. Returns the exit code: 0 when the program returns, Halt's
// code otherwise; the timer is given back and the graphics closed on every way out. Runs on
// several threads at once are machines of their own.
int RunMachine(const MachineOptions& options, const ProgramEntry& program,
               BackendFactory windowFactory = nullptr);

// What the run and main() do when the host has no more memory to give (a std::bad_alloc): the
// run-time error 203 said on standard error; its exit code.
int SayMemoryRanOut();

// For tests: a headless run with the script given as text.
int RunHeadless(const std::string& script, const ProgramEntry& program,
                MachineOptions options = {});

// Ticks delivered so far in the running machine (the first tick is 1).
uint64_t TicksDelivered();
// Ticks counted by the machine's own timer handler (the time of day): only those that reached it
// through the timer vector.
uint64_t TimeOfDayTicks();

// For main(), before the command line is read: SIGHUP, SIGINT and SIGTERM end the run at its next
// poll or broken-off wait (before the run: at once), with exit code 129 / 130 / 143. A closed pipe
// is a write error of the output, not the end of the program.
void InstallStopSignals();
