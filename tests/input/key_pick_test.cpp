// Key codes and the keyboard cursor: moves, the keys that choose, the cursor's outline, time up.
#include <string>
#include <vector>

#include "input_fixture.h"

namespace {

// lastColumn and lastRow are the highest indices, counted from 0, not numbers of cells: ModeMenu's
// 0 and 2 mean one column and three rows. eraseRole isn't part of the grid that KeyPick takes;
// Pick hands it over as a separate argument.
struct CursorGrid {
  uint16_t originX, originY, lastColumn, lastRow, cellWidth, cellHeight, eraseRole;
};
constexpr CursorGrid ModeMenu{18, 73, 0, 2, 140, 31, 0};
constexpr CursorGrid LanguageMenu{5, 59, 0, 4, 191, 30, 0};
constexpr CursorGrid BagoVexBoard{18, 138, 4, 6, 40, 40, 11};
constexpr CursorGrid EasyVexBoard{18, 138, 3, 2, 40, 40, 11};

// Picked goes in as well as out: its column and row are where the cursor starts, and the result
// overwrites them. A test must therefore set Picked before it calls this, or the pick goes on from
// the cell where the last one ended.
void Pick(const CursorGrid& g) {
  Picked = KeyPick(TestClock, TestStyle, Picked.column, Picked.row,
                   {g.originX, g.originY, g.lastColumn, g.lastRow, g.cellWidth, g.cellHeight},
                   g.eraseRole);
}

std::string KeyScript(const std::vector<std::string>& keys) {
  std::string script;
  for (const std::string& key : keys) script += "key " + key + "\n";
  return script;
}

// All four bounds belong to the outline, so the loops over it run to right and bottom inclusive.
struct Outline {
  int left, top, right, bottom;
  // Each side is also limited along its own length, so a pixel that lies on the same line but
  // beyond a corner doesn't count. The corners satisfy both tests.
  bool Holds(int x, int y) const {
    bool onSide = (x == left || x == right) && y >= top && y <= bottom;
    bool onEnd = (y == top || y == bottom) && x >= left && x <= right;
    return onSide || onEnd;
  }
};

// A cell's right and bottom lines are the left and top lines of its neighbours. On BagoVexBoard,
// cell 0, 0 gives 18, 138, 58, 178 and cell 1, 0 gives 58, 138, 98, 178, so both hold the line x =
// 58.
Outline CellOutline(const CursorGrid& g, int column, int row) {
  return {g.originX + column * g.cellWidth, g.originY + row * g.cellHeight,
          g.originX + (column + 1) * g.cellWidth, g.originY + (row + 1) * g.cellHeight};
}

// Every pixel of the outline, checked against the colour read by pixelAt.
template <typename PixelAt>
void ExpectOutline(const Outline& o, unsigned colour, PixelAt pixelAt, const std::string& what) {
  // Counting first gives a single failure with a total for the whole outline, where an expectation
  // inside the loop would report pixel by pixel.
  int wrong = 0;
  for (int y = o.top; y <= o.bottom; ++y)
    for (int x = o.left; x <= o.right; ++x)
      if (o.Holds(x, y) && pixelAt(x, y) != colour) ++wrong;
  EXPECT_EQ(wrong, 0) << what << ": outline pixels not in colour " << colour;
}

}  // namespace

// Characters keep codes up to 255, and the named keys without a character, such as Up and F1, lie
// above. The ä is two bytes in the script but must arrive as one code, 132. "code 511" asks for a
// code by number.
TEST_F(InputTest, ReadKeyCodeGivesCharactersAndExtendedKeysAbove255) {
  struct Case {
    const char* key;
    KeyCode code;
  } const cases[] = {
      {"a", 97},      {"Z", 90},     {"\xC3\xA4", 132} /* ä */, {"Enter", 13}, {"Esc", 27},
      {"Up", 328},    {"PgDn", 337}, {"F1", 315},               {"Alt+D", 288}, {"code 511", 511},
  };
  for (const Case& c : cases) {
    // Starting from 0 in each case keeps a run that ends before the read from passing with the
    // code of the key before it.
    KeyCode read = 0;
    EXPECT_EQ(Run(KeyScript({c.key}), [&] { read = ReadKeyCode(); }), 0) << c.key;
    EXPECT_EQ(read, c.code) << c.key;
  }
}

