// The mouse: the drawn pointer and what it saves, waiting for a press, clamping, and grid picking.
#include <string>
#include <vector>

#include "input_fixture.h"
#include "platform/backend.h"

namespace {

// The arrow as it looks on the screen: # black outline, o light grey inside, . see-through.
const char* const Arrow[16] = {
    "########........", "#ooooo#.........", "#oooo#..........", "#oooo#..........",
    "#ooooo#.........", "#o##ooo#........", "##..#ooo#.......", "#....#oo#.......",
    "......##........", "................", "................", "................",
    "................", "................", "................", "................",
};

// A backdrop in which every pixel tells where it is, in colours the arrow never uses.
unsigned Pattern(int x, int y) { return 10 + (x + 2 * y) % 6; }
// Neighbours differ by 1 across and by 2 down, modulo 6: 0, 0 is 10, 1, 0 is 11 and 0, 1 is 12. A
// background put back one pixel off in either direction therefore shows up as wrong.
void PaintPattern() {
  for (int y = 0; y < 260; ++y)
    for (int x = 0; x < 260; ++x) PutPixel(x, y, static_cast<int>(Pattern(x, y)));
}
// The pixels of the square from 0, 0 to size - 1, size - 1 that no longer show the pattern.
int OffPattern(int size) {
  // size must not go beyond 260, since PaintPattern paints no further and the unpainted pixels
  // would be counted as damage.
  int off = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (GetPixel(x, y) != Pattern(x, y)) ++off;
  return off;
}

// Colour of the arrow over the pattern at pointer position (px, py), as seen at pixel (x, y).
unsigned ArrowOverPattern(int px, int py, int x, int y) {
  // i is the column and j the row inside the arrow, but the strings are indexed row first. For a
  // pointer at 100, 50 the pixel 102, 51 gives i = 2, j = 1, an 'o', so 7. Dots and pixels outside
  // the 16 by 16 square fall through to the pattern.
  int i = x - px, j = y - py;
  if (i >= 0 && i < 16 && j >= 0 && j < 16) {
    if (Arrow[j][i] == '#') return 0;
    if (Arrow[j][i] == 'o') return 7;
  }
  return Pattern(x, y);
}

constexpr Grid ModeMenu{18, 73, 0, 2, 140, 31};
constexpr Grid BagoVexBoard{20, 140, 4, 6, 40, 40};

// No start cell goes in here, unlike a keyboard pick: the cell follows from the position held in
// TestMouse. That state outlives the call, so position and buttons carry over into the next pick
// unless a test resets them.
void Pick(const Grid& g) { Picked = MousePick(TestMouse, TestClock, g); }

// The script moves the mouse by a distance, not to a place. A test that wants a certain position
// must know where the pointer stands before the move.
std::string Motion(int dx, int dy) {
  return "mouse move " + std::to_string(dx) + " " + std::to_string(dy) + "\n";
}

}  // namespace

TEST_F(InputTest, ResetMouseFindsTheDriverOrItsAbsence) {
  for (bool mouse : {true, false}) {
    MachineOptions options;
    options.mouse = mouse;
    // Position and MousePresent are first set to values that differ from the expected ones, so the
    // checks can pass only if ResetMouse writes them. The position must go back to 0, 0 even when
    // there is no mouse.
    TestMouse.MouseX = 7;
    TestMouse.MouseY = 9;
    TestMouse.MousePresent = !mouse;
    EXPECT_EQ(RunHeadless("", [] { ResetMouse(TestMouse); }, options), 0);
    EXPECT_EQ(TestMouse.MousePresent, mouse);
    EXPECT_EQ(TestMouse.MouseX, 0);
    EXPECT_EQ(TestMouse.MouseY, 0);
  }
}

