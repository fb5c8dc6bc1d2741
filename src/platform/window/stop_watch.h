// The watch over a stop signal that the window's main line does not act on: a display that hangs
// (a stopped X server) can hold it in a call that no signal breaks off.
#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

struct Machine;

class StopWatch {
 public:
  // Watches from now until it goes. A stop signal that nobody has ended the run for within a
  // second ends the process from the watch's own thread, with what can be done without the main
  // line (AbandonRun); machine may be nullptr before the run has one.
  explicit StopWatch(Machine* machine);
  ~StopWatch();
  StopWatch(const StopWatch&) = delete;
  StopWatch& operator=(const StopWatch&) = delete;

 private:
  void Watch();

  Machine* machine_;
  std::mutex mutex_;
  std::condition_variable gone_;
  bool going_ = false;
  std::thread thread_;
};