TEST_F(InputTest, CursorKeysMoveWithinTheGridAndNeverWrap) {
  // column and row are the start, newColumn and newRow the expected end. PgUp goes to the last
  // column of the first row and End to the first column of the last row, so in a menu of one
  // column Home and PgUp meet. The walk goes from 0, 0 to 2, 0, then down to 2, 3, then left to 1,
  // 3.
  struct Case {
    const char* what;
    CursorGrid grid;
    uint16_t column, row;
    std::vector<std::string> keys;
    uint16_t newColumn, newRow;
  } const cases[] = {
      {"Up in row 0", BagoVexBoard, 2, 0, {"Up"}, 2, 0},
      {"Left in column 0", BagoVexBoard, 0, 3, {"Left"}, 0, 3},
      {"Right in the last column", BagoVexBoard, 4, 3, {"Right"}, 4, 3},
      {"Down in the last row", BagoVexBoard, 2, 6, {"Down"}, 2, 6},
      {"Down in the menu's last row", ModeMenu, 0, 2, {"Down"}, 0, 2},
      {"Up", BagoVexBoard, 2, 3, {"Up"}, 2, 2},
      {"Down", BagoVexBoard, 2, 3, {"Down"}, 2, 4},
      {"Left", BagoVexBoard, 2, 3, {"Left"}, 1, 3},
      {"Right", BagoVexBoard, 2, 3, {"Right"}, 3, 3},
      {"Home on the board", BagoVexBoard, 2, 3, {"Home"}, 0, 0},
      {"PgUp on the board", BagoVexBoard, 2, 3, {"PgUp"}, 4, 0},
      {"End on the board", BagoVexBoard, 2, 3, {"End"}, 0, 6},
      {"PgDn on the board", BagoVexBoard, 2, 3, {"PgDn"}, 4, 6},
      {"PgDn on a small board", EasyVexBoard, 0, 0, {"PgDn"}, 3, 2},
      {"Left in the menu", ModeMenu, 0, 1, {"Left"}, 0, 1},
      {"Right in the menu", ModeMenu, 0, 1, {"Right"}, 0, 1},
      {"Home in the menu", ModeMenu, 0, 2, {"Home"}, 0, 0},
      {"PgUp in the menu", ModeMenu, 0, 2, {"PgUp"}, 0, 0},
      {"End in the menu", LanguageMenu, 0, 1, {"End"}, 0, 4},
      {"PgDn in the menu", LanguageMenu, 0, 1, {"PgDn"}, 0, 4},
      {"a walk", BagoVexBoard, 0, 0, {"Right", "Right", "Down", "Down", "Down", "Left"}, 1, 3},
      {"down past the bottom", ModeMenu, 0, 0, {"Down", "Down", "Down", "Down"}, 0, 2},
  };
  for (const Case& c : cases) {
    Picked = GridPick{c.column, c.row, 0, 0};
    std::vector<std::string> keys = c.keys;
    // A cursor key doesn't end the pick, so Enter is added to make it return with the cell the
    // moves have reached. Finding kcEnter in Picked.key below also shows that none of the moves
    // was taken as a choice.
    keys.push_back("Enter");
    EXPECT_EQ(Run(KeyScript(keys), [&] { Pick(c.grid); }), 0) << c.what;
    EXPECT_EQ(Picked.column, c.newColumn) << c.what;
    EXPECT_EQ(Picked.row, c.newRow) << c.what;
    EXPECT_EQ(Picked.key, kcEnter) << c.what;
  }
}