TEST_F(InputTest, PointerFollowsTheMouseAndGivesBackWhatItCovered) {
  // The two waits give two pictures, numbered 0 and 1: the arrow at its start and the arrow after
  // the move. The press comes last because it ends MouseWait.
  EXPECT_EQ(Run("wait 1\n" + Motion(100, 50) + "wait 1\nmouse down left\n",
                [] {
                  PaintPattern();
                  MouseWait(TestMouse, TestClock);
                  ASSERT_EQ(TickSnapshot::Taken(), 2u);
                  int wrongAtStart = 0, wrongAfterMove = 0, wrongSaved = 0;
                  for (int y = 0; y < 160; ++y) {
                    for (int x = 0; x < 160; ++x) {
                      if (TickSnapshot::At(x, y, 0) != ArrowOverPattern(0, 0, x, y)) ++wrongAtStart;
                      if (TickSnapshot::At(x, y, 1) != ArrowOverPattern(100, 50, x, y))
                        ++wrongAfterMove;
                    }
                  }
                  // SaveUnder is indexed column first, the other way round from Arrow. All 256
                  // pixels are compared, also those below the see-through parts, and they must
                  // still be there after the pointer has been taken off.
                  for (int i = 0; i < 16; ++i)
                    for (int j = 0; j < 16; ++j)
                      if (TestMouse.SaveUnder[i][j] != Pattern(100 + i, 50 + j)) ++wrongSaved;
                  EXPECT_EQ(wrongAtStart, 0) << "the arrow at 0, 0 before the move";
                  EXPECT_EQ(wrongAfterMove, 0) << "the arrow at 100, 50, and nothing at 0, 0";
                  EXPECT_EQ(OffPattern(160), 0) << "the pointer must be off the screen on return";
                  EXPECT_EQ(wrongSaved, 0) << "TestMouse.SaveUnder[column][row] holds what lay under it";
                }),
            0);
  EXPECT_EQ(TestMouse.MouseX, 100);
  EXPECT_EQ(TestMouse.MouseY, 50);
  EXPECT_EQ(TestMouse.MouseButtons, 1);
}

TEST_F(InputTest, PointerStopsAtTheScreenEdges) {
  // x and y are where the moves must end on a screen of 640 by 480. The last case guards the
  // arithmetic: 639 + 32767 is 33406, more than an int16_t holds, and a sum that wrapped to a
  // negative number would stop at 0 and not at 639.
  struct Case {
    std::vector<std::pair<int, int>> moves;
    int16_t x, y;
  } const cases[] = {
      {{{-5, -7}}, 0, 0},
      {{{5000, 3000}}, 639, 479},
      {{{639, 479}}, 639, 479},
      {{{640, 480}}, 639, 479},
      {{{700, -3}}, 639, 0},
      {{{-1, 479}}, 0, 479},
      {{{100, 100}, {-101, 0}}, 0, 100},
      {{{32767, 32767}, {-32768, -32768}}, 0, 0},
      {{{639, 0}, {32767, 10}}, 639, 10},
  };
  for (const Case& c : cases) {
    // The case before ended with the left button down and the pointer somewhere else. Without this
    // reset the moves would start from there, and the old button state would reach into the new
    // case.
    TestMouse.MouseX = TestMouse.MouseY = 0;
    TestMouse.MouseButtons = TestMouse.PreviousButtons = 0;
    std::string script;
    for (auto [dx, dy] : c.moves) script += Motion(dx, dy);
    // The tick gives a picture of the pointer at its final place, before the press removes it.
    script += "wait 1\nmouse down left\n";
    unsigned corner = 99;
    EXPECT_EQ(Run(script,
                  [&] {
                    MouseWait(TestMouse, TestClock);
                    ASSERT_EQ(TickSnapshot::Taken(), 1u);
                    // The arrow's first pixel is black and lies exactly at the pointer position,
                    // so it can be seen even at 639, 479, where the rest of the arrow falls off
                    // the screen.
                    corner = TickSnapshot::At(c.x, c.y);
                  }),
              0)
        << script;
    EXPECT_EQ(TestMouse.MouseX, c.x) << script;
    EXPECT_EQ(TestMouse.MouseY, c.y) << script;
    EXPECT_EQ(corner, 0u) << script << ": the arrow's tip is drawn at the position";
  }
}

