// The stop watch's thread: it looks for a stop signal a few times a second, and gives the main
// line a second to end the run before it ends the process itself.
#include "platform/window/stop_watch.h"

#include <chrono>

#include "platform/machine_state.h"

namespace {

// The stop is a flag set in a signal handler, which can wake no thread: it is looked at.
constexpr auto LookEvery = std::chrono::milliseconds(100);
constexpr auto Grace = std::chrono::seconds(1);

}  // namespace

StopWatch::StopWatch(Machine* machine) : machine_(machine), thread_(&StopWatch::Watch, this) {}

StopWatch::~StopWatch() {
  {
    std::lock_guard hold(mutex_);
    going_ = true;
  }
  gone_.notify_all();
  thread_.join();
}

void StopWatch::Watch() {
  std::unique_lock hold(mutex_);
  const auto going = [this] { return going_; };
  while (!gone_.wait_for(hold, LookEvery, going)) {
    if (!StopAsked()) continue;
    if (gone_.wait_for(hold, Grace, going)) return;
    AbandonRun(machine_, StopExitCode());
  }
}
