// The tick thread: tick n falls at start + n × 65536 / 1193182 s, so the beat never drifts.
#include "platform/window/tick_source.h"

#include <chrono>

namespace {
// 65536 / 1193182 reduces to 32768 / 596591; the product is split so that no step overflows.
constexpr uint64_t PeriodNumerator = TimerDivisor / 2;   // 32768 s
constexpr uint64_t PeriodDenominator = TimerInputHertz / 2;  // 596591 ticks
constexpr uint64_t NsPerSecond = 1000000000;
}  // namespace

// For tick 1, seconds is 32768, still to be divided by 596591: no whole seconds, and rest gives
// 54925401 ns. rest stays below 596591, so its product with NsPerSecond fits 64 bits.
int64_t TickDeadlineNs(uint64_t n) {
  const uint64_t wholePeriods = n / PeriodDenominator;  // each exactly 32768 s
  const uint64_t seconds = (n % PeriodDenominator) * PeriodNumerator;
  const uint64_t wholeSeconds = seconds / PeriodDenominator;
  const uint64_t rest = seconds % PeriodDenominator;
  return static_cast<int64_t>(wholePeriods * PeriodNumerator * NsPerSecond +
                              wholeSeconds * NsPerSecond + rest * NsPerSecond / PeriodDenominator);
}

void TickSource::Start(std::function<void()> onTick) {
  // Assigning to a thread that is still joinable would end the program, so an earlier run is
  // joined first.
  Stop();
  onTick_ = std::move(onTick);
  stopping_ = false;
  ticksDone_ = 0;
  thread_ = std::thread(&TickSource::Run, this);
}

void TickSource::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  // Waits out a tick in progress, so onTick must not call Stop: a thread cannot join itself.
  thread_.join();
}

void TickSource::Run() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  std::unique_lock lock(mutex_);
  for (uint64_t n = 1;; ++n) {
    const Clock::time_point deadline = start + std::chrono::nanoseconds(TickDeadlineNs(n));
    // True only for a stop; a deadline already past gives false at once, so held-up ticks run back
    // to back.
    if (stopSignal_.wait_until(lock, deadline, [this] { return stopping_; })) return;
    // onTick runs unlocked, so that Stop can set its flag meanwhile.
    lock.unlock();
    lastLatenessNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - deadline).count();
    onTick_();
    ++ticksDone_;
    lock.lock();
  }
}
