// The run of a program on a machine of its own: the machine made from the options, the back end,
// the speaker log, the ways out of the run with their exit codes, and the polls between.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <thread>

#include "platform/dos.h"
#include "platform/headless.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"
#include "rules/quoted_text.h"

namespace {

constexpr int BadCommandLine = 2;
constexpr int CannotStart = 1;
constexpr int CannotGoOn = 1;
constexpr int ScriptUsedUp = 3;
constexpr int UncaughtFailure = 217;  // the run-time error of an exception nobody handled
constexpr int OutOfMemory = 203;      // the run-time error of an exhausted heap

void ReportSpeakerLogFailure(Machine& machine, int error) {
  machine.speakerLogReported = true;
  std::fprintf(stderr, "talmero: --speaker-log: cannot write %s: %s\n",
               Quoted(machine.options.speakerLogPath).c_str(), std::strerror(error));
}

// The log is the record of the whole run: a run that lost a line of it does not go on.
void HaltOnSpeakerLogFailure(Machine& machine) {
  int error = SpeakerLogWriteError(machine);
  if (error == 0 || machine.speakerLogReported) return;
  ReportSpeakerLogFailure(machine, error);
  Halt(CannotGoOn);
}

// The exit code once the log is closed: a run whose log could not be written does not end as a
// success (0) or as a script used up (3), which would say that the log is whole.
int CloseSpeakerLog(Machine& machine, std::FILE* log, int exitCode) {
  if (log == nullptr) return exitCode;
  int error = SpeakerLogWriteError(machine);
  if (std::fclose(log) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == EINTR && StopAsked()) return exitCode;  // the stop broke off a write that waited
  if (error != 0 && !machine.speakerLogReported) ReportSpeakerLogFailure(machine, error);
  bool lost = error != 0 || machine.speakerLogReported;
  return lost && (exitCode == 0 || exitCode == ScriptUsedUp) ? CannotGoOn : exitCode;
}

// The log may be a pipe: its open waits for a reader, and a stop signal ends that wait.
std::FILE* OpenSpeakerLog(const std::string& path) {
  int fd = OpenHostFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  std::FILE* log = fd < 0 ? nullptr : ::fdopen(fd, "w");
  if (log == nullptr && fd >= 0) ::close(fd);
  return log;
}

// The script of a headless run: the options' text, checked whole first as it is there already, or
// the script file (a plain one was checked with the command line), read as it is played.
std::unique_ptr<ScriptReader> OpenScript(const MachineOptions& options, std::string& error) {
  if (!options.scriptText.empty() || options.scriptPath.empty()) {
    ScriptReader whole(ScriptTextInput(options.scriptText));
    if (!CheckScript(whole, error)) return nullptr;
    return std::make_unique<ScriptReader>(ScriptTextInput(options.scriptText));
  }
  std::unique_ptr<ScriptInput> file = OpenScriptFile(options.scriptPath, error);
  return file ? std::make_unique<ScriptReader>(std::move(file)) : nullptr;
}

std::string StartDirectory() {
  std::error_code failed;
  std::filesystem::path here = std::filesystem::current_path(failed);
  return failed ? std::string() : here.string();
}

void SetSpeakerLog(Machine& machine, std::FILE* log) {
  std::lock_guard hold(machine.timer.tickLock);
  machine.timer.speakerLog = log;
}

int RunProgram(Backend& backend, const ProgramEntry& program) {
  try {
    backend.StartTicks();
    program();
    return 0;
  } catch (const MachineHalt& halt) {
    return halt.exitCode;
  } catch (const std::bad_alloc&) {
    return SayMemoryRanOut();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Runtime error %d: %s\n", UncaughtFailure, failure.what());
  } catch (...) {
    std::fprintf(stderr, "Runtime error %d\n", UncaughtFailure);
  }
  return UncaughtFailure;
}

// Every way out: the timer given back first, then the graphics closed.
void EndRun(Machine& machine) {
  GiveTimerBack(machine);
  ReleaseFileLocks(machine);
  CloseOpenFiles(machine);
  machine.backend->StopTicks();
  CloseScreen(machine);
  SetSpeakerLog(machine, nullptr);
  std::fflush(stdout);
}

}  // namespace