TEST_F(InputTest, ReleaseNeverEndsAWaitAndAHeldButtonEndsOnlyOne) {
  int16_t firstX = -1, firstButtons = -1;
  // The motions mark how far the script got. X = 10 at the end means that the second wait outlived
  // the button still held, and Y = 10 that it outlived the release as well. Both waits share one
  // run so that the held button carries over from the first to the second.
  EXPECT_EQ(Run("mouse down left\n" + Motion(10, 0) + "mouse up left\n" + Motion(0, 10) +
                    "mouse down right\n",
                [&] {
                  MouseWait(TestMouse, TestClock);  // a button held at the first poll of the run is a press
                  // The second wait writes to the same TestMouse, so the first result has to be
                  // copied out here.
                  firstX = TestMouse.MouseX;
                  firstButtons = TestMouse.MouseButtons;
                  MouseWait(TestMouse, TestClock);
                }),
            0);
  EXPECT_EQ(firstX, 0);
  EXPECT_EQ(firstButtons, 1);
  EXPECT_EQ(TestMouse.MouseX, 10) << "the held left button ended the second wait";
  EXPECT_EQ(TestMouse.MouseY, 10) << "the release ended the second wait";
  EXPECT_EQ(TestMouse.MouseButtons, 2);
}

TEST_F(InputTest, PressWithMotionInOnePollMovesFirstAndLeavesThePointerOff) {
  // In the window a quick flick and click can reach the game between two polls.
  TickSnapshot::onTick = [] {
    // Both calls happen inside one tick, so the poll after it finds the motion and the press
    // together. Script lines could not promise that, and so the script below holds nothing but the
    // tick.
    AddMouseMotion(120, 90);
    SetMouseButtons(1);
  };
  EXPECT_EQ(Run("wait 1\n",
                [] {
                  PaintPattern();
                  MouseWait(TestMouse, TestClock);
                  EXPECT_EQ(OffPattern(260), 0) << "no pointer at the old place nor the new";
                }),
            0);
  EXPECT_EQ(TestMouse.MouseX, 120);
  EXPECT_EQ(TestMouse.MouseY, 90);
  EXPECT_EQ(TestMouse.MouseButtons, 1);
}

TEST_F(InputTest, PressOutsideTheGridIsIgnoredAndRightAfterLeftGivesButtonsThree) {
  // The first press is at 0, 0, outside the menu, which starts at 18, 73. The left button stays
  // down while the pointer goes to 30, 80, in cell 0, 0, and the right press then gives 1 + 2 = 3.
  EXPECT_EQ(Run("mouse down left\nwait 1\n" + Motion(30, 80) + "mouse down right\n",
                [] {
                  Pick(ModeMenu);
                  ASSERT_EQ(TickSnapshot::Taken(), 1u);
                  EXPECT_EQ(TickSnapshot::At(0, 0), 0u) << "the pointer is drawn again";
                  EXPECT_EQ(TickSnapshot::At(2, 1), 7u) << "the pointer is drawn again";
                }),
            0);
  EXPECT_EQ(Picked.column, 0);
  EXPECT_EQ(Picked.row, 0);
  EXPECT_EQ(Picked.buttons, 3);
  EXPECT_EQ(Picked.key, 0) << "a mouse pick carries no key";
}

TEST_F(InputTest, GridTakesItsOriginButNotItsRightAndBottomBounds) {
  // The board covers x from 20 to 219 and y from 140 to 419, because 20 + 5 * 40 = 220 and 140 + 7
  // * 40 = 420 are already outside. Inside, the division rounds down: x = 59 gives 39 / 40 = 0 and
  // x = 60 gives 1.
  struct Case {
    Grid grid;
    int x, y;
    bool inside;
    uint16_t column, row;  // when inside
  } const cases[] = {
      {BagoVexBoard, 20, 140, true, 0, 0},    {BagoVexBoard, 219, 419, true, 4, 6},
      {BagoVexBoard, 59, 179, true, 0, 0},    {BagoVexBoard, 60, 180, true, 1, 1},
      {BagoVexBoard, 220, 300, false, 0, 0},  {BagoVexBoard, 100, 420, false, 0, 0},
      {BagoVexBoard, 19, 300, false, 0, 0},   {BagoVexBoard, 100, 139, false, 0, 0},
      {ModeMenu, 18, 73, true, 0, 0},         {ModeMenu, 157, 165, true, 0, 2},
      {ModeMenu, 158, 100, false, 0, 0},      {ModeMenu, 100, 166, false, 0, 0},
      {ModeMenu, 100, 134, true, 0, 1},       {ModeMenu, 100, 135, true, 0, 2},
  };
  // After a press outside, the player moves to a cell both grids hold and clicks again.
  constexpr int fallbackX = 150, fallbackY = 150;
  for (const Case& c : cases) {
    TestMouse.MouseX = TestMouse.MouseY = 0;
    TestMouse.MouseButtons = TestMouse.PreviousButtons = 0;
    // The button is released before the second move because a button still held would not count as
    // a new press. When the first press is inside the grid, the pick is over and the rest of the
    // script goes unused.
    std::string script = Motion(c.x, c.y) + "mouse down left\nmouse up left\n" +
                         Motion(fallbackX - c.x, fallbackY - c.y) + "mouse down left\n";
    EXPECT_EQ(Run(script, [&] { Pick(c.grid); }), 0) << c.x << ", " << c.y;
    const uint16_t column = c.inside ? c.column : (fallbackX - c.grid.originX) / c.grid.cellWidth;
    const uint16_t row = c.inside ? c.row : (fallbackY - c.grid.originY) / c.grid.cellHeight;
    EXPECT_EQ(Picked.column, column) << c.x << ", " << c.y;
    EXPECT_EQ(Picked.row, row) << c.x << ", " << c.y;
    EXPECT_EQ(Picked.buttons, 1) << c.x << ", " << c.y;
  }
}

