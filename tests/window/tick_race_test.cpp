// The window's real tick thread with the countdown clock installed, racing the main line's
// ClockAdd and ClockRead: no value read is torn or negative, and no tick and no bonus is lost.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/window/window_backend.h"
#include "shared/clock.h"

namespace {

Clock TestClock;

std::atomic<uint64_t> TicksSeen{0};

// Sits between the clock and the machine's own handler (its data) and counts the ticks the clock
// passes on.
void CountingHandler(void* machineHandler) {
  TicksSeen.fetch_add(1);
  CallInterruptHandler(*static_cast<InterruptHandler*>(machineHandler));
}

TEST(TickRace, ClockAddAndReadAgainstRealTicks) {
  constexpr int32_t Start = 1'000'000'000;  // far from 0: every tick counts down
  int64_t added = 0;
  uint64_t reads = 0, ticks = 0;
  int32_t left = 0;
  int failures = 0;
  MachineOptions options;
  options.mute = true;
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The window's tick thread ticks from the start of the run to its end.
  const int code = RunMachine(options, [&] {
    InterruptHandler machineHandler = GetIntVec(TimerInterrupt);
    SetIntVec(TimerInterrupt, {CountingHandler, &machineHandler});
    TicksSeen = 0;
    ClockInstall(TestClock);
    ClockStart(TestClock, Start);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    for (int32_t bonus = 1; std::chrono::steady_clock::now() < end; bonus = bonus % 7 + 1) {
      const uint64_t ticksBefore = TicksSeen.load();
      ClockAdd(TestClock, bonus);
      added += bonus;
      const int32_t value = ClockRead(TestClock);
      const uint64_t ticksAfter = TicksSeen.load();
      ++reads;
      // A tick counts itself after the clock's own step: one may be on its way while we read.
      const int64_t highest = Start + added - static_cast<int64_t>(ticksBefore);
      const int64_t lowest = Start + added - static_cast<int64_t>(ticksAfter) - 1;
      if ((value < 0 || value > highest || value < lowest) && ++failures <= 5)
        ADD_FAILURE() << "read " << value << ", expected " << lowest << " to " << highest;
    }
    ClockRemove(TestClock);  // no tick is half-way once the vector is set
    SetIntVec(TimerInterrupt, machineHandler);
    ticks = TicksSeen.load();
    left = ClockRead(TestClock);
    ClockSetIdle(TestClock);
  }, CreateWindowBackend);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(failures, 0);
  EXPECT_GT(reads, 10000u);
  EXPECT_GE(ticks, 40u);  // 2.5 s of ticks at 18.2 Hz: about 45
  EXPECT_EQ(left, Start + added - static_cast<int64_t>(ticks));
}

}  // namespace
