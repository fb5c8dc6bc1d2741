// The run of a program on the machine: the reset of every service, the back end, the ways out of
// the run with their exit codes, the host's stop signals, and the program's path and drive.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/headless.h"
#include "platform/machine_state.h"
#include "platform/screen.h"

namespace {

constexpr int BadCommandLine = 2;
constexpr int CannotStart = 1;
constexpr int UncaughtFailure = 217;  // the run-time error of an exception nobody handled
constexpr int SignalExitBase = 128;

MachineOptions Running;
bool IsRunning = false;
std::atomic<Backend*> Active{nullptr};
volatile std::sig_atomic_t StopSignal = 0;

extern "C" void OnStopSignal(int signal) { StopSignal = signal; }

void HaltOnStopSignal() {
  if (StopSignal != 0) Halt(SignalExitBase + StopSignal);
}

// The script of a headless run, from the options' text or else from the script file.
bool LoadScript(const MachineOptions& options, std::vector<ScriptStep>& steps, std::string& error) {
  std::string text = options.scriptText;
  if (text.empty() && !options.scriptPath.empty() && !ReadScriptFile(options.scriptPath, text)) {
    error = "cannot read the script " + options.scriptPath;
    return false;
  }
  return ParseScript(text, steps, error);
}

std::string StartDirectory() {
  std::error_code failed;
  std::filesystem::path here = std::filesystem::current_path(failed);
  return failed ? std::string() : here.string();
}

void ResetMachine(const MachineOptions& options) {
  Running = options;
  ResetKeyboard();
  ResetTimer();
  ResetMouseDriver(options.mouse);
  ResetFiles();
  ResetHeap(options.heapLimit);
  ResetRandom();
  ResetGraphics();
  SetAdapter(options.display);
}

int RunProgram(Backend& backend, const ProgramEntry& program) {
  try {
    backend.StartTicks();
    program();
    return 0;
  } catch (const MachineHalt& halt) {
    return halt.exitCode;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "Runtime error %d: %s\n", UncaughtFailure, failure.what());
  } catch (...) {
    std::fprintf(stderr, "Runtime error %d\n", UncaughtFailure);
  }
  return UncaughtFailure;
}

// Every way out: the timer given back first, then the graphics closed.
void EndRun(Backend& backend) {
  GiveTimerBack();
  backend.StopTicks();
  CloseGraph();
  SetSpeakerLog(nullptr);
  ReleaseHeap();
  std::fflush(stdout);
}

}  // namespace

const MachineOptions& RunningOptions() { return Running; }
Backend* ActiveBackend() { return Active.load(); }

void MachinePoll(PollKind kind) {
  HaltOnStopSignal();
  if (Backend* backend = ActiveBackend()) backend->Poll(kind);
  HaltOnStopSignal();
}

void Halt(int exitCode) {
  if (!IsRunning) {
    std::fflush(stdout);
    std::exit(exitCode);
  }
  throw MachineHalt{exitCode};
}

void InstallStopSignals() {
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
}

int RunMachine(const MachineOptions& options, const ProgramEntry& program, BackendFactory windowFactory) {
  std::vector<ScriptStep> steps;
  std::string error;
  if (options.headless && !LoadScript(options, steps, error)) {
    std::fprintf(stderr, "talmero: %s\n", error.c_str());
    return BadCommandLine;
  }
  std::FILE* speakerLog = nullptr;
  if (!options.speakerLogPath.empty()) {
    speakerLog = std::fopen(options.speakerLogPath.c_str(), "w");
    if (speakerLog == nullptr) {
      std::fprintf(stderr, "talmero: --speaker-log: cannot write %s\n", options.speakerLogPath.c_str());
      return BadCommandLine;
    }
  }
  ResetMachine(options);
  std::unique_ptr<Backend> backend;
  if (options.headless) {
    backend = CreateHeadlessBackend(std::move(steps), StartDirectory());
  } else if (windowFactory != nullptr) {
    backend = windowFactory(options);
  }
  int exitCode = CannotStart;
  if (backend) {
    Active = backend.get();
    IsRunning = true;
    SetSpeakerLog(speakerLog);
    exitCode = RunProgram(*backend, program);
    EndRun(*backend);
    IsRunning = false;
    Active = nullptr;
    backend.reset();
  } else {
    std::fputs("talmero: the window could not be opened\n", stderr);
  }
  if (speakerLog != nullptr) std::fclose(speakerLog);
  Running = MachineOptions{};
  StopSignal = 0;
  return exitCode;
}

int RunHeadless(const std::string& script, const ProgramEntry& program, MachineOptions options) {
  options.headless = true;
  options.scriptText = script;
  return RunMachine(options, program);
}

std::string ProgramPath() {
  if (!Running.programPath.empty()) return Running.programPath;
  std::error_code failed;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : self.string();
}

// The root of the file system that holds the program: up from its directory while the device
// stays the same.
std::string ProgramDriveRoot() {
  if (!Running.drive.empty()) {
    return Running.drive.back() == PathSeparator ? Running.drive : Running.drive + PathSeparator;
  }
  std::error_code failed;
  std::filesystem::path at = std::filesystem::absolute(ProgramPath(), failed).parent_path();
  struct stat here {};
  if (at.empty() || ::stat(at.c_str(), &here) != 0) return std::string(1, PathSeparator);
  while (at.has_relative_path()) {
    std::filesystem::path up = at.parent_path();
    struct stat above {};
    if (::stat(up.c_str(), &above) != 0 || above.st_dev != here.st_dev) break;
    at = up;
  }
  std::string root = at.string();
  return root.back() == PathSeparator ? root : root + PathSeparator;
}
