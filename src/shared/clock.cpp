// The countdown clock: the timer tick counts the game down, beeps its last ten seconds and
// raises TimeUp at zero; the main line starts, raises, reads and idles it.
#include "shared/clock.h"

#include "platform/bios.h"
#include "platform/dos.h"

std::atomic<int32_t> TickCounter{0};
PollFlag TimeUp;
InterruptHandler PreviousTimerHandler;

namespace {

constexpr int32_t WarningTicks = 180;  // the last ten seconds
constexpr int32_t BeepSpacing = 18;    // about one second
constexpr int32_t BeepLength = 4;
constexpr unsigned BeepHertz = 1000;

// One step down, never below 0; a ClockAdd on the main line between the read and the store makes
// the exchange fail and the step is taken again from the raised value. Returns the counter left.
int32_t CountDown() {
  int32_t counter = TickCounter.load();
  while (counter > 0 && !TickCounter.compare_exchange_weak(counter, counter - 1)) {
  }
  return counter > 0 ? counter - 1 : counter;
}

}  // namespace

void ClockTick(void*) {
  int32_t left = CountDown();
  NoSound();
  if (left < WarningTicks && left % BeepSpacing < BeepLength) Sound(BeepHertz);
  if (left == 0) TimeUp.store(true);
  CallInterruptHandler(PreviousTimerHandler);
}

void ClockInstall() {
  ClockSetIdle();  // the first tick must already find the counter far from 0
  PreviousTimerHandler = GetIntVec(TimerInterrupt);
  SetIntVec(TimerInterrupt, {ClockTick, nullptr});
}

void ClockRemove() { SetIntVec(TimerInterrupt, PreviousTimerHandler); }

void ClockStart(int32_t ticks) { TickCounter.store(ticks); }

void ClockAdd(int32_t ticks) { TickCounter.fetch_add(ticks); }

int32_t ClockRead() { return TickCounter.load(); }

void ClockSetIdle() {
  // The idle value goes in before TimeUp is cleared, and no tick may fall between the two: one
  // that had already seen the counter at 0 would raise TimeUp again after the clear.
  DisableInterrupts();
  TickCounter.store(IdleTicks);
  TimeUp.store(false);
  EnableInterrupts();
}
