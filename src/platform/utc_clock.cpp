// UTC from the machine's clock: a set start time is the host's local time, so that one instant
// gives one date in every time zone; the ticks delivered since the start run it on as they run
// the DOS clock on.
#include "platform/utc_clock.h"

#include <ctime>
#include <mutex>

#include "platform/additions.h"
#include "platform/machine.h"
#include "platform/machine_state.h"

namespace {

// Stays at namespace scope: the host C library keeps one time zone for the whole process, read and
// replaced by mktime and localtime_r without a lock a race checker can see, and two machines side
// by side may ask at once: they take turns at it.
std::mutex& TimeZoneLock() {
  static std::mutex lock;
  return lock;
}

// The timer's input clock (Hz) and its divisor: one tick is 65536 / 1193182 s.
constexpr int64_t TimerInputHertz = 1193182;
constexpr int64_t TicksDivisor = 65536;

int64_t LocalTimeAsUtc(const DateTime& local) {
  std::tm time {};
  time.tm_year = local.year - 1900;
  time.tm_mon = local.month - 1;
  time.tm_mday = local.day;
  time.tm_hour = local.hour;
  time.tm_min = local.min;
  time.tm_sec = local.sec;
  time.tm_isdst = -1;  // the zone's own rule says whether summer time held then
  const std::lock_guard<std::mutex> hold(TimeZoneLock());
  return static_cast<int64_t>(std::mktime(&time));
}

}  // namespace

std::tm HostLocalTime(time_t seconds) {
  std::tm local {};
  const std::lock_guard<std::mutex> hold(TimeZoneLock());
  ::localtime_r(&seconds, &local);
  return local;
}

int64_t UtcAtStart(const std::optional<DateTime>& clock) {
  return clock ? LocalTimeAsUtc(*clock) : static_cast<int64_t>(std::time(nullptr));
}

int64_t UtcNow() {
  // Outside a run (the page asks between runs) only the host's clock is there.
  const Machine* machine = CurrentMachineIfAny();
  if (machine == nullptr || !machine->options.clock) return static_cast<int64_t>(std::time(nullptr));
  const auto ticks = static_cast<int64_t>(machine->timer.delivered.load());
  return LocalTimeAsUtc(*machine->options.clock) +
         ticks * TicksDivisor * 100 / TimerInputHertz / 100;
}
