// The bar of the time left: what it stands for as the countdown runs, grows and goes idle, its
// filled length and seconds, and the watch of a countdown by the machine's ticks.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/additions.h"
#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/machine_state.h"
#include "platform/time_bar.h"

namespace {

constexpr int32_t Idle = 2147483647;

TEST(TimeBar, FollowsAGameFromItsStartThroughABonusToItsEnd) {
  struct Step {
    int32_t counter;
    TimeLeft expected;
  };
  const std::vector<Step> steps = {
      {Idle, {0, 0}},      // no game: nothing shown
      {399, {399, 399}},   // the first tick after the start: the whole bar
      {200, {200, 399}},   // half of it
      {550, {550, 550}},   // a bonus beyond the start fills the bar anew
      {540, {540, 550}},
      {0, {0, 550}},       // the time is up: an empty bar until the clock goes idle
      {Idle, {0, 0}},
      {Idle - 5, {0, 0}},  // the ticks count the idle clock down too
      {399, {399, 399}},   // the next game starts from its own start
      {-3, {0, 399}},      // a counter below 0 shows as 0
  };
  TimeLeftTracker tracker;
  for (const Step& step : steps) {
    EXPECT_EQ(tracker.Observe(step.counter, Idle), step.expected) << "counter " << step.counter;
  }
}

TEST(TimeBar, FilledLengthSecondsAndWhatTheReaderHears) {
  struct Case {
    TimeLeft time;
    int length;
    int filled;
    int seconds;
  };
  const std::vector<Case> cases = {
      {{400, 400}, 640, 640, 22},  // 400 ticks are 21.97 s
      {{200, 400}, 640, 320, 11},
      {{1, 400}, 200, 1, 1},       // the last tick still shows
      {{0, 400}, 640, 0, 0},
      {{182, 600}, 1280, 389, 10},
      {{183, 600}, 1280, 391, 11},
      {{100, 0}, 640, 0, 6},       // no game: no bar
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilledLength(c.time, c.length), c.filled) << c.time.ticks << "/" << c.time.full;
    EXPECT_EQ(SecondsLeft(c.time.ticks), c.seconds) << c.time.ticks;
  }
  EXPECT_TRUE(InLastTenSeconds(182));
  EXPECT_FALSE(InLastTenSeconds(183));
  for (int seconds : {0, 1, 9, 10, 20, 30}) EXPECT_TRUE(TimeWorthSaying(seconds)) << seconds;
  for (int seconds : {11, 15, 19, 21, 29}) EXPECT_FALSE(TimeWorthSaying(seconds)) << seconds;
  for (const TimeLeft time : {TimeLeft{}, TimeLeft{399, 399}, TimeLeft{0, 2147483647}}) {
    EXPECT_EQ(UnpackTimeLeft(PackTimeLeft(time)), time);
  }
}

// The tick counts the counter down, as the game's clock does.
void CountDown(void* counter) { static_cast<std::atomic<int32_t>*>(counter)->fetch_sub(1); }

TEST(TimeBar, TheTicksFollowTheWatchedCountdownUntilItsWatchEnds) {
  std::vector<TimeLeft> seen;
  const int code = RunHeadless("wait 6\nkey a\n", [&] {
    std::atomic<int32_t> counter{Idle};
    Machine& machine = CurrentMachine();
    SetIntVec(TimerInterrupt, {CountDown, &counter});
    counter = 11;  // before the watch: nothing is followed
    MachinePoll(PollKind::KeyTest);
    seen.push_back(GameTimeLeft(machine));
    WatchGameClock(&counter, Idle);
    for (int n = 0; n < 2; ++n) {
      MachinePoll(PollKind::KeyTest);
      seen.push_back(GameTimeLeft(machine));
    }
    counter += 20;  // a bonus
    MachinePoll(PollKind::KeyTest);
    seen.push_back(GameTimeLeft(machine));
    counter = Idle;  // the game ends: the clock is idle, and the ticks count it down from there
    MachinePoll(PollKind::KeyTest);
    seen.push_back(GameTimeLeft(machine));
    counter = 5;
    EndGameClockWatch(&counter);
    MachinePoll(PollKind::KeyTest);
    seen.push_back(GameTimeLeft(machine));
    SetIntVec(TimerInterrupt, MachineTimerHandler(machine));
    while (!KeyPressed()) {
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(seen, (std::vector<TimeLeft>{{0, 0}, {9, 9}, {8, 9}, {27, 27}, {0, 0}, {0, 0}}));
}

}  // namespace
