// The run of a program on the machine: the reset of every service, the back end, the ways out of
// the run with their exit codes, the host's stop signals, and the program's path and drive.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/headless.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"
#include "platform/quoted_text.h"
#include "platform/screen.h"

namespace {

constexpr int BadCommandLine = 2;
constexpr int CannotStart = 1;
constexpr int CannotGoOn = 1;
constexpr int ScriptUsedUp = 3;
constexpr int UncaughtFailure = 217;  // the run-time error of an exception nobody handled
constexpr int SignalExitBase = 128;

MachineOptions Running;
bool IsRunning = false;
std::atomic<Backend*> Active{nullptr};
// Set in a signal handler on whichever thread the signal lands, read by the main line and the tick.
std::atomic<int> StopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may store it");

bool SpeakerLogReported = false;

extern "C" void OnStopSignal(int signal) { StopSignal = signal; }

void ReportSpeakerLogFailure(int error) {
  SpeakerLogReported = true;
  std::fprintf(stderr, "talmero: --speaker-log: cannot write %s: %s\n",
               Quoted(Running.speakerLogPath).c_str(), std::strerror(error));
}

// The log is the record of the whole run: a run that lost a line of it does not go on.
void HaltOnSpeakerLogFailure() {
  int error = SpeakerLogWriteError();
  if (error == 0 || SpeakerLogReported) return;
  ReportSpeakerLogFailure(error);
  Halt(CannotGoOn);
}

// The exit code once the log is closed: a run whose log could not be written does not end as a
// success (0) or as a script used up (3), which would say that the log is whole.
int CloseSpeakerLog(std::FILE* log, int exitCode) {
  if (log == nullptr) return exitCode;
  int error = SpeakerLogWriteError();
  if (std::fclose(log) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error == EINTR && StopSignal != 0) return exitCode;  // the stop broke off a write that waited
  if (error != 0 && !SpeakerLogReported) ReportSpeakerLogFailure(error);
  bool lost = error != 0 || SpeakerLogReported;
  return lost && (exitCode == 0 || exitCode == ScriptUsedUp) ? CannotGoOn : exitCode;
}

// The log may be a pipe: its open waits for a reader, and a stop signal ends that wait.
std::FILE* OpenSpeakerLog(const std::string& path) {
  int fd = OpenHostFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  std::FILE* log = fd < 0 ? nullptr : ::fdopen(fd, "w");
  if (log == nullptr && fd >= 0) ::close(fd);
  return log;
}

// The script of a headless run, from the options' text or else from the script file.
bool LoadScript(const MachineOptions& options, std::vector<ScriptStep>& steps, std::string& error) {
  std::string text = options.scriptText;
  if (text.empty() && !options.scriptPath.empty() && !ReadScriptFile(options.scriptPath, text, error)) {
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
  ReleaseFileLocks();
  backend.StopTicks();
  CloseGraph();
  SetSpeakerLog(nullptr);
  ReleaseHeap();
  std::fflush(stdout);
}

}  // namespace

const MachineOptions& RunningOptions() { return Running; }
Backend* ActiveBackend() { return Active.load(); }
bool StopAsked() { return StopSignal != 0; }

void HaltOnStopSignal() {
  if (const int signal = StopSignal.load(); signal != 0) Halt(SignalExitBase + signal);
}

void MachinePoll(PollKind kind) {
  HaltOnStopSignal();
  HaltOnSpeakerLogFailure();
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

// Without SA_RESTART, so that a read or open that waits is broken off and can ask. A signal the
// program was started to ignore (nohup, a background job) stays ignored. A closed pipe or a file
// grown past the host's limit is a write error to report, not the end of the program.
void InstallStopSignals() {
  struct sigaction stop {};
  stop.sa_handler = OnStopSignal;
  sigemptyset(&stop.sa_mask);
  for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &stop, nullptr);
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);  // a file beyond the host's size limit is a full disk
}

int RunMachine(const MachineOptions& options, const ProgramEntry& program, BackendFactory windowFactory) {
  std::vector<ScriptStep> steps;
  std::string error;
  if (options.headless && !LoadScript(options, steps, error)) {
    std::fprintf(stderr, "talmero: %s\n", error.c_str());
    return BadCommandLine;
  }
  ResetMachine(options);
  std::unique_ptr<Backend> backend;
  if (options.headless) {
    backend = CreateHeadlessBackend(std::move(steps), StartDirectory());
  } else if (windowFactory != nullptr) {
    backend = windowFactory(options);  // says itself why it cannot open
  } else {
    std::fputs("talmero: the window could not be opened\n", stderr);
  }
  // A run that cannot start writes nothing: the speaker log is made once the back end is there.
  std::FILE* speakerLog = nullptr;
  if (backend && !options.speakerLogPath.empty()) {
    speakerLog = OpenSpeakerLog(options.speakerLogPath);
    if (speakerLog == nullptr) {
      std::fprintf(stderr, "talmero: --speaker-log: cannot write %s: %s\n",
                   Quoted(options.speakerLogPath).c_str(), std::strerror(errno));
      backend.reset();
      Running = MachineOptions{};
      return BadCommandLine;
    }
  }
  SpeakerLogReported = false;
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
  }
  exitCode = CloseSpeakerLog(speakerLog, exitCode);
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
