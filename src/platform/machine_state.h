// The machine's state in one instance: everything a run changes on its machine (the screen and the
// graphics library, the timer with its vector and the speaker, the keyboard buffer, the mouse
// driver, the files' status, the heap, the random generator), with the run's options and its back
// end. A new run is a new Machine; the services reach the running one through CurrentMachine().
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/graph_state.h"
#include "platform/machine.h"
#include "platform/time_bar.h"
#include "rules/random_stream.h"

// The system timer and the PC speaker that its tick drives.
struct TimerState {
  // Held for the whole of a tick, and by the main line between DisableInterrupts and
  // EnableInterrupts: ticks never overlap and never fall into a held-off stretch.
  std::recursive_mutex tickLock;
  int holdOffDepth = 0;     // the main line's open DisableInterrupts; changed with the lock held
  InterruptHandler vector;  // set and read with the tick lock held
  std::atomic<uint64_t> timeOfDay{0};  // ticks that reached the machine's own handler
  std::atomic<uint64_t> delivered{0};
  std::atomic<bool> flagRaised{false};  // a PollFlag went up since the last tick was delivered
  std::atomic<unsigned> speakerHertz{0};
  // Only touched with the tick lock held.
  unsigned loggedHertz = 0;
  std::FILE* speakerLog = nullptr;  // the run's, or nullptr
  // The first write error of the speaker log (0: none), for the main line to report.
  std::atomic<int> speakerLogError{0};
  // The game's countdown that the back ends show beside the picture (WatchGameClock): the counter
  // and the tracker are only touched with the tick lock held; what the latest tick saw is for
  // any thread.
  const std::atomic<int32_t>* gameClock = nullptr;
  int32_t gameClockIdle = 0;
  TimeLeftTracker gameTime;
  std::atomic<uint64_t> timeLeft{0};  // PackTimeLeft
};

// The BIOS keyboard's type-ahead buffer, filled by the back end and read by the main line.
struct KeyboardState {
  static constexpr int BufferRoom = 15;
  struct BufferedKey {
    uint8_t character = 0;
    uint8_t scanCode = 0;
  };
  std::mutex bufferLock;
  BufferedKey buffer[BufferRoom];
  int bufferStart = 0;
  int bufferCount = 0;
  std::atomic<bool> breakPressed{false};
  // The scan code of an extended key whose 0 byte has been read already.
  bool scanCodePending = false;
  uint8_t pendingScanCode = 0;
};

struct MouseDriverState {
  bool loaded = false;
  std::atomic<int32_t> motionX{0};
  std::atomic<int32_t> motionY{0};
  std::atomic<uint16_t> buttons{0};
};

struct FileState {
  int16_t status = 0;         // what IOResult reports
  int64_t diskSpaceLeft = -1;  // negative: no limit
  // The host's words for the last failure, kept for messages until the next failure.
  std::string failureReason;
  // The lock a save holds (LockFile): its lock file's handle, or -1 for the host's own; given
  // back at the end of a run that ended in the middle of the save.
  bool lockHeld = false;
  int lockHandle = -1;
  // The program's open files: those still open when its run ends are closed then, as DOS closes
  // an ended program's files.
  std::vector<int> openHandles;
};

// The heap's blocks, counted against its limit; what is left at the end is freed with the machine.
struct HeapState {
  HeapState() = default;
  HeapState(const HeapState&) = delete;
  HeapState& operator=(const HeapState&) = delete;
  ~HeapState();
  int64_t limit = -1;  // negative: as much as the host has
  int64_t inUse = 0;
  std::unordered_map<void*, uint32_t> liveBlocks;
};

struct Machine {
  explicit Machine(const MachineOptions& options);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  MachineOptions options;
  std::unique_ptr<Backend> backend;  // the back end that runs the machine; none for a test's own
  bool running = false;              // a program runs on it: Halt ends that run
  bool speakerLogReported = false;   // its failure was said on standard error
  GraphState graph;
  GraphDrivers graphDrivers;
  TimerState timer;
  KeyboardState keyboard;
  MouseDriverState mouse;
  FileState files;
  HeapState heap;
  RandomStream random;
  // What the reader was told (Describe), for a test's run with options.describeLogPath.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> describeLog{nullptr, std::fclose};
};

// The machine whose services this thread calls: the run's main line, and the tick's thread for the
// length of a tick. Fails loudly when there is none (a service called outside any run).
Machine& CurrentMachine();
Machine* CurrentMachineIfAny();  // nullptr outside any run

// Makes machine the one this thread's services reach, for the scope's length.
class MachineScope {
 public:
  explicit MachineScope(Machine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* before_;
};

// Runs the program on the machine with the back end it holds, from its first tick to the timer
// given back, on this thread: the exit code, as RunMachine gives it.
int RunProgramOn(Machine& machine, const ProgramEntry& program);

// One poll of the machine: a stop asked for by the host (a signal) ends the run here.
void MachinePoll(PollKind kind);
bool StopAsked();  // a stop signal came and the run has not ended yet
int StopExitCode();  // the exit code of the stop asked for (128 + the signal), 0 when none
void ClearStopSignal();  // at the end of a run

// The end of a run whose main line does not answer a stop (the display it waits on hangs), from
// another thread: said on standard error, the timer's vector given back and the speaker log closed
// (when no tick holds them), the text screen's lines let out, and the process ended at once with
// exitCode. machine may be nullptr: nothing of a run to clean up.
[[noreturn]] void AbandonRun(Machine* machine, int exitCode);

// What Halt throws; RunProgramOn alone catches it. It is no std::exception, so that game code's
// catch (const std::exception&) never swallows the end of the run.
struct MachineHalt {
  int exitCode;
};

// The machine's own timer handler, which keeps the time of day as the BIOS handler does.
InterruptHandler MachineTimerHandler(Machine& machine);
// The timer given back at the end of a run: the vector to the machine's own handler, and every
// hold-off of the tick the main line still has open released.
void GiveTimerBack(Machine& machine);
// The errno of the first line the speaker log could not take in this run; 0 while all went out.
int SpeakerLogWriteError(const Machine& machine);
// The screen closed, as at CloseGraph.
void CloseScreen(Machine& machine);
// A lock that the run, ended in the middle of a save, still held, given back.
void ReleaseFileLocks(Machine& machine);
// The files a run ended in the middle of an operation (out of memory, a stop) left open, closed.
void CloseOpenFiles(Machine& machine);
