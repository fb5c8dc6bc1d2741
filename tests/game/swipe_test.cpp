// Building a word by sliding the held button over the board: each cell entered at its middle is
// picked by the rules, letting go submits, a tap stays a tap, and without --swipe the held button
// picks only where it was pressed, as the game always did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/scoring.h"
#include "platform/screen.h"
#include "rules/rules.h"

class Swipe : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.mouse = true;
    options.swipe = true;
    WriteLexicon(Lettered.substr(0, 26), {"ABC", "GM", "AB", "ABG"});
  }
};

TEST_F(Swipe, ASlideOverThreeCellsAndTheLiftAreThreeClicksAndAFourth) {
  for (int mode : {EasyVex, WordVex, BagoVex}) {
    SCOPED_TRACE(ModeTable[mode].label);
    Script clicks;
    clicks.MouseChoose(1, 1).MouseChoose(2, 1).MouseChoose(3, 1).MouseChoose(3, 1).Wait(900);
    Script slide;
    slide.PointerToCell(1, 1).Press().PointerToCell(2, 1).PointerToCell(3, 1).Release().Wait(900);
    GameState clicked;
    std::vector<uint8_t> clickedScreen;
    ASSERT_EQ(PlayGame(mode, clicks.text, Lettered, [&] {
                clicked = game;
                clickedScreen = CurrentScreen().pixels;
              }),
              0);
    ASSERT_EQ(FoundWords(clicked), "ABC ");
    EXPECT_EQ(PlayGame(mode, slide.text, Lettered, [&] {
                EXPECT_EQ(game, clicked);
                EXPECT_EQ(CurrentScreen().pixels, clickedScreen);
              }),
              0);
  }
}

