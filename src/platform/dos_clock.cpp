// The DOS date and time: the host's local time, or a set start time that runs on with the timer
// ticks; and the packed date-time of directory entries.
#include <sys/time.h>

#include <algorithm>
#include <ctime>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/utc_clock.h"
#include "rules/calendar.h"

namespace {

// The timer's input clock (Hz) and its divisor: one tick is 65536 / 1193182 s.
constexpr int64_t TimerInputHertz = 1193182;
constexpr int64_t TicksDivisor = 65536;
constexpr int64_t SecondsPerDay = 86400;

struct Moment {
  DateTime dt;
  uint16_t dayOfWeek = 0;  // 0 Sunday
  uint16_t sec100 = 0;
};

// The set start time plus the time the delivered ticks stand for.
Moment SetClockNow(const DateTime& start) {
  // Both sides count seconds from 1970-01-01 in 64 bits, so the ticks can be added as plain
  // seconds and carry over midnight, month and year ends.
  int64_t startSeconds =
      DaysFromCivil(start.year, start.month, start.day) * SecondsPerDay + start.hour * 3600 +
      start.min * 60 + start.sec;
  auto ticks = static_cast<int64_t>(TicksDelivered());
  // Multiplied before dividing, so only the final fraction is lost: 1000 ticks give 6553600000 /
  // 1193182 = 5492, or 54.92 s. That product already exceeds 32 bits.
  int64_t centiseconds = ticks * TicksDivisor * 100 / TimerInputHertz;
  int64_t seconds = startSeconds + centiseconds / 100;
  int64_t days = seconds / SecondsPerDay, inDay = seconds % SecondsPerDay;
  Moment now;
  int64_t year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  now.dt = {static_cast<uint16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day),
            static_cast<uint16_t>(inDay / 3600), static_cast<uint16_t>(inDay / 60 % 60),
            static_cast<uint16_t>(inDay % 60)};
  // Day 0 gives 11 % 7 = 4, Thursday. Adding 11 rather than 4 keeps the sum positive for days
  // before 1970, where days % 7 can be as low as -6.
  now.dayOfWeek = static_cast<uint16_t>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  now.sec100 = static_cast<uint16_t>(centiseconds % 100);
  return now;
}

Moment HostNow() {
  timeval tv {};
  ::gettimeofday(&tv, nullptr);
  const std::tm local = HostLocalTime(tv.tv_sec);
  Moment now;
  // tm_year counts from 1900 and tm_mon from 0. A leap second, reported as 60, is held at 59.
  now.dt = {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_hour),
            static_cast<uint16_t>(local.tm_min), static_cast<uint16_t>(std::min(local.tm_sec, 59))};
  now.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
  now.sec100 = static_cast<uint16_t>(tv.tv_usec / 10000);
  return now;
}

// The source is chosen and read anew on each call, so a date and a time fetched separately are two
// readings.
Moment Now() {
  const auto& clock = CurrentMachine().options.clock;
  return clock ? SetClockNow(*clock) : HostNow();
}

}  // namespace

void GetDate(uint16_t& year, uint16_t& month, uint16_t& day, uint16_t& dayOfWeek) {
  Moment now = Now();
  year = now.dt.year;
  month = now.dt.month;
  day = now.dt.day;
  dayOfWeek = now.dayOfWeek;
}

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& sec100) {
  Moment now = Now();
  hour = now.dt.hour;
  minute = now.dt.min;
  second = now.dt.sec;
  sec100 = now.sec100;
}

uint32_t PackTime(const DateTime& dt) {
  // The year has seven bits, 0 to 127 from 1980; years outside are clamped so that they cannot
  // wrap.
  uint32_t year = std::clamp<uint32_t>(dt.year, 1980, 2107) - 1980;
  uint32_t date = (year << 9) | ((dt.month & 0x0Fu) << 5) | (dt.day & 0x1Fu);
  // Seconds are halved to fit five bits: 13:45:31 packs to 0x6DAF, with 15 in the low bits.
  uint32_t time = ((dt.hour & 0x1Fu) << 11) | ((dt.min & 0x3Fu) << 5) | ((dt.sec / 2) & 0x1Fu);
  // With the date in the high word, packed values of valid dates compare in time order.
  return (date << 16) | time;
}

// Fields are not checked: a packed 0 gives month 0 and day 0 of 1980. Odd seconds come back one
// lower, 31 as 30.
void UnpackTime(uint32_t packed, DateTime& dt) {
  uint32_t date = packed >> 16, time = packed & 0xFFFF;
  dt.year = static_cast<uint16_t>(1980 + (date >> 9));
  dt.month = static_cast<uint16_t>((date >> 5) & 0x0F);
  dt.day = static_cast<uint16_t>(date & 0x1F);
  dt.hour = static_cast<uint16_t>(time >> 11);
  dt.min = static_cast<uint16_t>((time >> 5) & 0x3F);
  dt.sec = static_cast<uint16_t>((time & 0x1F) * 2);
}