TEST_F(InputTest, TimeUpEndsTheWaitWithinOnePollWithoutApplyingItsMotion) {
  TestClock.TimeUp = true;
  // The motion is waiting when the wait begins with the time already up. It must stay unapplied,
  // and the 32 pixel square checked below would show an arrow left at 0, 0 or at 10, 10.
  EXPECT_EQ(Run(Motion(10, 10),
                [] {
                  PaintPattern();
                  MouseWait(TestMouse, TestClock);
                  EXPECT_EQ(OffPattern(32), 0);
                }),
            0);
  EXPECT_EQ(TestMouse.MouseX, 0);
  EXPECT_EQ(TestMouse.MouseY, 0);
}

TEST_F(InputTest, TimeRunningOutEndsTheWaitAtTheNextPoll) {
  TickSnapshot::ticksUntilTimeUp = 2;
  EXPECT_EQ(Run(Motion(5, 6) + "wait 20\n", [] { MouseWait(TestMouse, TestClock); }), 0);
  EXPECT_TRUE(TestClock.TimeUp);
  EXPECT_EQ(TestMouse.MouseX, 5);
  EXPECT_EQ(TestMouse.MouseY, 6);
}

TEST_F(InputTest, TimeUpEndsAPickWhereverThePointerIs) {
  // When the time ends the pick, column and row are worked out from the pointer without being
  // limited to the grid. At 639, 479 that is (639 - 20) / 40 = 15 and (479 - 140) / 40 = 8, far
  // past the last cell 4, 6. A caller must not use them as indices in that case.
  struct Case {
    Grid grid;
    int16_t x, y;
    uint16_t column, row;
  } const cases[] = {
      {BagoVexBoard, 30, 150, 0, 0},
      {BagoVexBoard, 219, 419, 4, 6},
      {ModeMenu, 0, 0, 0, 65534},      // left by less than a cell: 0; above by more: -2
      {ModeMenu, 300, 100, 2, 0},      // right of a one-column grid: beyond its last column
      {BagoVexBoard, 639, 479, 15, 8},
  };
  for (const Case& c : cases) {
    TestMouse.MouseX = c.x;
    TestMouse.MouseY = c.y;
    TestMouse.MouseButtons = TestMouse.PreviousButtons = 0;
    // No expected value below is 9, so a field that the pick failed to write would be noticed.
    Picked = GridPick{9, 9, 9, 9};
    TestClock.TimeUp = true;
    EXPECT_EQ(Run("wait 1\n", [&] { Pick(c.grid); }), 0) << c.x << ", " << c.y;
    EXPECT_EQ(Picked.column, c.column) << c.x << ", " << c.y;
    EXPECT_EQ(Picked.row, c.row) << c.x << ", " << c.y;
    EXPECT_EQ(Picked.buttons, 0) << c.x << ", " << c.y;
    EXPECT_EQ(Picked.key, 0) << c.x << ", " << c.y;
  }
}
