// The board's wait: a press is MousePick's to the pixel and the poll, a held pointer enters the
// cells whose middles its way passes, and typed keys are read as they come.
#include <string>
#include <vector>

#include "input/board_wait.h"
#include "input_fixture.h"
#include "platform/backend.h"

namespace {

// Neighbouring cells lie 40 pixels apart, so with the middle of cell (1,1) at 37,157 a motion of
// 120 to the right ends at 157,157, the middle of cell (4,1).
constexpr Grid BagoVexGrid{20, 140, 4, 6, 40, 40};
constexpr CellCentre Middles{7, 20};

// The motion is relative. A fresh run's pointer starts at 0,0, so Motion(300, 30) followed by
// Motion(-200, 200) leaves it at 100,230.
std::string Motion(int dx, int dy) {
  return "mouse move " + std::to_string(dx) + " " + std::to_string(dy) + "\n";
}

// A backdrop in which the pointer's saving and restoring shows.
void PaintStripes() {
  // Colours run from 10 to 14 in blocks three pixels wide, shifted by one colour on each row: x 0
  // to 2 is 10 on row 0 and 11 on row 1. Pixels put back in the wrong place therefore differ from
  // the backdrop, which a plain fill would hide.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) PutPixel(x, y, 10 + (x / 3 + y) % 5);
  }
}

std::string Cells(const std::vector<Cell>& cells) {
  std::string text;
  for (const Cell& cell : cells) {
    text += "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
  }
  return text;
}

}  // namespace

TEST_F(InputTest, WithoutAHeldSlideTheBoardsWaitIsMousePickToThePixelAndThePoll) {
  // Presses beside the board, with motion in their poll, right and left together, a release.
  const std::string scripts[] = {
      Motion(50, 160) + "wait 1\nmouse down left\n",
      Motion(300, 30) + "click left\nwait 2\n" + Motion(-200, 200) + "wait 1\nmouse down left\n",
      "mouse down left\nmouse up left\n" + Motion(60, 170) + "mouse down right\nmouse down left\n",
      Motion(70, 150) + "wait 3\n" + Motion(1, 1) + "click middle\n",
  };
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    struct Seen {
      GridPick pick;
      MouseState mouse;
      std::vector<std::vector<uint8_t>> shots;
      std::vector<uint8_t> after;
    };
    // Plays the script once through either function. The mouse state is reset first, so that
    // buttons and position left by one run cannot reach the other, and the shots are copied out
    // because the next Run clears them.
    const auto run = [&](bool boardWait) {
      Seen seen;
      TestMouse = MouseState{};
      EXPECT_EQ(Run(script + "wait 5\n", [&] {
                  PaintStripes();
                  Slide slide;
                  if (boardWait) {
                    const BoardInput input =
                        WaitOnBoard(TestMouse, TestClock, BagoVexGrid, Middles, slide, {});
                    EXPECT_EQ(input.kind, BoardInput::Kind::Press);
                    seen.pick = input.pick;
                  } else {
                    seen.pick = MousePick(TestMouse, TestClock, BagoVexGrid);
                  }
                  // The shots are taken at ticks only; this adds the screen as the wait leaves it.
                  seen.after = CurrentScreen().pixels;
                }),
                0);
      seen.mouse = TestMouse;
      seen.shots = TickSnapshot::shots;
      return seen;
    };
    const Seen picked = run(false), waited = run(true);
    EXPECT_EQ(waited.pick.column, picked.pick.column);
    EXPECT_EQ(waited.pick.row, picked.pick.row);
    EXPECT_EQ(waited.pick.buttons, picked.pick.buttons);
    EXPECT_EQ(waited.mouse.MouseX, picked.mouse.MouseX);
    EXPECT_EQ(waited.mouse.MouseY, picked.mouse.MouseY);
    EXPECT_EQ(waited.mouse.MouseButtons, picked.mouse.MouseButtons);
    EXPECT_EQ(waited.mouse.PreviousButtons, picked.mouse.PreviousButtons);
    // Comparing the whole lists also compares the number of ticks, so a wait that returns a tick
    // early or late fails here.
    EXPECT_EQ(waited.shots, picked.shots) << "the screen at every tick";
    EXPECT_EQ(waited.after, picked.after);
  }
}

