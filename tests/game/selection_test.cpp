// Building a word on the board: the chaining rules in play, the 10-letter limit, taking letters
// back, the word stack panel, and picks that come as the time runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board.h"
#include "rules/rules.h"
#include "game/game_fixture.h"
#include "game/selection.h"
#include "game/word_stack.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "shared/style.h"

namespace {

// Every cell of a board its own letter, row by row: A B C D E / F G H I J / ...
const std::string DistinctLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi";

const std::vector<uint8_t> OnlyField{11};

std::vector<uint8_t> Tile(int c, int r) {
  return Area(TileLeft(c), TileTop(r), TileLeft(c) + 33, TileTop(r) + 33);
}

bool TileIsBlank(int c, int r) {
  return ColoursIn(TileLeft(c), TileTop(r), TileLeft(c) + 33, TileTop(r) + 33) == OnlyField;
}

void ExpectEmptyBox(int c, int r) {
  SCOPED_TRACE("stack box " + std::to_string(c) + "," + std::to_string(r));
  const int x = StackBoxX(c), y = StackBoxY(r);
  EXPECT_EQ(ColoursIn(x, y, x + 39, y + 5), std::vector<uint8_t>{4});
  EXPECT_EQ(ColoursIn(x, y, x + 5, y + 39), std::vector<uint8_t>{4});
  EXPECT_EQ(ColoursIn(x + 6, y + 6, x + 39, y + 10), std::vector<uint8_t>{0});
  EXPECT_EQ(ColoursIn(x + 6, y + 6, x + 10, y + 39), std::vector<uint8_t>{0});
  EXPECT_EQ(ColoursIn(x + 11, y + 11, x + 39, y + 39), OnlyField);
}

}  // namespace

class Selection : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    WriteLexicon("A", {});
  }
  // Plays one game from its start until the time is up.
  int Play(int mode, const Script& script, const std::function<void()>& after,
           std::string_view layout = DistinctLetters) {
    return PlayGame(mode, script.text, layout, after);
  }
};

TEST_F(Selection, TheStartDrawsTheEmptyWordStackPanel) {
  EXPECT_EQ(Run("", [&] {
              BeginGame(0);
              EXPECT_EQ(game.letterCount, 0);
              EXPECT_EQ(CurrentWord(game).letters.length, 0);
              EXPECT_EQ(game.bonus, 200);
              EXPECT_EQ(ClockRead(S().clock), 400);
              const int w = GetMaxX(), h = GetMaxY();
              for (int c = 1; c <= 10; ++c) {
                for (int r = 1; r <= 10; ++r) ExpectEmptyBox(c, r);
              }
              EXPECT_EQ(StackBoxX(1), w - 410);
              const std::vector<uint8_t> frame{4};
              EXPECT_EQ(ColoursIn(w - 410, 440, w, h), frame);
              EXPECT_EQ(ColoursIn(w - 10, 40, w, h), frame);
              const int top = TextHeight("j\x8E");
              EXPECT_EQ(ColoursIn(w - 410, top, w, 40), frame);
              EXPECT_NE(Pixel(w - 410, top - 1), 4);
              EXPECT_NE(Pixel(w - 411, 200), 4);
            }),
            0);
}

TEST_F(Selection, AChosenCellLeavesTheBoardForTheOpenRow) {
  Script script;
  script.KeyChoose(2, 1).Wait(400);
  EXPECT_EQ(Play(0, script, [&] {
              EXPECT_EQ(game.letterCount, 1);
              EXPECT_EQ(CurrentWord(game).letters.View(), "B");
              EXPECT_EQ(CurrentWord(game).tints.View(), std::string(1, char(game.board.tints[2][1])));
              EXPECT_TRUE(IsChosen(game, {2, 1}));
              EXPECT_EQ(ChosenCell(game, 1).column, 2);
              EXPECT_EQ(ChosenCell(game, 1).row, 1);
              EXPECT_TRUE(TileIsBlank(2, 1));
              EXPECT_FALSE(TileIsBlank(1, 1));
              const int x = StackBoxX(1), y = StackBoxY(10);
              const auto expected = AreaAfter(x, y, x + 39, y + 39, [&] {
                SelectFill(S().style, game.board.tints[2][1]);
                Bar(x + 6, y + 6, x + 39, y + 39);
                SelectColour(S().style, 0);
                OutTextXY(x + 10, y + 4, "B");
              });
              EXPECT_EQ(Area(x, y, x + 39, y + 39), expected);
              EXPECT_EQ(ColoursIn(x, y, x + 39, y + 5), std::vector<uint8_t>{4});
              ExpectEmptyBox(2, 10);
              ExpectEmptyBox(1, 9);
            }),
            0);
}

