// The time left in a game, followed from the countdown's counter, in bar lengths and seconds.
#include "platform/time_bar.h"

#include <algorithm>

namespace {
// The PC timer's rate: 1193182 Hz divided by 65536.
constexpr int64_t TimerInputHertz = 1193182;
constexpr int64_t TimerDivisor = 65536;
}  // namespace

TimeLeft TimeLeftTracker::Observe(int32_t counter, int32_t idleValue) {
  // The tick counts the idle clock down as well: anything near the idle value is no game.
  if (counter > idleValue / 2) {
    full_ = 0;
    return {};
  }
  const int32_t ticks = std::max(counter, 0);
  full_ = std::max({full_, ticks, 1});
  return {ticks, full_};
}

int FilledLength(const TimeLeft& time, int length) {
  if (!time.Shown() || time.ticks <= 0 || length <= 0) return 0;
  const int64_t filled = (static_cast<int64_t>(time.ticks) * length + time.full - 1) / time.full;
  return static_cast<int>(std::min<int64_t>(filled, length));
}

int SecondsLeft(int32_t ticks) {
  if (ticks <= 0) return 0;
  return static_cast<int>((static_cast<int64_t>(ticks) * TimerDivisor + TimerInputHertz - 1) /
                          TimerInputHertz);
}

bool InLastTenSeconds(int32_t ticks) { return SecondsLeft(ticks) <= 10; }

bool TimeWorthSaying(int seconds) { return seconds <= 10 || seconds % 10 == 0; }

uint64_t PackTimeLeft(const TimeLeft& time) {
  return static_cast<uint64_t>(static_cast<uint32_t>(time.full)) << 32 |
         static_cast<uint32_t>(time.ticks);
}

TimeLeft UnpackTimeLeft(uint64_t packed) {
  return {static_cast<int32_t>(static_cast<uint32_t>(packed)),
          static_cast<int32_t>(static_cast<uint32_t>(packed >> 32))};
}
