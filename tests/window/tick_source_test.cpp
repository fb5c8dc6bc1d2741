// The tick thread's deadlines and beat: exact absolute deadlines, and late ticks caught up.
#include "platform/window/tick_source.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

__extension__ typedef unsigned __int128 Wide;

// n × 65536 / 1193182 s in whole nanoseconds, worked out in wide integers.
int64_t WideDeadlineNs(uint64_t n) {
  return static_cast<int64_t>(Wide{n} * 65536 * 1000000000 / 1193182);
}

TEST(TickDeadline, KnownTicks) {
  struct Case {
    uint64_t tick;
    int64_t ns;
  };
  const Case cases[] = {
      {0, 0},
      {1, 54925401},                         // 65536e9 / 1193182 = 54925401.15...
      {18, 988657220},                       // just under a second
      {596591, 32768LL * 1000000000},        // half the timer's input clock: a whole number of seconds
      {1193182, 65536LL * 1000000000},
      {1193182ULL * 1000 + 1, 65536LL * 1000 * 1000000000 + 54925401},
  };
  for (const Case& c : cases) EXPECT_EQ(TickDeadlineNs(c.tick), c.ns) << "tick " << c.tick;
}

TEST(TickDeadline, ExactOverLongRuns) {
  // Up to a century of ticks, spread over the range, including the awkward remainders.
  for (uint64_t n = 1; n < 60'000'000'000ULL; n = n * 3 + 7) {
    EXPECT_EQ(TickDeadlineNs(n), WideDeadlineNs(n)) << "tick " << n;
    EXPECT_EQ(TickDeadlineNs(n + 596590), WideDeadlineNs(n + 596590)) << "tick " << n + 596590;
  }
}

TEST(TickDeadline, StepsAreOnePeriodWithoutDrift) {
  for (uint64_t n = 1; n < 2'000'000; n += 997) {
    const int64_t step = TickDeadlineNs(n + 1) - TickDeadlineNs(n);
    EXPECT_TRUE(step == 54925401 || step == 54925402) << "tick " << n << " step " << step;
  }
}

TEST(TickSource, LateTicksAreCaughtUpNotLost) {
  using Clock = std::chrono::steady_clock;
  std::atomic<int> ticks{0};
  TickSource source;
  const Clock::time_point start = Clock::now();
  source.Start([&] {
    // The first tick takes as long as five periods; the ones it held up must follow.
    if (ticks.fetch_add(1) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  });
  std::this_thread::sleep_until(start + std::chrono::milliseconds(1020));
  source.Stop();
  const int delivered = ticks.load();
  // Deadlines up to 1.02 s: ticks 1 to 18 (tick 19 falls at 1.0436 s).
  EXPECT_GE(delivered, 17);
  EXPECT_LE(delivered, 19);
  EXPECT_EQ(source.TicksDone(), static_cast<uint64_t>(delivered));
}

TEST(TickSource, NoTickAfterStop) {
  std::atomic<int> ticks{0};
  TickSource source;
  source.Start([&] { ++ticks; });
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  source.Stop();
  const int atStop = ticks.load();
  EXPECT_GE(atStop, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  EXPECT_EQ(ticks.load(), atStop);
}

}  // namespace
