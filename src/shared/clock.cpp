// The countdown clock: the timer tick counts the game down, beeps its last ten seconds and
// raises TimeUp at zero; the main line starts, raises, reads and idles it.
#include "shared/clock.h"

#include "platform/additions.h"
#include "platform/bios.h"
#include "platform/dos.h"

namespace {

constexpr int32_t WarningTicks = 180;  // the last ten seconds
constexpr int32_t BeepSpacing = 18;    // about one second
constexpr int32_t BeepLength = 4;
constexpr unsigned BeepHertz = 1000;

// One step down, never below 0; a ClockAdd on the main line between the read and the store makes
// the exchange fail and the step is taken again from the raised value. Returns the counter left.
int32_t CountDown(std::atomic<int32_t>& counter) {
  int32_t left = counter.load();
  while (left > 0 && !counter.compare_exchange_weak(left, left - 1)) {
  }
  return left > 0 ? left - 1 : left;
}

// The code on the timer vector: the clock it counts comes with it.
void ClockTickCode(void* clock) { ClockTick(*static_cast<Clock*>(clock)); }

}  // namespace

void ClockTick(Clock& clock) {
  int32_t left = CountDown(clock.TickCounter);
  NoSound();
  if (left < WarningTicks && left % BeepSpacing < BeepLength) Sound(BeepHertz);
  if (left == 0) clock.TimeUp.store(true);
  if (left == clock.AlarmAt.load()) clock.Alarm.store(true);
  CallInterruptHandler(clock.PreviousTimerHandler);
}

Clock::~Clock() { EndGameClockWatch(&TickCounter); }

void ClockInstall(Clock& clock) {
  ClockSetIdle(clock);  // the first tick must already find the counter far from 0
  clock.PreviousTimerHandler = GetIntVec(TimerInterrupt);
  SetIntVec(TimerInterrupt, {ClockTickCode, &clock});
  WatchGameClock(&clock.TickCounter, IdleTicks);
}

void ClockRemove(Clock& clock) { SetIntVec(TimerInterrupt, clock.PreviousTimerHandler); }

void ClockStart(Clock& clock, int32_t ticks) { clock.TickCounter.store(ticks); }

void ClockAdd(Clock& clock, int32_t ticks) { clock.TickCounter.fetch_add(ticks); }

int32_t ClockRead(const Clock& clock) { return clock.TickCounter.load(); }

void ClockSetIdle(Clock& clock) {
  // The idle value goes in before TimeUp is cleared, and no tick may fall between the two: one
  // that had already seen the counter at 0 would raise TimeUp again after the clear.
  DisableInterrupts();
  clock.TickCounter.store(IdleTicks);
  clock.TimeUp.store(false);
  EnableInterrupts();
}

void ClockSetAlarm(Clock& clock, int32_t ticks) {
  clock.Alarm.store(false);
  clock.AlarmAt.store(ClockRead(clock) - ticks);
}

void ClockClearAlarm(Clock& clock) {
  clock.AlarmAt.store(-1);
  clock.Alarm.store(false);
}
