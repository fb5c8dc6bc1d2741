// Measures the real tick thread: how many ticks in N seconds, their rate, and the last one's lateness.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/window/tick_source.h"

// Counts callbacks from a TickSource while the main thread sleeps, then sets the rate between the
// first and last tick beside the nominal timer rate. The callback shares its count and two
// timestamps with main through atomics, which main reads after Stop.
int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 35;
  // atoi gives 0 for text that is not a number, so such an argument also ends here.
  if (seconds < 2) {
    std::fprintf(stderr, "usage: tick_rate [SECONDS]  (at least 2, default 35)\n");
    return 2;
  }
  std::atomic<int64_t> firstTickNs{0};
  std::atomic<int64_t> lastTickNs{0};
  std::atomic<uint64_t> count{0};
  TickSource ticks;
  ticks.Start([&] {
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            Clock::now().time_since_epoch()).count();
    // fetch_add returns the count before this tick, so only the first tick sets the start time.
    if (count.fetch_add(1) == 0) firstTickNs = now;
    lastTickNs = now;
  });
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  ticks.Stop();

  const double nominal = static_cast<double>(TimerInputHertz) / TimerDivisor;
  const uint64_t counted = count.load();
  const double span = static_cast<double>(lastTickNs - firstTickNs) * 1e-9;
  // Counted ticks enclose one interval fewer: 3 ticks span 2 periods. With none or one the rate is
  // 0, and the deviation prints as -100 %.
  const double rate = counted > 1 ? static_cast<double>(counted - 1) / span : 0.0;
  std::printf("ticks counted:      %llu in %d s\n", static_cast<unsigned long long>(counted), seconds);
  std::printf("expected:           %.1f\n", nominal * seconds);
  std::printf("measured rate:      %.5f Hz (first to last tick)\n", rate);
  std::printf("nominal rate:       %.5f Hz\n", nominal);
  std::printf("deviation:          %+.4f %%\n", (rate / nominal - 1.0) * 100.0);
  std::printf("last tick's drift:  %+.3f ms against its absolute deadline\n",
              static_cast<double>(ticks.LastLatenessNs()) * 1e-6);
  return 0;
}
