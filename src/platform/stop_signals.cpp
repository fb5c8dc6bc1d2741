// The host's stop signals (SIGHUP, SIGINT, SIGTERM): their handler, and the flag that every run's
// polls and broken-off waits look at.
#include <atomic>
#include <csignal>

#include "platform/host_io.h"
#include "platform/machine.h"
#include "platform/machine_state.h"

namespace {

constexpr int SignalExitBase = 128;

// Stays at namespace scope: it is set in a signal handler, which has no machine to reach, on
// whichever thread the signal lands; every run's main line and ticks read it. A stop is the
// whole process's.
std::atomic<int> StopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may store it");

extern "C" void OnStopSignal(int signal) { StopSignal = signal; }

}  // namespace

bool StopAsked() { return StopSignal != 0; }

int StopExitCode() {
  const int signal = StopSignal.load();
  return signal != 0 ? SignalExitBase + signal : 0;
}

void ClearStopSignal() { StopSignal = 0; }

void HaltOnStopSignal() {
  if (const int exitCode = StopExitCode(); exitCode != 0) Halt(exitCode);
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
