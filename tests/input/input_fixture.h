// A headless machine with the graphics screen open in a directory of the test's own, the input
// globals reset, and a look at the screen taken in the middle of a wait.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/keys.h"
#include "input/mouse.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "shared/clock.h"
#include "shared/style.h"
#include "support/test_directory.h"
#include "support/test_session.h"


// The screen at each timer tick of the run: a script's "wait 1" in the middle of a pick shows
// what the player sees at that moment. A chosen tick can also raise the time-up flag.
struct TickSnapshot {
  static inline std::vector<std::vector<uint8_t>> shots;
  static inline int width = 0;
  static inline int ticksUntilTimeUp = -1;  // -1: the time never runs out
  static inline void (*onTick)() = nullptr;  // host input arriving together with the tick

  static void Handler(void*) {
    const Screen& screen = CurrentScreen();
    shots.push_back(screen.pixels);
    width = screen.width;
    if (ticksUntilTimeUp > 0 && --ticksUntilTimeUp == 0) TestClock.TimeUp = true;
    if (onTick != nullptr) onTick();
  }
  static void Install() {
    shots.clear();
    SetIntVec(TimerInterrupt, {Handler, nullptr});
  }
  static size_t Taken() { return shots.size(); }
  static unsigned At(int x, int y, size_t tick = 0) {
    return shots.at(tick).at(static_cast<size_t>(y) * width + x);
  }
};

// What the last pick of a test returned; the keyboard cursor of the next starts there.
inline GridPick Picked;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_.CopyGameFiles(GraphicsFiles);
    TestMouse = MouseState{};
    Picked = GridPick{};
    TestClock.TimeUp = false;
    TestStyle = Style{};
    TickSnapshot::ticksUntilTimeUp = -1;
    TickSnapshot::onTick = nullptr;
  }
  void TearDown() override {
    TestClock.TimeUp = false;
    TestStyle.ColourScheme = 0;
  }

  // Runs body on a fresh headless machine with the VGA screen open and filled with background,
  // the tick snapshot ready; returns the exit code of the run.
  int Run(const std::string& script, const std::function<void()>& body,
          MachineOptions options = {}) {
    return RunHeadless(
        script,
        [&] {
          int16_t driver = Detect, mode = 0;
          InitGraph(driver, mode, "");
          ASSERT_EQ(GraphResult(), grOk);
          SetFillStyle(SolidFill, Background);
          Bar(0, 0, GetMaxX(), GetMaxY());
          TickSnapshot::Install();
          body();
        },
        options);
  }

  static constexpr int Background = 4;  // red: neither a cursor colour nor an erase colour
  TestDirectory directory_{"input"};
};
