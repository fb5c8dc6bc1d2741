// The loop of games: the mode menu, the "Ready!" button and its wait, a fresh start for every
// game, and the prompt after it where only Esc ends the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_fixture.h"
#include "game/modes.h"
#include "rules/rules.h"
#include "halloffame/hall_table.h"
#include "input/keys.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "shared/style.h"

namespace {

// The keys after a game in which no word was found: the Hall of Fame's two waits.
Script& AfterAnEmptyGame(Script& script) { return script.Key("Enter").Key("Enter"); }

// After a game in which "A" was found at once, with the name left empty: the score, the 400 ticks
// and the mode's first bonus, stands at place 1 of that mode's table and of no other.
void ExpectAWordFoundIn(int mode) {
  for (int m = 0; m < ModeCount; ++m) {
    EXPECT_EQ(S().hall.HallOfFame.score[m * 100], m == mode ? 400 + ModeTable[mode].startBonus : 0)
        << "place 1 of mode " << m;
  }
}

// The keys after a game in which a word was found: the name, the listing.
Script& AfterAWord(Script& script) { return script.Key("Enter").Key("Enter"); }

}  // namespace

TEST(ModeTable, HoldsTheThreeModes) {
  struct Row {
    std::string label;
    int columns, rows, startTicks, startBonus;
  };
  const Row expected[] = {
      {"EasyVex", 4, 3, 400, 200}, {"WordVex", 5, 3, 400, 350}, {"BagoVex", 5, 7, 400, 300}};
  for (int mode = 0; mode < 3; ++mode) {
    EXPECT_EQ(ModeTable[mode].label, expected[mode].label);
    EXPECT_EQ(ModeTable[mode].columns, expected[mode].columns);
    EXPECT_EQ(ModeTable[mode].rows, expected[mode].rows);
    EXPECT_EQ(ModeTable[mode].startTicks, expected[mode].startTicks);
    EXPECT_EQ(ModeTable[mode].startBonus, expected[mode].startBonus);
  }
}

class Loop : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    WriteLexicon("A", {"A"});
  }
  int PlayLoopWith(const Script& script, const std::function<void()>& after = [] {}) {
    return Run(script.text, [&] {
      PlayLoop(S());
      after();
    });
  }
};

TEST_F(Loop, TheModeMenuShowsTheThreeModesInItsDoubleFrame) {
  AtTick(1, [&] {
    const auto expected = AreaAfter(0, 40, 230, 200, [] {
      SelectFill(S().style, 0);
      Bar(10, 60, 203, 175);
      SelectColour(S().style, 15);
      OutTextXY(20, 65, "EasyVex");
      OutTextXY(20, 96, "WordVex");
      OutTextXY(20, 127, "BagoVex");
      SelectColour(S().style, 14);
      Rectangle(10, 60, 203, 175);
      Rectangle(12, 62, 201, 173);
      SelectColour(S().style, 15);
      Rectangle(18, 73, 158, 104);  // the keyboard cursor on the first mode
    });
    EXPECT_EQ(Area(0, 40, 230, 200), expected);
    EXPECT_EQ(Pixel(10, 60), 14);
    EXPECT_EQ(Pixel(11, 61), 0);
    EXPECT_EQ(Pixel(12, 62), 14);
    EXPECT_EQ(Pixel(204, 100), 11);
  });
  Script script;
  script.Wait(1).Key("Enter").Key("Enter").Wait(400);
  AfterAnEmptyGame(script).Key("Esc");
  EXPECT_EQ(PlayLoopWith(script), 0);
}