TEST_F(Selection, EachModeChainsByItsOwnRule) {
  struct Case {
    int mode;
    std::vector<Cell> picks;
    std::string word;
  };
  const Case cases[] = {
      // any free cell, in any order
      {0, {{4, 3}, {1, 1}, {3, 2}, {2, 3}}, "LAGJ"},
      // touching any chosen cell: (4,2) is only diagonal, (1,2) touches (1,1), not the last
      {1, {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {1, 2}, {5, 3}, {2, 3}, {1, 3}}, "ABCFK"},
      // a neighbour of the last letter: (4,2) is two columns off (2,2)
      {2, {{2, 2}, {4, 2}, {3, 3}, {5, 5}, {2, 4}, {1, 5}}, "GMQU"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Script script;
    for (const Cell& pick : c.picks) script.KeyChoose(pick.column, pick.row);
    script.Wait(400);
    EXPECT_EQ(Play(c.mode, script, [&] {
                EXPECT_EQ(CurrentWord(game).letters.View(), c.word);
                EXPECT_EQ(game.letterCount, c.word.size());
                for (const Cell& pick : c.picks) {
                  const bool chosen = c.word.find(char(game.board.letters[pick.column][pick.row])) !=
                                      std::string::npos;
                  EXPECT_EQ(TileIsBlank(pick.column, pick.row), chosen);
                  EXPECT_EQ(IsChosen(game, {pick.column, pick.row}), chosen);
                }
              }),
              0);
  }
}

TEST_F(Selection, AnyCellOfTheWordSubmitsIt) {
  WriteLexicon("A", {"GMQ"});
  Script script;
  // In BagoVex the first letter, far from the last, submits the word all the same.
  script.KeyChoose(2, 2).KeyChoose(3, 3).KeyChoose(2, 4).KeyChoose(2, 2).Wait(800);
  EXPECT_EQ(Play(2, script, [&] {
              EXPECT_EQ(game.foundCount, 1);
              EXPECT_EQ(game.found[1].letters.View(), "GMQ");
              EXPECT_EQ(game.letterCount, 0);
            }),
            0);
}

TEST_F(Selection, AWordHasTenLettersAtMost) {
  WriteLexicon("A", {"ABCDEFGHIL"});
  Script script;
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 4; ++c) script.KeyChoose(c, r);
  }
  script.Wait(1);  // tick 1: eleven and twelve were ignored
  script.Key("Backspace").KeyChoose(4, 3).Wait(1);  // tick 2: J back, L in
  script.KeyChoose(1, 1).Wait(800);
  AtTick(1, [&] {
    EXPECT_EQ(CurrentWord(game).letters.View(), "ABCDEFGHIJ");
    EXPECT_FALSE(TileIsBlank(3, 3));
    EXPECT_FALSE(TileIsBlank(4, 3));
  });
  AtTick(2, [&] {
    EXPECT_EQ(CurrentWord(game).letters.View(), "ABCDEFGHIL");
    EXPECT_FALSE(TileIsBlank(2, 3));
    EXPECT_TRUE(TileIsBlank(4, 3));
  });
  EXPECT_EQ(Play(0, script, [&] {
              ASSERT_EQ(game.foundCount, 1);
              EXPECT_EQ(game.found[1].letters.View(), "ABCDEFGHIL");
              const Cell cells[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2},
                                    {2, 2}, {3, 2}, {4, 2}, {1, 3}, {4, 3}};
              for (int k = 1; k <= 10; ++k) {
                const int x = StackBoxX(k), y = StackBoxY(10);
                const Cell& cell = cells[k - 1];
                EXPECT_EQ(Pixel(x + 7, y + 20), game.board.tints[cell.column][cell.row]) << "box " << k;
              }
            }),
            0);
}