TEST_F(InputTest, EnterSpaceBackspaceAndAltDChooseTheCellUnderTheCursor) {
  struct Case {
    const char* key;
    KeyCode code;
  } const cases[] = {{"Enter", 13}, {"Space", 32}, {"Backspace", 8}, {"Alt+D", 288}};
  for (const Case& c : cases) {
    // The 5 in the third place is a leftover that must not survive the pick: afterwards key has to
    // be the code of the pressed key and buttons has to be 0.
    Picked = GridPick{3, 5, 5, 0};
    // The script holds nothing after the key: a pick that went on waiting would end the run (3).
    EXPECT_EQ(Run(KeyScript({c.key}), [&] { Pick(BagoVexBoard); }), 0) << c.key;
    EXPECT_EQ(Picked.key, c.code) << c.key;
    EXPECT_EQ(Picked.column, 3) << c.key;
    EXPECT_EQ(Picked.row, 5) << c.key;
    EXPECT_EQ(Picked.buttons, 0) << c.key << ": a keyboard pick carries no mouse buttons";
  }
}

TEST_F(InputTest, LettersDigitsEscAndFunctionKeysNeitherMoveNorChoose) {
  for (const char* key : {"a", "Z", "5", "Esc", "Tab", "F1", "F10", "Ins", "Del", "Alt+X"}) {
    // Cell 1, 1 has a neighbour on all four sides of this board, whose last cell is 3, 2, so a
    // step in any direction would show. Had the key itself chosen the cell, Picked.key would hold
    // its code and not Enter's.
    Picked = GridPick{1, 1, 0, 0};
    EXPECT_EQ(Run(KeyScript({key, "Enter"}), [&] { Pick(EasyVexBoard); }), 0) << key;
    EXPECT_EQ(Picked.key, kcEnter) << key;
    EXPECT_EQ(Picked.column, 1) << key;
    EXPECT_EQ(Picked.row, 1) << key;
  }
}

TEST_F(InputTest, CursorIsDrawnWhileWaitingAndErasedOnReturn) {
  struct Case {
    const char* what;
    int16_t scheme;
    CursorGrid grid;
    const char* move;
    int fromColumn, fromRow, toColumn, toRow;
    // These are the colours expected on the screen under the given scheme. The board's erase role
    // 11 comes out as 11, 1 and 2 in schemes 0, 1 and 2, while the menus' role 0 stays 0. The
    // cursor is 0 on the board, but 15, 1 and 3 on the menus.
    unsigned cursorColour, eraseColour;
  } const cases[] = {
      {"board, 16 colours", 0, BagoVexBoard, "Right", 0, 0, 1, 0, 0, 11},
      {"menu, 16 colours", 0, ModeMenu, "Down", 0, 0, 0, 1, 15, 0},
      {"board, two colours", 1, BagoVexBoard, "Down", 2, 2, 2, 3, 0, 1},
      {"menu, two colours", 1, LanguageMenu, "Up", 0, 3, 0, 2, 1, 0},
      {"board, four colours", 2, BagoVexBoard, "Left", 4, 6, 3, 6, 0, 2},
      {"menu, four colours", 2, ModeMenu, "End", 0, 0, 0, 2, 3, 0},
  };
  for (const Case& c : cases) {
    TestStyle.ColourScheme = c.scheme;
    Picked = GridPick{static_cast<uint16_t>(c.fromColumn),
                              static_cast<uint16_t>(c.fromRow), 0, 0};
    const Outline from = CellOutline(c.grid, c.fromColumn, c.fromRow);
    const Outline to = CellOutline(c.grid, c.toColumn, c.toRow);
    // The tick between the move and Enter is what gives TickSnapshot a picture of the cursor at
    // its new place. Without it the pick could return before any picture was taken.
    std::string script = KeyScript({c.move}) + "wait 1\n" + KeyScript({"Enter"});
    EXPECT_EQ(Run(script,
                  [&] {
                    Pick(c.grid);
                    // ASSERT_EQ leaves just this lambda when it fails, which is enough to skip the
                    // pixel checks that need the snapshot.
                    ASSERT_EQ(TickSnapshot::Taken(), 1u);
                    auto during = [](int x, int y) { return TickSnapshot::At(x, y); };
                    ExpectOutline(to, c.cursorColour, during, std::string(c.what) + ", moved to");
                    // Where the old outline is not shared with the new one, it is wiped.
                    int left = 0;
                    // For the move from 0, 0 to 1, 0 on the board, the pixels on x = 58 belong to
                    // both outlines and must show the cursor, so they are left out here. For End
                    // in ModeMenu the old outline stops at y = 104 and the new one starts at y =
                    // 135, so the whole old outline must be wiped.
                    for (int y = from.top; y <= from.bottom; ++y)
                      for (int x = from.left; x <= from.right; ++x)
                        if (from.Holds(x, y) && !to.Holds(x, y) &&
                            TickSnapshot::At(x, y) != c.eraseColour)
                          ++left;
                    EXPECT_EQ(left, 0) << c.what << ": the cursor's old place was not wiped";
                    EXPECT_EQ(TickSnapshot::At(to.left + 1, to.top + 1), Background) << c.what;
                    // The same coordinates are now read from the live screen, after Pick has
                    // returned. The outline must then be in the erase colour, which need not be
                    // what was there before the cursor was drawn.
                    auto after = [](int x, int y) { return GetPixel(x, y); };
                    ExpectOutline(to, c.eraseColour, after, std::string(c.what) + ", returned");
                    EXPECT_EQ(GetPixel((to.left + to.right) / 2, (to.top + to.bottom) / 2),
                              Background)
                        << c.what << ": the cell's inside is left alone";
                  }),
              0)
        << c.what;
  }
}