TEST_F(Swipe, ATapStaysATap) {
  struct Case {
    const char* what;
    std::string script;
  };
  const Case cases[] = {
      {"down and up", "mouse down left\nmouse up left\n"},
      {"a wobble inside the cell",
       "mouse down left\nmouse move 12 12\nmouse move -20 -3\nmouse up left\n"},
      {"held a while", "mouse down left\nwait 30\nmouse up left\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.PointerToCell(2, 2).Line(c.script.substr(0, c.script.size() - 1)).Wait(500);
    EXPECT_EQ(PlayGame(BagoVex, script.text, Lettered, [&] {
                EXPECT_EQ(ChosenCells(game), "(2,2)");
                EXPECT_EQ(game.foundCount, 0);
                EXPECT_TRUE(MessageAreaIsEmpty()) << "nothing was submitted";
              }),
              0);
  }
}

TEST_F(Swipe, ACellIsEnteredAtItsMiddleSoADiagonalPastACornerCatchesNoNeighbour) {
  // From the middle of G (2,2) to M (3,3); the tiles of H (3,2) and L (2,3) lie beside the way.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> way;  // the pointer's places after the press, in pixels
    std::string chosen;
  };
  const Case cases[] = {
      {"straight across the corner", {{116, 237}}, "(2,2)(3,3)"},
      // Into H's cell, five pixels past its edge and beside its tile's middle, then down to M.
      {"through the corner of H's cell", {{105, 210}, {112, 232}}, "(2,2)(3,3)"},
      {"through the corner of L's cell", {{85, 225}, {112, 232}}, "(2,2)(3,3)"},
      {"round by H's middle", {{116, 197}, {116, 237}}, "(2,2)(3,2)(3,3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.PointerToCell(2, 2).Press();
    for (const auto& [x, y] : c.way) script.PointerTo(x, y);
    script.Wait(500);
    EXPECT_EQ(
        PlayGame(BagoVex, script.text, Lettered, [&] { EXPECT_EQ(ChosenCells(game), c.chosen); }),
        0);
  }
}

TEST_F(Swipe, MotionThatComesInOneLumpStillPassesEveryCellOnItsWay) {
  Script script;
  script.PointerToCell(1, 1).Press().PointerToCell(4, 1).PointerToCell(4, 3).Wait(500);
  EXPECT_EQ(PlayGame(EasyVex, script.text, Lettered, [&] {
              EXPECT_EQ(ChosenCells(game), "(1,1)(2,1)(3,1)(4,1)(4,2)(4,3)");
            }),
            0);
}

TEST_F(Swipe, EveryCellGoesThroughTheRules) {
  struct Case {
    const char* what;
    int mode;
    std::vector<std::pair<int, int>> cells;  // pressed on the first, slid to the others in turn
    std::string chosen;
    std::string found;
  };
  const Case cases[] = {
      // WordVex: G only touches A's cell at a corner and is refused, then touches B and joins.
      {"refused, then admitted", WordVex, {{1, 1}, {2, 2}, {2, 1}, {2, 2}}, "(1,1)(2,1)(2,2)", ""},
      {"back onto the letter before takes the last back", EasyVex, {{1, 1}, {2, 1}, {3, 1}, {2, 1}},
       "(1,1)(2,1)", ""},
      // Right along the top row, back along the second and up onto A, which is passed over.
      {"an earlier letter of the word is passed over", EasyVex,
       {{1, 1}, {4, 1}, {4, 2}, {1, 2}, {1, 1}}, "(1,1)(2,1)(3,1)(4,1)(4,2)(3,2)(2,2)(1,2)", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script script;
    script.PointerToCell(c.cells[0].first, c.cells[0].second).Press();
    for (size_t k = 1; k < c.cells.size(); ++k) {
      script.PointerToCell(c.cells[k].first, c.cells[k].second);
    }
    script.Wait(500);
    EXPECT_EQ(PlayGame(c.mode, script.text, Lettered, [&] {
                EXPECT_EQ(ChosenCells(game), c.chosen);
                EXPECT_EQ(FoundWords(game), c.found);
              }),
              0);
  }
}

TEST_F(Swipe, LettingGoSubmitsOnlyAWordTheSlideChanged) {
  struct Case {
    const char* what;
    std::string script;
    std::string chosen;
    std::string found;
  };
  Script backOntoTheStart, refused, onTheWord, offTheBoard;
  // A B chosen, then a slide from C back onto B: C goes back, and "AB" goes in.
  backOntoTheStart.MouseChoose(1, 1).MouseChoose(2, 1);
  backOntoTheStart.PointerToCell(3, 1).Press().PointerToCell(2, 1).Release();
  // A chosen; a slide over far cells that the rule refuses changes nothing, and submits nothing.
  refused.MouseChoose(1, 1);
  refused.PointerToCell(5, 7).Press().PointerToCell(4, 7).PointerToCell(4, 6).Release();
  // A press on the word's own cell submits it as a click does, and the slide after it is nothing.
  onTheWord.MouseChoose(1, 1).MouseChoose(2, 1);
  onTheWord.PointerToCell(2, 1).Press().PointerToCell(3, 1).Release();
  // From A to B, up off the board and down onto E, which is no neighbour of B: "AB" goes in.
  offTheBoard.PointerToCell(1, 1).Press().PointerToCell(2, 1);
  offTheBoard.PointerTo(197, 100).PointerTo(197, 157).Release();
  const Case cases[] = {
      {"back onto the start", backOntoTheStart.text, "", "AB "},
      {"over refused cells", refused.text, "(1,1)", ""},
      {"pressed on the word", onTheWord.text, "", "AB "},
      {"off the board and onto a refused cell", offTheBoard.text, "", "AB "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlayGame(BagoVex, c.script + "wait 800\n", Lettered, [&] {
                EXPECT_EQ(ChosenCells(game), c.chosen);
                EXPECT_EQ(FoundWords(game), c.found);
              }),
              0);
  }
}

TEST_F(Swipe, WithoutSwipesTheHeldButtonPicksOnlyWhereItWasPressed) {
  options.swipe = false;
  Script script;
  script.PointerToCell(1, 1).Press().PointerToCell(2, 1).PointerToCell(3, 1).Release().Wait(500);
  EXPECT_EQ(PlayGame(EasyVex, script.text, Lettered, [&] {
              EXPECT_EQ(ChosenCells(game), "(1,1)");
              EXPECT_EQ(game.foundCount, 0);
            }),
            0);
}