TEST_F(Selection, TakingBackEveryLetterRestoresTheBoardAndEmptiesTheRowFromTheRight) {
  std::vector<std::vector<uint8_t>> tilesAtStart;
  std::vector<uint8_t> openRowAtStart;
  const int rowTop = 400;  // the open row, 10
  auto tiles = [] {
    std::vector<std::vector<uint8_t>> all;
    for (int r = 1; r <= 3; ++r) {
      for (int c = 1; c <= 4; ++c) all.push_back(Tile(c, r));
    }
    return all;
  };
  AtTick(1, [&] {
    tilesAtStart = tiles();
    openRowAtStart = Area(StackBoxX(1), rowTop, StackBoxX(10) + 39, rowTop + 39);
  });
  AtTick(2, [&] {
    EXPECT_EQ(CurrentWord(game).letters.View(), "A");
    EXPECT_EQ(CurrentWord(game).tints.length, 1);
    EXPECT_TRUE(TileIsBlank(1, 1));
    EXPECT_EQ(Tile(2, 2), tilesAtStart[5]);
    EXPECT_EQ(Tile(3, 3), tilesAtStart[10]);
    EXPECT_FALSE(IsChosen(game, {2, 2}));
    EXPECT_EQ(ColoursIn(StackBoxX(1) + 6, rowTop + 6, StackBoxX(1) + 9, rowTop + 39),
              std::vector<uint8_t>{game.board.tints[1][1]});
    ExpectEmptyBox(2, 10);
    ExpectEmptyBox(3, 10);
  });
  AtTick(3, [&] {
    EXPECT_EQ(game.letterCount, 0);
    EXPECT_EQ(tiles(), tilesAtStart);
    EXPECT_EQ(Area(StackBoxX(1), rowTop, StackBoxX(10) + 39, rowTop + 39), openRowAtStart);
  });
  Script script;
  script.Wait(1).KeyChoose(1, 1).KeyChoose(2, 2).KeyChoose(3, 3);
  script.Key("Backspace").Key("Backspace").Wait(1);
  script.Key("Backspace").Key("Backspace").Wait(1);  // the second finds no letter
  script.Wait(400);
  EXPECT_EQ(Play(0, script, [&] { EXPECT_EQ(game.letterCount, 0); }), 0);
}

TEST_F(Selection, KeysOtherThanTheChoosingOnesDoNothing) {
  Script script;
  // Space chooses as Enter does; Esc, letters and Alt+D (which ends the keyboard pick, its low
  // byte being a blank) add nothing.
  script.CursorTo(2, 1).Key("Space").CursorTo(3, 1).Key("Esc").Key("x").Key("Alt+D");
  script.Key("Tab").KeyChoose(4, 1).Wait(400);
  EXPECT_EQ(Play(0, script, [&] {
              EXPECT_EQ(CurrentWord(game).letters.View(), "BD");
              EXPECT_FALSE(TileIsBlank(3, 1));
            }),
            0);
}

TEST_F(Selection, WithAMouseTheRightButtonTakesBackAndTheMiddleChooses) {
  options.mouse = true;
  Script script;
  script.MouseChoose(1, 1).MouseChoose(2, 1);
  script.MouseChoose(4, 3, "right");  // the last letter goes, whichever cell is under the pointer
  script.PointerTo(300, 300).Click();  // off the board: no pick at all
  script.PointerTo(17, 139).Click();   // just outside the board's top-left corner
  script.MouseChoose(3, 1, "middle").Wait(400);
  EXPECT_EQ(Play(0, script, [&] {
              EXPECT_EQ(CurrentWord(game).letters.View(), "AC");
              EXPECT_FALSE(TileIsBlank(2, 1));
              EXPECT_FALSE(IsChosen(game, {2, 1}));
            }),
            0);
}

TEST_F(Selection, APickMadeAsTheTimeRunsOutIsDiscarded) {
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "keyboard");
    options.mouse = mouse;
    EXPECT_EQ(Run(mouse ? "mouse down left\n" : "key Enter\nkey x\n", [&] {
                BeginGame(0);
                S().mouse.MouseX = 40;  // over cell (1, 1)
                S().mouse.MouseY = 160;
                S().clock.TickCounter = 0;  // as the clock leaves it when the time is up
                S().clock.TimeUp = true;
                SelectionLoop(S(), game);
                // The pick took its press or its key, and it was not taken.
                if (mouse) {
                  EXPECT_EQ(S().mouse.MouseButtons, 1);
                } else {
                  EXPECT_EQ(ReadKeyCode(), 'x') << "Enter went to the pick";
                }
                EXPECT_EQ(game.letterCount, 0);
                EXPECT_FALSE(TileIsBlank(1, 1));
              }),
              0);
  }
}

TEST_F(Selection, TheKeyboardCursorStaysAtTheLastPickAndStartsEachGameOnTheTopLeftCell) {
  Script script;
  // In the first game Enter on (3, 2) a second time submits the word: the cursor stayed there.
  script.KeyChoose(3, 2).Key("Enter").Wait(400);
  script.NewGame().Key("Enter").Wait(400);  // the second game's first pick, without a cursor key
  EXPECT_EQ(Run(script.text, [&] {
              BeginGame(0, DistinctLetters.substr(0, 12));
              SelectionLoop(S(), game);
              EXPECT_EQ(CurrentWord(game).letters.View(), "G") << "the second Enter submitted (3, 2)";
              BeginGame(0, DistinctLetters.substr(0, 12));
              SelectionLoop(S(), game);
              EXPECT_EQ(CurrentWord(game).letters.View(), "A");
            }),
            0);
}
