// Pixels, lines, rectangles and bars: corners, clipping, the BGI fill patterns and colour masking.
#include <functional>

#include "graph_fixture.h"

TEST_F(GraphTest, BarFillsBothCornersInAnyOrderAndNothingAround) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetFillStyle(SolidFill, 4);
  Bar(30, 20, 10, 5);  // corners given the other way round
  EXPECT_EQ(GetPixel(10, 5), 4u);
  EXPECT_EQ(GetPixel(30, 20), 4u);
  EXPECT_EQ(GetPixel(10, 20), 4u);
  // Columns 10 to 30 are 21 and rows 5 to 20 are 16, both ends counted, so 336 pixels are lit in
  // the larger box and none beyond the bar.
  EXPECT_EQ(CountLit(0, 0, 50, 50), 21 * 16);
  EXPECT_EQ(GetPixel(9, 5), 0u);
  EXPECT_EQ(GetPixel(31, 20), 0u);
  EXPECT_EQ(GetPixel(10, 21), 0u);
}

TEST_F(GraphTest, RectangleIsAOnePixelOutlineWithBothCorners) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetColor(14);
  Rectangle(100, 50, 133, 83);
  for (auto [x, y] : {std::pair{100, 50}, {133, 50}, {100, 83}, {133, 83}, {117, 50}, {100, 70}})
    EXPECT_EQ(GetPixel(x, y), 14u) << x << "," << y;
  EXPECT_EQ(GetPixel(101, 51), 0u);
  // Each side is 34 pixels long (100 to 133). Four sides share four corners: 4 * 34 - 4 = 132 = 4
  // * 33. A thicker line or a gap would change the count.
  EXPECT_EQ(CountLit(95, 45, 140, 90), 4 * 33);
}

TEST_F(GraphTest, LineIncludesBothEndsAndStepsOnePixelAtATime) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetColor(15);
  Line(10, 10, 20, 10);
  EXPECT_EQ(CountLit(0, 0, 30, 10), 11);
  Line(40, 10, 50, 15);  // shallow: one pixel per column
  EXPECT_EQ(GetPixel(40, 10), 15u);
  EXPECT_EQ(GetPixel(50, 15), 15u);
  // Exactly one lit pixel in each of the 11 columns: no gaps and no doubled steps where the line
  // moves down a row.
  for (int x = 40; x <= 50; ++x) EXPECT_EQ(CountLit(x, 0, x, 40), 1) << x;
  Line(70, 30, 60, 20);  // diagonal drawn backwards
  // The slope is exactly 1, so the line must pass through every (60 + i, 20 + i), although it was
  // drawn from the lower end.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(GetPixel(60 + i, 20 + i), 15u) << i;
  Line(5, 100, 5, 100);  // a single point
  EXPECT_EQ(GetPixel(5, 100), 15u);
}

TEST_F(GraphTest, DrawingIsClippedToTheScreen) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  SetFillStyle(SolidFill, 2);
  Bar(-100, -50, 5, 3);
  // What remains of the bar is columns 0 to 5 and rows 0 to 3, 24 pixels.
  EXPECT_EQ(CountLit(0, 0, 20, 20), 6 * 4);
  Bar(630, 470, 2000, 2000);
  EXPECT_EQ(GetPixel(639, 479), 2u);
  EXPECT_EQ(CountLit(620, 460, 639, 479), 10 * 10);
  SetColor(9);
  Line(-10, 200, 700, 200);
  EXPECT_EQ(CountLit(0, 200, 639, 200), 640);
  Rectangle(-5, -5, 700, 600);  // wholly around the screen: nothing visible
  // The box avoids the first bar and the line at row 200, so only the rectangle could light it.
  // Moving its corners to the screen's edge instead of clipping would draw a side down column 639,
  // which is inside the box.
  EXPECT_EQ(CountLit(6, 4, 639, 199), 0);
}

TEST_F(GraphTest, OffScreenPixelsAreIgnoredAndReadAsZero) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {-30000, 30000}}) {
    PutPixel(x, y, 15);
    EXPECT_EQ(GetPixel(x, y), 0u) << x << "," << y;
  }
  // Catches a pixel that wraps round: in rows of 640, an unchecked (640, 0) would land on (0, 1).
  EXPECT_EQ(CountLit(0, 0, 639, 479), 0);
  PutPixel(639, 479, 7);
  EXPECT_EQ(GetPixel(639, 479), 7u);
}

// The standard BGI patterns, as the shapes the library's reference describes them, with x and y
// the pixel's position modulo 8.
struct PatternCase {
  int pattern;
  const char* name;
  // Tells whether the bitmap has its bit set at x, y, both already reduced to 0 to 7 by the
  // caller.
  std::function<bool(int x, int y)> set;
};