TEST_F(Loop, TheKeyboardPicksTheModeByItsRow) {
  struct Case {
    std::vector<std::string> keys;
    int mode;
  };
  const Case cases[] = {
      {{}, 0},       {{"Down"}, 1},          {{"Down", "Down"}, 2},
      {{"End"}, 2},  {{"Down", "Down", "Down"}, 2}, {{"PgDn", "Up", "Space"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " after " + std::to_string(c.keys.size()));
    Script script;
    for (const std::string& key : c.keys) script.Key(key);
    if (c.keys.empty() || c.keys.back() != "Space") script.Key("Enter");
    script.Key("Enter").Key("Enter").Key("Enter").Wait(800);  // "Ready!", then "A" at once
    AfterAWord(script).Key("Esc");
    std::filesystem::remove(directory / "TALMERO.HSC");
    EXPECT_EQ(PlayLoopWith(script, [&] { ExpectAWordFoundIn(c.mode); }), 0);
  }
}

TEST_F(Loop, TheMousePicksTheModeUnderThePointer) {
  options.mouse = true;
  struct Case {
    int x, y, mode;
  };
  const Case cases[] = {{18, 73, 0},   {157, 103, 0}, {18, 104, 1},
                        {100, 134, 1}, {100, 135, 2}, {157, 165, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pointer " + std::to_string(c.x) + "," + std::to_string(c.y));
    Script script;
    // Presses beside and below the menu's grid are no choice.
    script.PointerTo(17, 80).Click().PointerTo(100, 166).Click().PointerTo(158, 80).Click();
    script.PointerTo(c.x, c.y).Click().Click();  // the mode, then "Ready!"
    script.MouseChoose(1, 1).Click().Wait(800);  // "A" at once
    AfterAWord(script).Key("Esc");
    std::filesystem::remove(directory / "TALMERO.HSC");
    EXPECT_EQ(PlayLoopWith(script, [&] { ExpectAWordFoundIn(c.mode); }), 0);
  }
}

TEST_F(Loop, ReadyIsABevelledButtonBelowTheBoard) {
  uint8_t tint = 0;  // of the top-left cell
  AtTick(1, [&] {
    const int y = GetMaxY();
    struct Point {
      int x, dy, colour;
    };
    const Point points[] = {
        {70, -19, 7},  {30, -24, 7},                                   // face
        {60, -50, 15}, {60, -49, 15}, {60, -48, 15}, {60, -47, 7},    // top edge
        {119, -50, 15},
        {20, -30, 15}, {21, -30, 15}, {22, -30, 15}, {23, -19, 7},    // left edge
        {20, -16, 15},
        {120, -30, 8}, {119, -30, 8}, {118, -30, 8}, {117, -19, 7},   // right edge
        {120, -49, 8},
        {60, -15, 8},  {60, -16, 8},  {60, -17, 8},  {60, -18, 7},    // bottom edge
        {21, -15, 8},
        {120, -50, 7}, {119, -49, 7}, {118, -48, 7},                  // corners
        {20, -15, 7},  {21, -16, 7},  {22, -17, 7},
        {19, -30, 11}, {121, -30, 11}, {60, -14, 11},                 // around it
    };
    for (const Point& p : points) {
      EXPECT_EQ(Pixel(p.x, y + p.dy), p.colour) << "at " << p.x << ", Y" << p.dy;
    }
    // The label is black on the face, at its place: writing it there again changes nothing.
    EXPECT_EQ(ColoursIn(23, y - 47, 117, y - 18), (std::vector<uint8_t>{0, 7}));
    const auto label = AreaAfter(0, y - 70, 140, y - 10, [y] {
      SelectColour(S().style, 0);
      OutTextXY(24, y - 57, "Ready!");
    });
    EXPECT_EQ(Area(0, y - 70, 140, y - 10), label);
    // The tiles wait without their letters; the clock does not run.
    tint = Pixel(TileLeft(1) + 1, TileTop(1) + 1);
    EXPECT_GE(tint, 9);
    EXPECT_EQ(ColoursIn(TileLeft(1) + 1, TileTop(1) + 1, TileLeft(1) + 32, TileTop(1) + 32),
              std::vector<uint8_t>{tint});
    EXPECT_GT(ClockRead(S().clock), 400);
  });
  AtTick(2, [&] {
    const int y = GetMaxY();
    EXPECT_EQ(ColoursIn(20, y - 50, 120, y - 15), std::vector<uint8_t>{11});
    EXPECT_EQ(ColoursIn(TileLeft(1) + 1, TileTop(1) + 1, TileLeft(1) + 32, TileTop(1) + 32),
              (std::vector<uint8_t>{0, tint}));
    EXPECT_EQ(ClockRead(S().clock), 399);
  });
  AtTick(3, [] {  // the top-left letter has left the board
    EXPECT_EQ(ColoursIn(TileLeft(1), TileTop(1), TileLeft(1) + 33, TileTop(1) + 33),
              std::vector<uint8_t>{11});
  });
  Script script;
  // Up dismisses "Ready!" and does nothing else: Enter then takes the top-left cell.
  script.Key("Enter").Wait(1).Key("Up").Wait(1).Key("Enter").Wait(1).Wait(400);
  AfterAnEmptyGame(script).Key("Esc");
  EXPECT_EQ(PlayLoopWith(script), 0);
}

TEST_F(Loop, WithAMouseOnlyAButtonDismissesReadyAndKeysWaitForLater) {
  options.mouse = true;
  AtTick(1, [&] {
    EXPECT_EQ(Pixel(70, GetMaxY() - 19), 7);  // still waiting at "Ready!"
    EXPECT_GT(ClockRead(S().clock), 400);
  });
  Script script;
  script.PointerTo(50, 80).Click().Key("x").Wait(1).Click().Wait(400);
  // The x typed at "Ready!" answers the Hall of Fame's first wait.
  script.Key("Enter").Key("Esc");
  EXPECT_EQ(PlayLoopWith(script), 0);
}

TEST_F(Loop, ThePromptFollowsTheHallOfFameAndEscEndsTheLoop) {
  Script script;
  script.Key("Enter").Key("Enter").Wait(400);
  AfterAnEmptyGame(script).Key("Esc");
  EXPECT_EQ(PlayLoopWith(script, [] {
              EXPECT_EQ(GetMaxY() / 2 - 15, 224);
              const auto expected = AreaAfter(0, 0, GetMaxX(), GetMaxY(), [] {
                DrawBackdrop(S().style);
                DrawShadowText(S().style, 10, 224, "Press ESC to quit or any");
                DrawShadowText(S().style, 10, 254, "other key to continue.");
              });
              EXPECT_EQ(Area(0, 0, GetMaxX(), GetMaxY()), expected);
            }),
            0);
}

TEST_F(Loop, AnyOtherKeyStartsAFreshGameInTheSameMode) {
  AtTick(751, [&] {
    // At "Ready!" of the second game: the time is no longer up, and the clock waits.
    EXPECT_FALSE(S().clock.TimeUp);
    EXPECT_GT(ClockRead(S().clock), 400);
  });
  Script script;
  script.Key("Down").Key("Enter");                               // WordVex, once for the run
  script.Key("Enter").Key("Enter").Key("Enter").Wait(750);      // "A" at once: 750 ticks
  script.Line("type Ann").Key("Enter").Key("Enter").Key("F1");  // name, listing, prompt
  script.Wait(1).Key("Enter").Key("Enter").Key("Enter").Wait(750);  // "A" once more
  script.Line("type Bob").Key("Enter").Key("Enter").Key("Esc");
  EXPECT_EQ(PlayLoopWith(script, [] {
              // WordVex's places 1 and 2: the second game started from no score and no words,
              // or its "A" would have been taken.
              EXPECT_EQ(S().hall.HallOfFame.score[100], 750);
              EXPECT_EQ(S().hall.HallOfFame.score[101], 750);
              EXPECT_EQ(S().hall.HallOfFame.words[101], 1);
            }),
            0);
}
