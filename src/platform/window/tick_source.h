// The real-time tick source: a thread that beats at the PC timer's rate on absolute deadlines.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// The PC timer: its 1193182 Hz input clock divided by 65536.
constexpr uint64_t TimerInputHertz = 1193182;
constexpr uint64_t TimerDivisor = 65536;

// Nanoseconds from the start of the ticks to tick n (tick 1 is the first), exact to the
// nanosecond below and without overflow for any run a player could have.
int64_t TickDeadlineNs(uint64_t n);

class TickSource {
 public:
  TickSource() = default;
  TickSource(const TickSource&) = delete;
  TickSource& operator=(const TickSource&) = delete;
  ~TickSource() { Stop(); }

  // Calls onTick once per tick on a thread of its own until Stop. A late tick is delivered at
  // once, and the ticks it held up follow one after another: none is lost.
  void Start(std::function<void()> onTick);
  void Stop();
  uint64_t TicksDone() const { return ticksDone_.load(); }
  // How late the latest tick was against its deadline, in nanoseconds.
  int64_t LastLatenessNs() const { return lastLatenessNs_.load(); }

 private:
  void Run();

  std::function<void()> onTick_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable stopSignal_;
  bool stopping_ = false;
  std::atomic<uint64_t> ticksDone_{0};
  std::atomic<int64_t> lastLatenessNs_{0};
};