TEST_F(GraphTest, FillPatternsAreTheBgiBitmapsAlignedToTheScreen) {
  const PatternCase cases[] = {
      {EmptyFill, "EmptyFill", [](int, int) { return false; }},
      {SolidFill, "SolidFill", [](int, int) { return true; }},
      {LineFill, "LineFill", [](int, int y) { return y % 4 < 2; }},
      {LtSlashFill, "LtSlashFill", [](int x, int y) { return x + y == 7; }},
      {SlashFill, "SlashFill", [](int x, int y) { return (x + y) % 8 < 3; }},
      {BkSlashFill, "BkSlashFill", [](int x, int y) { return (x - y + 8) % 8 < 4; }},
      {LtBkSlashFill, "LtBkSlashFill",
       [](int x, int y) { int d = (x - y + 8) % 8; return d == 0 || d == 2 || d == 5 || d == 7; }},
      {HatchFill, "HatchFill", [](int x, int y) { return x % 4 == 0 || y % 4 == 0; }},
      {XHatchFill, "XHatchFill", [](int x, int y) { return x == y || x == 7 - y; }},
      {InterleaveFill, "InterleaveFill", [](int x, int y) { return (x % 4 < 2) == (y % 2 == 0); }},
      {WideDotFill, "WideDotFill",
       [](int x, int y) { return (y % 4 == 0 && x == 0) || (y % 4 == 2 && x == 4); }},
      {CloseDotFill, "CloseDotFill",
       [](int x, int y) { return (y % 4 == 0 && x % 4 == 0) || (y % 4 == 2 && x % 4 == 2); }},
  };
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  for (const PatternCase& c : cases) {
    SetFillStyle(SolidFill, 5);
    Bar(0, 0, 60, 60);  // the clear bits must overwrite what was there
    SetFillStyle(c.pattern, 12);
    // The pattern counts from the screen's corner, not the bar's. With LineFill row 6 must be
    // clear, since 6 % 4 is 2; counted from the bar's top it would be row 1 and set.
    Bar(3, 5, 42, 37);  // an origin off the 8-pixel grid
    // One count over the 40 by 33 pixels gives a single message per pattern instead of up to 1320.
    int wrong = 0;
    for (int y = 5; y <= 37; ++y)
      for (int x = 3; x <= 42; ++x) wrong += GetPixel(x, y) != (c.set(x % 8, y % 8) ? 12u : 0u);
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

struct MaskCase {
  Adapter adapter;
  int colour;
  unsigned stored;
};

// The stored value is the colour ANDed with the highest one: on Vga4 (highest 3) 5 becomes 1 and
// 12 becomes 0; on Vga (highest 15) 17 becomes 1.
TEST_F(GraphTest, ColoursAboveTheHighestAreMaskedToTheScreensBits) {
  const MaskCase cases[] = {
      {Adapter::Mcga, 1, 1}, {Adapter::Mcga, 2, 0},  {Adapter::Mcga, 3, 1},  {Adapter::Mcga, 15, 1},
      {Adapter::Vga4, 3, 3}, {Adapter::Vga4, 5, 1},  {Adapter::Vga4, 7, 3},  {Adapter::Vga4, 12, 0},
      {Adapter::Vga, 15, 15}, {Adapter::Vga, 17, 1}, {Adapter::Vga, 255, 15},
  };
  for (const MaskCase& c : cases) {
    // Opening again for each case clears the screen, so pixels of the case before cannot satisfy
    // this one.
    ASSERT_EQ(Open(c.adapter), grOk);
    PutPixel(1, 1, c.colour);
    SetColor(c.colour);
    // A line and a bar of one pixel each, so that all three ways of setting a colour are checked
    // side by side at x 1 to 3.
    Line(2, 1, 2, 1);
    SetFillStyle(SolidFill, c.colour);
    Bar(3, 1, 3, 1);
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(GetPixel(x, 1), c.stored) << c.colour << " at x " << x;
  }
}

TEST_F(GraphTest, EveryDrawingCallRaisesTheGeneration) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  const std::function<void()> calls[] = {
      [] { Bar(0, 0, 1, 1); },       [] { Line(0, 0, 1, 1); },
      [] { Rectangle(0, 0, 1, 1); }, [] { PutPixel(0, 0, 1); },
      [] { OutTextXY(0, 0, "A"); },
  };
  for (const auto& call : calls) {
    uint64_t before = CurrentScreen().generation;
    call();
    // Only growth is asked for, not a step of one, so a call may raise the number more than once.
    EXPECT_GT(CurrentScreen().generation, before);
  }
}

TEST_F(GraphTest, NothingIsDrawnWhileTheScreenIsClosed) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  CloseGraph();
  EXPECT_FALSE(CurrentScreen().open);
  SetFillStyle(SolidFill, 15);
  Bar(0, 0, 10, 10);
  Line(0, 0, 10, 10);
  PutPixel(1, 1, 15);
  OutTextXY(0, 0, "A");
  EXPECT_EQ(GetPixel(1, 1), 0u);
  // The closed screen keeps no pixel buffer, so each drawing call above had to stop before
  // touching it.
  EXPECT_TRUE(CurrentScreen().pixels.empty());
  CloseGraph();  // a second close is harmless
}
