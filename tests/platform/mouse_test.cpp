// The mouse driver and the video BIOS on the headless machine: reset, motion counters, buttons
// held for one poll by a click, and the VESA query.
#include <gtest/gtest.h>

#include <vector>

#include "machine_fixture.h"
#include "platform/backend.h"
#include "platform/bios.h"

namespace {

// Runs one mouse interrupt with the function number in AX and hands back the registers as the
// driver left them, so a test picks its answer out of AX, BX, CX or DX.
Registers Call(uint16_t function) {
  Registers regs;
  regs.ax = function;
  MouseInterrupt(regs);
  return regs;
}

// BX carries the buttons as bits: 1 left, 2 right, 4 middle. The call also moves the script on, so
// tests use it to play a step even when they drop the result.
uint16_t ButtonsAtPoll() { return Call(0x0003).bx; }

TEST(MouseDriver, ResetAnswersWhetherADriverIsLoaded) {
  uint16_t withMouse = 0, withoutMouse = 1;
  RunHeadless("", [&] { withMouse = Call(0x0000).ax; });
  MachineOptions options;
  options.mouse = false;
  RunHeadless("", [&] { withoutMouse = Call(0x0000).ax; }, options);
  EXPECT_EQ(withMouse, 0xFFFF);
  EXPECT_EQ(withoutMouse, 0);
}

// The first two polls play two moves, which add up to 5 + 2 = 7 and -3 + 1 = -2. Reading the
// counters takes no script step, so the third move shows only after the next poll. The counters
// are signed 16-bit values held in unsigned registers, hence the casts.
TEST(MouseDriver, MotionCountersAddUpUntilReadThenStartAgain) {
  Registers first, second;
  RunHeadless("mouse move 5 -3\nmouse move 2 1\nmouse move -20 0\n", [&] {
    Call(0x0000);
    ButtonsAtPoll();
    ButtonsAtPoll();
    first = Call(0x000B);
    ButtonsAtPoll();
    second = Call(0x000B);
  });
  EXPECT_EQ(static_cast<int16_t>(first.cx), 7);
  EXPECT_EQ(static_cast<int16_t>(first.dx), -2);
  EXPECT_EQ(static_cast<int16_t>(second.cx), -20);
  EXPECT_EQ(static_cast<int16_t>(second.dx), 0);
}

// The poll comes before the reset so that there is motion to forget.
TEST(MouseDriver, ResetForgetsMotion) {
  Registers afterReset;
  RunHeadless("mouse move 9 9\n", [&] {
    ButtonsAtPoll();
    Call(0x0000);
    afterReset = Call(0x000B);
  });
  EXPECT_EQ(afterReset.cx, 0);
  EXPECT_EQ(afterReset.dx, 0);
}

// A click takes two polls, press and release: 1, 0. The wait gives the second 0, then right down
// is 2, left added 3, right up 1, and the middle click 5 and back to 1, because left is still
// held.
TEST(MouseDriver, ClickIsHeldForOnePollThenReleased) {
  std::vector<uint16_t> buttons;
  RunHeadless("click left\nwait 1\nmouse down right\nmouse down left\nmouse up right\nclick middle\n", [&] {
    for (int poll = 0; poll < 8; ++poll) buttons.push_back(ButtonsAtPoll());
  });
  EXPECT_EQ(buttons, (std::vector<uint16_t>{1, 0, 0, 2, 3, 1, 5, 1}));
}

TEST(MouseDriver, ButtonPollIsAPollOfTheMachine) {
  uint64_t ticks = 0;
  RunHeadless("wait 3\n", [&] {
    for (int poll = 0; poll < 3; ++poll) ButtonsAtPoll();
    ticks = TicksDelivered();
  });
  EXPECT_EQ(ticks, 3u);
}

TEST(VideoBios, AnswersTheVesaQueryOnlyOnASuperVga) {
  struct Case {
    Adapter display;
    uint16_t ax;
  };
  // 0x004F is the VESA answer for a supported call that succeeded. The other displays leave AX as
  // it was on entry, 0x4F03.
  for (Case c : {Case{Adapter::Svga, 0x004F}, Case{Adapter::Vga, 0x4F03}, Case{Adapter::Ega, 0x4F03},
                 Case{Adapter::None, 0x4F03}}) {
    MachineOptions options;
    options.display = c.display;
    Registers regs;
    RunHeadless("", [&] {
      regs.ax = 0x4F03;
      VideoInterrupt(regs);
    }, options);
    EXPECT_EQ(regs.ax, c.ax) << "display " << static_cast<int>(c.display);
  }
}

}  // namespace
