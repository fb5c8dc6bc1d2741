// The countdown clock on the timer tick: ticks left, the time-up flag and the warning beeps.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/dos.h"

constexpr int32_t IdleTicks = 2147483647;

// What the tick and the main line share, and the handler the tick passes on to. The machine
// watches the counter from ClockInstall on, for the bar of the time left beside the picture,
// until the clock goes.
struct Clock {
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  ~Clock();

  std::atomic<int32_t> TickCounter{0};
  PollFlag TimeUp;
  InterruptHandler PreviousTimerHandler;
  // For the additions: Alarm goes up at the tick that brings the counter down to AlarmAt, so that
  // a wait for it wakes then (never, at -1).
  std::atomic<int32_t> AlarmAt{-1};
  PollFlag Alarm;
};

void ClockTick(Clock& clock);
void ClockInstall(Clock& clock);
void ClockRemove(Clock& clock);
void ClockStart(Clock& clock, int32_t ticks);
void ClockAdd(Clock& clock, int32_t ticks);
int32_t ClockRead(const Clock& clock);
void ClockSetIdle(Clock& clock);
// The alarm in ticks from now (the ticks of the game's clock), and the alarm off.
void ClockSetAlarm(Clock& clock, int32_t ticks);
void ClockClearAlarm(Clock& clock);
