// The stop watch: a stop signal that the main line does not act on ends the process from the
// watch's thread within two seconds, with the speaker log closed; a run that ends by itself, also
// after a stop, keeps it quiet. Each case runs in a child process of its own.
#include "platform/window/stop_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "platform/machine.h"
#include "platform/machine_state.h"
#include "support/test_directory.h"

namespace {

using namespace std::chrono_literals;

// The child is a fork of the test at the statement: it writes where the test then looks.
class StopWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
  TestDirectory directory_{"window"};
};

// The main line hangs (as in a call to a stopped X server) with a line of the speaker log still
// in its buffer.
TEST_F(StopWatchTest, StopTheMainLineNeverActsOnEndsTheProcessWithTheLogClosed) {
  const std::string log = directory_.In("speaker.log");
  EXPECT_EXIT(
      {
        InstallStopSignals();
        Machine machine{MachineOptions{}};
        machine.timer.speakerLog = std::fopen(log.c_str(), "w");
        std::fputs("7 on 1000\n", machine.timer.speakerLog);
        StopWatch watch(&machine);
        const auto asked = std::chrono::steady_clock::now();
        std::raise(SIGTERM);
        while (std::chrono::steady_clock::now() - asked < 2s) std::this_thread::sleep_for(10ms);
        std::_Exit(0);  // the watch did not end it in time
      },
      ::testing::ExitedWithCode(143),
      "^talmero: the display does not answer: the game ends without it\n$");
  EXPECT_EQ(ReadFileText(log), "7 on 1000\n");
}

TEST_F(StopWatchTest, RunThatEndsByItselfKeepsTheWatchQuiet) {
  EXPECT_EXIT(
      {
        InstallStopSignals();
        { StopWatch idle(nullptr); }
        StopWatch watch(nullptr);
        std::raise(SIGTERM);
        std::this_thread::sleep_for(300ms);  // the main line at its next poll, ending the run
        std::_Exit(StopExitCode() == 143 ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "^$");
}

}  // namespace
