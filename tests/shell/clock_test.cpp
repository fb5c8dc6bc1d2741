// The countdown clock on headless timer ticks: counting down, the warning beeps in the speaker
// log, TimeUp at zero, the idle clock, bonuses, and the hand-over to the previous timer handler.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "shared/clock.h"
#include "shell/shell_fixture.h"

namespace {

Clock TestClock;

// Each key test at a script's wait lets one timer tick pass.
void PassTicks(int ticks) {
  for (int n = 0; n < ticks; ++n) KeyPressed();
}

// A speaker change at a tick counted from a chosen start.
struct ToneChange {
  uint64_t tick;
  bool on;
  bool operator==(const ToneChange&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ToneChange& change) {
  return out << change.tick << (change.on ? " on" : " off");
}

// The nine beeps and the steady tone of a clock started at 400, in ticks after the start.
std::vector<ToneChange> CountdownFrom400() {
  std::vector<ToneChange> changes;
  for (int counter = 165; counter >= 21; counter -= 18) {
    changes.push_back({static_cast<uint64_t>(400 - counter), true});
    changes.push_back({static_cast<uint64_t>(400 - counter + 4), false});
  }
  changes.push_back({397, true});
  return changes;
}

class ClockTest : public ShellTest {
 protected:
  // Runs the program with plenty of ticks to wait through; false when the run did not end well.
  bool Run(const ProgramEntry& program) {
    MachineOptions options;
    options.mouse = false;
    options.speakerLogPath = (root_ / "speaker.log").string();
    return RunHeadless("wait 100000\n", program, options) == 0;
  }

  // The speaker log, each change at its tick counted from start (the ticks delivered then).
  std::vector<ToneChange> ToneChanges(uint64_t start) {
    std::vector<ToneChange> changes;
    std::istringstream log(directory_.Read("speaker.log"));
    uint64_t tick = 0;
    std::string state;
    while (log >> tick >> state) {
      if (state == "on") {
        unsigned hertz = 0;
        log >> hertz;
        EXPECT_EQ(hertz, 1000u);
      }
      changes.push_back({tick - start, state == "on"});
    }
    return changes;
  }
};

TEST_F(ClockTest, CountdownFrom400BeepsNineTimesThenHoldsTheToneAndTimeUpAtZero) {
  uint64_t start = 0;
  std::vector<int32_t> counters;
  std::vector<bool> timeUps;
  bool timeUpAgain = false, idleTimeUp = true;
  int32_t idleAfterTick = 0;
  ASSERT_TRUE(Run([&] {
    ClockInstall(TestClock);
    PassTicks(3);
    start = TicksDelivered();
    ClockStart(TestClock, 400);
    for (int tick = 1; tick <= 402; ++tick) {
      PassTicks(1);
      counters.push_back(ClockRead(TestClock));
      timeUps.push_back(TestClock.TimeUp.load());
    }
    TestClock.TimeUp = false;  // the main line clears it; the next tick at 0 raises it again
    PassTicks(1);
    timeUpAgain = TestClock.TimeUp.load();
    ClockSetIdle(TestClock);
    PassTicks(1);
    idleTimeUp = TestClock.TimeUp.load();
    idleAfterTick = ClockRead(TestClock);
    PassTicks(100);
    ClockRemove(TestClock);
  }));
  for (int tick = 1; tick <= 402; ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_EQ(counters[tick - 1], std::max(400 - tick, 0));
    EXPECT_EQ(timeUps[tick - 1], tick >= 400);
  }
  EXPECT_TRUE(timeUpAgain);
  EXPECT_FALSE(idleTimeUp);
  EXPECT_EQ(idleAfterTick, IdleTicks - 1);

  std::vector<ToneChange> expected = CountdownFrom400();
  expected.push_back({404, false});  // the first tick after ClockSetIdle at tick 403
  EXPECT_EQ(ToneChanges(start), expected);
  EXPECT_EQ(expected.front(), (ToneChange{235, true}));
}

TEST_F(ClockTest, IdleClockNeverBeepsNorRaisesTimeUp) {
  bool timeUp = true;
  int32_t counter = 0;
  ASSERT_TRUE(Run([&] {
    TestClock.TickCounter = 0;  // what a clock left at zero would hold
    TestClock.TimeUp = true;
    ClockInstall(TestClock);
    PassTicks(3000);
    timeUp = TestClock.TimeUp.load();
    counter = ClockRead(TestClock);
    ClockRemove(TestClock);
  }));
  EXPECT_FALSE(timeUp);
  EXPECT_EQ(counter, IdleTicks - 3000);
  EXPECT_TRUE(ToneChanges(0).empty());
}

struct BonusCase {
  const char* name;
  int ticksBeforeBonus;  // after ClockStart(TestClock, 400)
  int32_t bonus;
  int32_t counterAfterBonus;
  int ticksAfterBonus;
  std::vector<ToneChange> changes;  // in ticks after ClockStart
};

TEST_F(ClockTest, BonusLiftsTheCounterAndTheBeepsFollowIt) {
  const std::vector<BonusCase> cases = {
      // From inside the first beep back to 400: the next tick ends the beep, and the countdown
      // starts over.
      {"163 to 400", 237, 237, 400, 235, {{235, true}, {238, false}, {472, true}}},
      // From a silent 170 to 176: still silent until 165.
      {"170 to 176", 230, 6, 176, 11, {{241, true}}},
      // From 179 to 180: the step down to 179 again makes no sound.
      {"179 to 180", 221, 1, 180, 15, {{236, true}}},
  };
  for (const BonusCase& bonusCase : cases) {
    SCOPED_TRACE(bonusCase.name);
    uint64_t start = 0;
    int32_t afterBonus = 0;
    ASSERT_TRUE(Run([&] {
      ClockInstall(TestClock);
      start = TicksDelivered();
      ClockStart(TestClock, 400);
      PassTicks(bonusCase.ticksBeforeBonus);
      ClockAdd(TestClock, bonusCase.bonus);
      afterBonus = ClockRead(TestClock);
      PassTicks(bonusCase.ticksAfterBonus);
      ClockRemove(TestClock);
    }));
    EXPECT_EQ(afterBonus, bonusCase.counterAfterBonus);
    EXPECT_EQ(ToneChanges(start), bonusCase.changes);
  }
}

int HandedOver = 0;
void CountHandOver(void*) { ++HandedOver; }

TEST_F(ClockTest, EveryTickIsHandedToThePreviousHandlerAndRemovalPutsItBack) {
  InterruptHandler installed, removed;
  int afterTen = 0, afterRemoval = 0;
  ASSERT_TRUE(Run([&] {
    HandedOver = 0;
    SetIntVec(TimerInterrupt, {CountHandOver, nullptr});
    ClockInstall(TestClock);
    installed = GetIntVec(TimerInterrupt);
    PassTicks(10);
    afterTen = HandedOver;
    ClockRemove(TestClock);
    removed = GetIntVec(TimerInterrupt);
    PassTicks(5);
    afterRemoval = HandedOver;
  }));
  EXPECT_EQ(installed.data, &TestClock) << "the tick counts this clock";
  EXPECT_EQ(TestClock.PreviousTimerHandler, (InterruptHandler{CountHandOver, nullptr}));
  EXPECT_EQ(afterTen, 10);
  EXPECT_EQ(removed, (InterruptHandler{CountHandOver, nullptr}));
  EXPECT_EQ(afterRemoval, 15);
}

}  // namespace