TEST_F(InputTest, AHeldPointerEntersTheCellsWhoseMiddlesItsWayPasses) {
  struct Case {
    const char* what;
    std::string motion;  // from the middle of cell (1,1), at 37, 157
    std::string entered;
    bool lifted;
  };
  // The diagonal step goes from 37,157 straight to 77,197, so neither (2,1) nor (1,2) is entered.
  // The way off the board and back ends at 77,157 and passes the middle of (1,1) again, which is
  // not reported because the slide is already in that cell.
  const Case cases[] = {
      {"one lump across the row", Motion(120, 0), "(2,1)(3,1)(4,1)", false},
      {"down the column, let go", Motion(0, 80) + "mouse up left\n", "(1,2)(1,3)", true},
      {"below the tiles' middles, past the row", Motion(0, 20) + Motion(120, 0), "", false},
      {"a diagonal step", Motion(40, 40), "(2,2)", false},
      {"off the board and back", Motion(-37, 0) + Motion(77, 0), "(2,1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMouse = MouseState{};
    // An earlier case may have ended by the time running out, and the flag would then still be
    // raised.
    TestClock.TimeUp = false;
    TickSnapshot::ticksUntilTimeUp = 3;  // a wait that nothing ends ends there
    BoardInput input;
    EXPECT_EQ(Run(Motion(37, 157) + "mouse down left\n" + c.motion + "wait 5\n", [&] {
                Slide slide;
                input = WaitOnBoard(TestMouse, TestClock, BagoVexGrid, Middles, slide, {});
                ASSERT_EQ(input.kind, BoardInput::Kind::Press);
                slide = {.held = true, .cell = {1, 1}, .slid = false};
                input = WaitOnBoard(TestMouse, TestClock, BagoVexGrid, Middles, slide, {});
                // The motion and the release are separate events, so the first wait may return the
                // cells before the button is up. A second wait then fetches the release, and the
                // earlier cells are put in front to keep the order of entry.
                if (input.kind == BoardInput::Kind::Slide && !input.lifted && c.lifted) {
                  const std::vector<Cell> first = input.entered;
                  input = WaitOnBoard(TestMouse, TestClock, BagoVexGrid, Middles, slide, {});
                  input.entered.insert(input.entered.begin(), first.begin(), first.end());
                }
              }),
              0);
    if (c.entered.empty()) {
      EXPECT_EQ(input.kind, BoardInput::Kind::TimeUp) << "nothing entered: the wait went on";
    } else {
      EXPECT_EQ(input.kind, BoardInput::Kind::Slide);
      EXPECT_EQ(Cells(input.entered), c.entered);
      EXPECT_EQ(input.lifted, c.lifted);
    }
  }
}

TEST_F(InputTest, KeysThatCameTogetherAreReadWithoutAnotherPoll) {
  // Two keys arrive with the tick, as a window takes in a burst of host events; the script ends
  // there, so any poll after it would end the run with exit code 3.
  TickSnapshot::onTick = [] {
    // The script's single tick calls this once, so exactly two keys are queued.
    PushKey('a', 0x1E);
    PushKey('b', 0x30);
  };
  std::string read;
  EXPECT_EQ(Run("wait 1\n", [&] {
              Slide slide;
              for (int k = 0; k < 2; ++k) {
                const BoardInput input =
                    WaitOnBoard(TestMouse, TestClock, BagoVexGrid, Middles, slide, {.keys = true});
                ASSERT_EQ(input.kind, BoardInput::Kind::Key);
                // The wait only reports that a key is there; it stays queued until this read takes
                // it, which leaves 'b' for the second round.
                read.push_back(static_cast<char>(ReadKeyCode()));
              }
            }),
            0);
  EXPECT_EQ(read, "ab");
}
