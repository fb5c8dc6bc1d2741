// The DOS date and time, the packed date-time, the random generator, the heap and the stop signals.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "machine_fixture.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/screen.h"

namespace {

// Compares the clock, the packed date, the random numbers, the heap and the stop signals with
// values worked out by hand or by a second calculation. The packing is tested by plain calls;
// tests that need a running program hand a lambda and a script to a headless run. Such a lambda
// leaves its findings in variables of the test, because a run may end in the middle of it, and
// they are checked afterwards. Signal settings belong to the whole process, so the tests that
// change them put the defaults back.
TEST(PackedDateTime, PacksFieldsIntoTheDirectoryEntryLayout) {
  DateTime dt{2024, 3, 15, 13, 45, 31};
  // The date is 44 * 512 + 3 * 32 + 15 = 22639 and the time 26624 + 1440 + 15 = 28079. Seconds are
  // stored halved, so 31 becomes 15 and comes back as 30.
  uint32_t date = (2024 - 1980) * 512 + 3 * 32 + 15, time = 13 * 2048 + 45 * 32 + 31 / 2;
  EXPECT_EQ(PackTime(dt), date << 16 | time);
  DateTime back;
  UnpackTime(PackTime(dt), back);
  EXPECT_EQ(back.year, 2024);
  EXPECT_EQ(back.month, 3);
  EXPECT_EQ(back.day, 15);
  EXPECT_EQ(back.hour, 13);
  EXPECT_EQ(back.min, 45);
  EXPECT_EQ(back.sec, 30);  // two-second steps
}

TEST(PackedDateTime, RoundTripsAtTheEndsOfItsRange) {
  // The year has seven bits counted from 1980, which makes 1980 + 127 = 2107 the last one; 58 is
  // the last even second.
  for (DateTime dt : {DateTime{1980, 1, 1, 0, 0, 0}, DateTime{2107, 12, 31, 23, 59, 58}}) {
    DateTime back;
    UnpackTime(PackTime(dt), back);
    EXPECT_EQ(PackTime(back), PackTime(dt));
    EXPECT_EQ(back.year, dt.year);
    EXPECT_EQ(back.sec, dt.sec);
  }
}

TEST(PackedDateTime, YearsOutsideTheRangeAreClamped) {
  DateTime early, late;
  // Only the year is moved to the nearer end of the range; the month of the late date stays June.
  UnpackTime(PackTime({1975, 6, 1, 12, 0, 0}), early);
  UnpackTime(PackTime({2200, 6, 1, 12, 0, 0}), late);
  EXPECT_EQ(early.year, 1980);
  EXPECT_EQ(late.year, 2107);
  EXPECT_EQ(late.month, 6);
}

TEST(DateAndTime, SetClockRunsOnWithTheTicks) {
  MachineOptions options;
  // One second before the new year, so that a single second carries through every field up to the
  // year.
  options.clock = DateTime{2026, 12, 31, 23, 59, 59};
  // Each row takes year, month, day and day of the week, then hour, minute, second and hundredths.
  // Sunday is 0, so the Thursday is 4.
  uint16_t at[2][8] = {};
  auto note = [](uint16_t (&moment)[8]) {
    GetDate(moment[0], moment[1], moment[2], moment[3]);
    GetTime(moment[4], moment[5], moment[6], moment[7]);
  };
  RunHeadless("wait 19\n", [&] {
    // Read before the first poll, so the time is still exactly the one set. The loop that follows
    // polls through KeyPressed while the script's wait brings the ticks.
    note(at[0]);
    while (TicksDelivered() < 19) KeyPressed();
    note(at[1]);
  }, options);
  // 19 ticks are 19 x 65536 / 1193182 s = 1.04 s.
  EXPECT_EQ(std::vector<uint16_t>(at[0], at[0] + 8), (std::vector<uint16_t>{2026, 12, 31, 4, 23, 59, 59, 0}));
  EXPECT_EQ(std::vector<uint16_t>(at[1], at[1] + 8), (std::vector<uint16_t>{2027, 1, 1, 5, 0, 0, 0, 4}));
}

// The generator's rule worked out separately: seed := seed * 134775813 + 1 (mod 2^32), and the
// value is the top half of seed * range.
std::vector<uint32_t> ExpectedRandoms(uint64_t seed, uint64_t range, int count) {
  std::vector<uint32_t> values;
  for (int n = 0; n < count; ++n) {
    // 64 bits are enough: the seed is below 2^32 and the factor below 2^28. From seed 0 the steps
    // give 1, then 134775814.
    seed = (seed * 134775813 + 1) % 4294967296;
    // For range 1000 that second seed gives 134775814 * 1000 / 2^32 = 31.38, cut to 31.
    values.push_back(static_cast<uint32_t>(seed * range / 4294967296));
  }
  return values;
}

TEST(RandomGenerator, FollowsTheRuleForASeed) {
  for (uint32_t seed : {0u, 1u, 12345u, 4294967295u}) {
    for (uint32_t range : {1u, 26u, 1000u, 4294967295u}) {
      MachineOptions options;
      options.seed = seed;
      std::vector<uint32_t> values;
      RunHeadless("", [&] {
        Randomize();
        for (int n = 0; n < 20; ++n) values.push_back(Random(range));
      }, options);
      EXPECT_EQ(values, ExpectedRandoms(seed, range, 20)) << "seed " << seed << " range " << range;
    }
  }
}

TEST(RandomGenerator, HeadlessRunWithoutASeedStartsFromZero) {
  uint32_t seed = 1;
  RunHeadless("", [&] {
    // A seed other than 0, so that the 0 found later must come from Randomize.
    SeedRandom(77);
    Randomize();
    seed = RandomSeed();
  });
  EXPECT_EQ(seed, 0u);
}

TEST(RandomGenerator, TheSeedAsItStandsGivesTheNumbersThatFollow) {
  TestMachine machine;
  SeedRandom(12345);
  EXPECT_EQ(RandomSeed(), 12345u);
  Random(1000);
  const uint32_t now = RandomSeed();
  // Unsigned arithmetic wraps at 2^32, which is the modulus of the rule.
  EXPECT_EQ(now, 12345u * 134775813u + 1u);
  std::vector<uint32_t> next, again;
  for (int n = 0; n < 5; ++n) next.push_back(Random(1000));
  SeedRandom(now);
  for (int n = 0; n < 5; ++n) again.push_back(Random(1000));
  EXPECT_EQ(again, next);
}

TEST(Heap, LimitGivesRunTimeError203) {
  MachineOptions options;
  options.heapLimit = 100000;
  int blocks = 0;
  RunResult result = RunHeadlessCapturing("", [&] {
    void* first = GetMem(MaxHeapBlock);
    FreeMem(first, MaxHeapBlock);  // freed room can be taken again
    for (;;) {
      // The loop has no way out of its own: the GetMem that finds no room ends the run. blocks
      // goes up only after a success, so 2 means that the third block failed; had the first one
      // not been freed, only one more would have fitted.
      GetMem(MaxHeapBlock);
      ++blocks;
    }
  }, options);
  EXPECT_EQ(result.exitCode, 203);
  EXPECT_EQ(blocks, 2);
  EXPECT_NE(result.errors.find("Runtime error 203"), std::string::npos);
}

TEST(Heap, BlockLargerThanTheLargestIsARunTimeError) {
  RunResult result = RunHeadlessCapturing("", [] { GetMem(MaxHeapBlock + 1); });
  EXPECT_EQ(result.exitCode, 203);
}

// A timer handler that does nothing; the test needs one in place only to see it taken out again.
void CountNothing(void*) {}

TEST(StopSignals, EndTheRunAtTheNextPollWithTheCleanUpOfEveryWayOut) {
  // A signal that is ignored when InstallStopSignals runs stays ignored, as the next test shows,
  // and then the run here would not end.
  for (int signal : {SIGHUP, SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);  // not left ignored
  InstallStopSignals();
  struct Case {
    int signal, exitCode;
  };
  // The exit code is 128 plus the signal's number: 1, 2 and 15 give 129, 130 and 143.
  for (Case c : {Case{SIGHUP, 129}, Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
    int polls = 0;
    KeptMachine kept("wait 100\n");
    int exitCode = kept.Run([&] {
      int16_t driver = VGA, mode = VGAHi;
      // The open screen and the timer handler give the end of the run something to clean up.
      InitGraph(driver, mode, TALMERO_GAME_DIR "/");
      SetIntVec(TimerInterrupt, {CountNothing, nullptr});
      KeyPressed();
      ++polls;
      // The signal does not end the program here. The next KeyPressed does, and it does not
      // return, so polls stays at 1.
      std::raise(c.signal);
      KeyPressed();
      ++polls;
    });
    ClearStopSignal();  // as the whole run does at its end
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_EQ(polls, 1);
    EXPECT_FALSE(kept.machine.graph.screen.open);
    EXPECT_TRUE(kept.TimerGivenBack());
  }
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_DFL);
}

TEST(StopSignals, ASignalTheProgramWasStartedToIgnoreStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);  // as under nohup
  InstallStopSignals();
  // The loop never ends by itself; the script's quit ends the run with 0. Had SIGHUP been taken
  // over, the code would be 129.
  int exitCode = RunHeadless("wait 3\nquit\n", [] {
    std::raise(SIGHUP);
    for (;;) KeyPressed();
  });
  EXPECT_EQ(exitCode, 0);
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGPIPE, SIGXFSZ}) std::signal(signal, SIG_DFL);
}

}  // namespace