TEST_F(InputTest, TimeUpOnEntryTestsTheKeyboardOnceAndLeavesNoCursor) {
  struct Case {
    const char* what;
    // "wait 1" stands for an empty keyboard: the x added behind it comes a tick later, too late
    // for the pick, which must then return key 0.
    std::vector<std::string> script;  // followed by the key read after the pick
    KeyCode key;
    uint16_t column, row;
  } const cases[] = {
      {"nothing waiting", {"wait 1"}, 0, 1, 1},
      {"a letter waiting", {"key q"}, 'q', 1, 1},
      {"a cursor key waiting", {"key Down"}, kcDown, 1, 2},
      {"Enter waiting", {"key Enter"}, kcEnter, 1, 1},
  };
  for (const Case& c : cases) {
    Picked = GridPick{1, 1, 0, 0};
    TestClock.TimeUp = true;
    std::string script;
    for (const std::string& line : c.script) script += line + "\n";
    script += "key x\n";
    KeyCode next = 0;
    EXPECT_EQ(Run(script,
                  [&] {
                    Pick(EasyVexBoard);
                    // The x is the probe for how much the pick consumed. If it had read a second
                    // key, this call would find no x left. The Down case also shows that a waiting
                    // cursor key is still carried out, from row 1 to row 2, and reported as the
                    // key.
                    next = ReadKeyCode();
                    const Outline at = CellOutline(EasyVexBoard, Picked.column, Picked.row);
                    // A pick that finds a key waiting may be over before a tick passes, so the
                    // picture taken during the pick is checked just where there is one.
                    if (TickSnapshot::Taken() > 0) {
                      auto during = [](int x, int y) { return TickSnapshot::At(x, y); };
                      ExpectOutline(at, 0, during, std::string(c.what) + ", while testing");
                    }
                    auto now = [](int x, int y) { return GetPixel(x, y); };
                    ExpectOutline(at, 11, now, c.what);
                  }),
              0)
        << c.what;
    EXPECT_EQ(Picked.key, c.key) << c.what;
    EXPECT_EQ(Picked.column, c.column) << c.what;
    EXPECT_EQ(Picked.row, c.row) << c.what;
    EXPECT_EQ(next, 'x') << c.what << ": the pick read more than the one waiting key";
  }
}

TEST_F(InputTest, TimeRunningOutWhileWaitingEndsThePickWithKeyZero) {
  Picked = GridPick{0, 0, 0, 0};
  // No key follows Right in the script, and its wait of 10 ticks outlasts the 3 set here, so the
  // pick can end well by the clock alone. The step already made is kept: column 1 with key 0.
  TickSnapshot::ticksUntilTimeUp = 3;
  EXPECT_EQ(Run("key Right\nwait 10\n", [] { Pick(BagoVexBoard); }), 0);
  EXPECT_TRUE(TestClock.TimeUp);
  EXPECT_EQ(Picked.key, 0);
  EXPECT_EQ(Picked.column, 1);
  EXPECT_EQ(Picked.row, 0);
}