// Without a byte more of memory: standard error is unbuffered.
int SayMemoryRanOut() {
  std::fputs("Runtime error 203: out of memory\n", stderr);
  return OutOfMemory;
}

void MachinePoll(PollKind kind) {
  Machine& machine = CurrentMachine();
  HaltOnStopSignal();
  HaltOnSpeakerLogFailure(machine);
  if (machine.backend) machine.backend->Poll(kind);
  HaltOnStopSignal();
}

void AbandonRun(Machine* machine, int exitCode) {
  std::fputs("talmero: the display does not answer: the game ends without it\n", stderr);
  if (machine != nullptr) {
    // A tick or a main line stuck while it holds the timer leaves the log to the process's end.
    TimerState& timer = machine->timer;
    std::unique_lock hold(timer.tickLock, std::defer_lock);
    for (int tries = 0; tries < 100 && !hold.try_lock(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (hold.owns_lock()) {
      timer.vector = MachineTimerHandler(*machine);
      if (timer.speakerLog != nullptr) std::fclose(timer.speakerLog);
      timer.speakerLog = nullptr;
    }
  }
  // The main line may be stuck in a write of its own to standard output.
  if (::ftrylockfile(stdout) == 0) {
    std::fflush(stdout);
    ::funlockfile(stdout);
  }
  std::_Exit(exitCode);
}

void Halt(int exitCode) {
  const Machine* machine = CurrentMachineIfAny();
  if (machine == nullptr || !machine->running) {
    std::fflush(stdout);
    std::exit(exitCode);
  }
  throw MachineHalt{exitCode};
}

int RunProgramOn(Machine& machine, const ProgramEntry& program) {
  MachineScope scope(machine);
  machine.running = true;
  const int exitCode = RunProgram(*machine.backend, program);
  EndRun(machine);
  machine.running = false;
  return exitCode;
}

int RunMachine(const MachineOptions& options, const ProgramEntry& program, BackendFactory windowFactory) {
  std::unique_ptr<ScriptReader> script;
  std::string error;
  if (options.headless && !(script = OpenScript(options, error))) {
    std::fprintf(stderr, "talmero: %s\n", error.c_str());
    return BadCommandLine;
  }
  Machine machine(options);
  if (options.headless) {
    machine.backend = CreateHeadlessBackend(machine, std::move(*script), StartDirectory());
  } else if (windowFactory != nullptr) {
    machine.backend = windowFactory(machine);  // says itself why it cannot open
  } else {
    std::fputs("talmero: the window could not be opened\n", stderr);
  }
  // A run that cannot start writes nothing: the speaker log is made once the back end is there.
  std::FILE* speakerLog = nullptr;
  if (machine.backend && !options.speakerLogPath.empty()) {
    speakerLog = OpenSpeakerLog(options.speakerLogPath);
    if (speakerLog == nullptr) {
      std::fprintf(stderr, "talmero: --speaker-log: cannot write %s: %s\n",
                   Quoted(options.speakerLogPath).c_str(), std::strerror(errno));
      return BadCommandLine;
    }
  }
  int exitCode = CannotStart;
  if (machine.backend) {
    SetSpeakerLog(machine, speakerLog);
    exitCode = RunProgramOn(machine, program);
  }
  // The log is closed before the back end goes, whose window may wait on a display that hangs.
  exitCode = CloseSpeakerLog(machine, speakerLog, exitCode);
  machine.backend.reset();
  ClearStopSignal();
  return exitCode;
}

int RunHeadless(const std::string& script, const ProgramEntry& program, MachineOptions options) {
  options.headless = true;
  options.scriptText = script;
  return RunMachine(options, program);
}
