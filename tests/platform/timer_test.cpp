// The timer on the headless machine: ticks delivered by waits, the vector and chaining, holding
// ticks off, the speaker log, and the ways a run ends with the timer given back.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "machine_fixture.h"
#include "platform/backend.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/screen.h"

namespace {

// Counts the ticks into its data.
void CountingHandler(void* calls) { ++*static_cast<int*>(calls); }

// Counts the ticks and chains to the handler it replaced.
struct Chained {
  // Has to be filled from GetIntVec before ChainingHandler is installed, since the handler calls
  // it on each tick.
  InterruptHandler previous;
  int calls = 0;
};
void ChainingHandler(void* data) {
  auto* chained = static_cast<Chained*>(data);
  ++chained->calls;
  CallInterruptHandler(chained->previous);
}

// With "wait 3" in the script, the first three polls find no key and bring one tick each, so the
// loop body sees 1, 2 and 3. The fourth poll finds the key and ends the loop.
TEST(Timer, WaitDeliversOneTickPerPollThroughTheVector) {
  int calls = 0;
  std::vector<uint64_t> ticksSeen;
  int exitCode = RunHeadless("wait 3\nkey a\n", [&] {
    SetIntVec(TimerInterrupt, {CountingHandler, &calls});
    while (!KeyPressed()) ticksSeen.push_back(TicksDelivered());
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(ticksSeen, (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_EQ(calls, 3);
}

// The time of day is kept by the handler that the machine installs itself. Four waits leave it at
// 0 when the vector is simply replaced, and bring it to 4 when the new handler passes each tick
// on.
TEST(Timer, ReplacedVectorHidesTicksFromTheMachinesOwnHandlerUnlessItChains) {
  uint64_t timeOfDayAlone = 0, timeOfDayChained = 0;
  int calls = 0;
  Chained chained;
  RunHeadless("wait 4\nkey a\n", [&] {
    SetIntVec(TimerInterrupt, {CountingHandler, &calls});
    // Waiting for the key uses up the four waits that stand before it in the script, so all four
    // ticks have passed when the time of day is read.
    ReadKey();
    timeOfDayAlone = TimeOfDayTicks();
  });
  RunHeadless("wait 4\nkey a\n", [&] {
    // The old handler must be fetched before the new one is set; the other way round
    // ChainingHandler would get itself as its predecessor and call itself without end.
    chained.previous = GetIntVec(TimerInterrupt);
    SetIntVec(TimerInterrupt, {ChainingHandler, &chained});
    ReadKey();
    timeOfDayChained = TimeOfDayTicks();
  });
  EXPECT_EQ(timeOfDayAlone, 0u);
  EXPECT_EQ(timeOfDayChained, 4u);
  EXPECT_EQ(chained.calls, 4);
}

TEST(Timer, TickWaitsWhileTheMainLineHoldsItOff) {
  // 99 is no count this run can give, so the later check for 0 also shows that the assignment was
  // reached.
  uint64_t duringHoldOff = 99, afterwards = 0;
  RunHeadless("", [&] {
    DisableInterrupts();
    DisableInterrupts();  // nested
    Machine& machine = CurrentMachine();
    // The tick comes from a second thread, as DeliverTick has to wait there while the main line
    // holds ticks off.
    std::thread tickSource([&machine] { DeliverTick(machine); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Two calls held the ticks off, so this first release must still let none through; the second
    // one does.
    EnableInterrupts();
    duringHoldOff = TicksDelivered();
    EnableInterrupts();
    // The join must follow the second release, or it would wait for a tick that is still held off.
    // Reading the count after it makes the 1 certain, however late the thread started.
    tickSource.join();
    afterwards = TicksDelivered();
  });
  EXPECT_EQ(duringHoldOff, 0u);
  EXPECT_EQ(afterwards, 1u);
}

// Sounds 1000 Hz from tick 3 to tick 5 and 440 Hz at tick 7.
void BeepingHandler(void*) {
  // The count already includes the tick being handled, so the third tick runs case 3 and is logged
  // with the number 3.
  switch (TicksDelivered()) {
    case 3:
      Sound(1000);
      break;
    case 4:
      Sound(1000);  // the same tone again: no change
      break;
    case 5:
      NoSound();
      break;
    case 7:
      Sound(440);
      break;
    default:
      break;
  }
}

TEST(Timer, SpeakerLogHasOneLinePerChangeWithItsTick) {
  ScratchDirectory scratch;
  MachineOptions options;
  options.speakerLogPath = scratch.In("speaker.log");
  int exitCode = RunHeadless("wait 8\nquit\n", [] {
    SetIntVec(TimerInterrupt, {BeepingHandler, nullptr});
    // The loop has no end of its own: the script's "quit" ends the run from within KeyPressed,
    // with exit code 0.
    for (;;) KeyPressed();
  }, options);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(scratch.Read("speaker.log"), "3 on 1000\n5 off\n7 on 440\n");
}

// Six waits stop short of tick 7, so the log lacks the 440 Hz line that the eight waits of the
// test before produce.
TEST(Timer, MutedSpeakerIsStillLogged) {
  ScratchDirectory scratch;
  MachineOptions options;
  options.mute = true;
  options.speakerLogPath = scratch.In("speaker.log");
  RunHeadless("wait 6\nquit\n", [] {
    SetIntVec(TimerInterrupt, {BeepingHandler, nullptr});
    for (;;) KeyPressed();
  }, options);
  EXPECT_EQ(scratch.Read("speaker.log"), "3 on 1000\n5 off\n");
}

// The path leads through directories that do not exist in the scratch directory. The run must end
// with code 2 and name the option, without the program having been called.
TEST(Timer, UnwritableSpeakerLogStopsTheRunBeforeItStarts) {
  ScratchDirectory scratch;
  MachineOptions options;
  options.speakerLogPath = scratch.In("no/such/dir/speaker.log");
  bool started = false;
  RunResult result = RunHeadlessCapturing("quit\n", [&] { started = true; }, options);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_FALSE(started);
  EXPECT_NE(result.errors.find("--speaker-log"), std::string::npos) << result.errors;
}

// One way for a run to end: the script and program that bring it about, and the exit code and
// message expected of it.
struct EndCase {
  const char* name;
  const char* script;
  std::function<void()> program;
  int exitCode;
  // An empty text is found in any output, so rows with "" put no condition on standard error.
  const char* message;  // on standard error
};

class WaysOut : public ::testing::TestWithParam<EndCase> {};

// The machine is kept beyond its run, so that its screen and timer can be examined after the
// program has ended in the row's way.
TEST_P(WaysOut, GiveTheTimerBackAndCloseTheGraphics) {
  bool screenOpen = false, machinesOwnHandler = false;
  int calls = 0;
  MachineOptions options;
  // A low limit lets the endless GetMem loop of the HeapExhausted row fail soon.
  options.heapLimit = 200000;
  KeptMachine kept(GetParam().script, options);
  RunResult result = kept.RunCapturing([&] {
    // Asked before the vector is replaced: it shows that the run began with the machine's own
    // handler, so the same question after the run tells whether that state was restored.
    machinesOwnHandler = kept.TimerGivenBack();
    SetIntVec(TimerInterrupt, {CountingHandler, &calls});
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, TALMERO_GAME_DIR "/");
    // Noted before the row's program runs, because control does not come back here from a program
    // that halts, throws or loops until the run is ended.
    screenOpen = CurrentScreen().open;
    GetParam().program();
  });
  EXPECT_EQ(result.exitCode, GetParam().exitCode);
  EXPECT_NE(result.errors.find(GetParam().message), std::string::npos) << result.errors;
  EXPECT_TRUE(machinesOwnHandler);
  EXPECT_TRUE(screenOpen);
  EXPECT_FALSE(kept.machine.graph.screen.open);
  EXPECT_TRUE(kept.TimerGivenBack());
}

// The last argument makes each row's name part of its test's name, so the names must differ and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Machine, WaysOut,
    ::testing::Values(
        EndCase{"Return", "", [] {}, 0, ""},
        EndCase{"Quit", "wait 2\nquit\n", [] { for (;;) KeyPressed(); }, 0, ""},
        EndCase{"ScriptUsedUp", "key a\n", [] { for (;;) ReadKey(); }, 3,
                "script ended while the game was waiting for input"},
        EndCase{"Halt", "", [] { Halt(42); }, 42, ""},
        EndCase{"Exception", "", [] { throw std::runtime_error("lost"); }, 217, "Runtime error 217"},
        EndCase{"HeapExhausted", "", [] { for (;;) GetMem(MaxHeapBlock); }, 203, "Runtime error 203"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
