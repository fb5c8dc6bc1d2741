// --type-words: typed letters build the word along a path the mode allows, a later letter moves
// the earlier ones where it must, a letter that fits nowhere is refused with a sign that goes, and
// typing goes with clicks and slides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "game/scoring.h"
#include "platform/screen.h"
#include "rules/rules.h"

namespace {

std::vector<uint8_t> MessageAreaPixels() {
  const ScreenArea area = MessageArea();
  return Area(area.x1, area.y1, area.x2, area.y2);
}

}  // namespace

class Typing : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    options.typeWords = true;
    WriteLexicon(Lettered.substr(0, 26), {"AGM", "AB", "AGMS"});
  }
};

TEST_F(Typing, ATypedWordIsTheWordThatTheCursorChoosesAndNoCursorIsDrawn) {
  Script typed;
  typed.Line("type agm").Key("Enter").Wait(800);
  Script cursor;
  cursor.KeyChoose(1, 1).KeyChoose(2, 2).KeyChoose(3, 3).Key("Enter").Wait(800);
  GameState byCursor;
  std::vector<uint8_t> cursorScreen;
  options.typeWords = false;
  ASSERT_EQ(PlayGame(BagoVex, cursor.text, Lettered, [&] {
              byCursor = game;
              cursorScreen = CurrentScreen().pixels;
            }),
            0);
  ASSERT_EQ(FoundWords(byCursor), "AGM ");
  options.typeWords = true;
  // Where the cursor would frame the last cell chosen while the clock runs out.
  AtTick(1, [&] { EXPECT_EQ(Pixel(98, 230), RoleBody) << "no keyboard cursor"; });
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "with a mouse" : "without a mouse");
    options.mouse = mouse;
    EXPECT_EQ(PlayGame(BagoVex, typed.text, Lettered, [&] {
                EXPECT_EQ(game, byCursor);
                if (!mouse) {
                  EXPECT_EQ(CurrentScreen().pixels, cursorScreen);
                }
              }),
              0);
  }
}

TEST_F(Typing, ALaterLetterMovesTheEarlierOnesToAPathThatFitsThem) {
  // A at (1,1) and (4,1); B only beside the second A; then C below the B.
  const std::string layout = "AXXABXXXXCXXXXXXXXXXXXXXXXXXXXXXXXX";
  AtTick(1, [&] { EXPECT_EQ(ChosenCells(game), "(1,1)"); });
  AtTick(2, [&] {
    EXPECT_EQ(ChosenCells(game), "(4,1)(5,1)");
    EXPECT_EQ(CurrentWord(game).letters.View(), "AB");
    EXPECT_NE(ColoursIn(TileLeft(1), TileTop(1), TileLeft(1) + 33, TileTop(1) + 33),
              std::vector<uint8_t>{RoleBody})
        << "the first A is back on the board";
  });
  AtTick(3, [&] { EXPECT_EQ(ChosenCells(game), "(4,1)(5,1)(5,2)"); });
  Script script;
  script.Line("type a").Wait(1).Line("type b").Wait(1).Line("type c").Wait(1).Wait(400);
  EXPECT_EQ(PlayGame(BagoVex, script.text, layout, [] {}), 0);
}

TEST_F(Typing, ALetterThatFitsNoPathIsRefusedWithASignThatGoes) {
  // "AB" is not in the list: the message area says so, then a Z that no path spells covers it
  // for a second, and it is back; a letter that fits takes the sign away at once.
  std::vector<uint8_t> curious;
  AtTick(1, [&] { curious = MessageAreaPixels(); });
  AtTick(2, [&] {
    EXPECT_EQ(ChosenCells(game), "(2,1)(3,1)") << "nothing changed";
    EXPECT_NE(MessageAreaPixels(), curious) << "the sign is up";
  });
  AtTick(20, [&] { EXPECT_EQ(MessageAreaPixels(), curious) << "the sign is gone"; });
  AtTick(21, [&] { EXPECT_NE(MessageAreaPixels(), curious); });
  AtTick(22, [&] {
    EXPECT_EQ(MessageAreaPixels(), curious);
    EXPECT_EQ(ChosenCells(game), "(2,1)(3,1)(4,1)");
  });
  Script script;
  script.Line("type bc").Key("Enter").Wait(1).Key("z").Wait(1).Wait(18);
  script.Key("q").Wait(1).Key("d").Wait(400);
  EXPECT_EQ(PlayGame(EasyVex, script.text, Lettered, [] {}), 0);
}

TEST_F(Typing, BackspaceTakesBackAndEnterSubmitsWhatIsThere) {
  Script script;
  script.Line("type ag").Key("Backspace").Line("type b").Key("Enter");  // "AB" is accepted
  script.Line("type m").Key("Backspace").Key("Backspace").Key("Enter").Wait(800);
  EXPECT_EQ(PlayGame(BagoVex, script.text, Lettered, [&] {
              EXPECT_EQ(FoundWords(game), "AB ");
              EXPECT_EQ(ChosenCells(game), "");
              EXPECT_TRUE(MessageAreaIsEmpty()) << "Enter on no letters submits nothing";
            }),
            0);
}

TEST_F(Typing, LettersMatchTheBoardsInEitherCaseInTheCodePage) {
  WriteLexicon("\x8E\x99" "AB", {"\x8E\x99"});  // ÄÖ
  Script script;
  script.Key("ä").Key("Ö").Key("Enter").Key("a").Key("B").Wait(800);
  EXPECT_EQ(PlayGame(EasyVex, script.text, "\x8E\x99" "AB", [&] {
              EXPECT_EQ(FoundWords(game), "\x8E\x99 ");
              EXPECT_EQ(ChosenCells(game), "(3,1)(4,1)");
            }),
            0);
}

TEST_F(Typing, WithAMouseClicksSlidesAndTypedLettersBuildOneWord) {
  options.mouse = true;
  options.swipe = true;
  Script script;
  script.MouseChoose(1, 1).Line("type g").Wait(2);
  // A slide from M goes on from the typed G, and letting go submits.
  script.PointerToCell(3, 3).Press().PointerToCell(4, 4).Release().Wait(800);
  AtTick(2, [&] { EXPECT_EQ(ChosenCells(game), "(1,1)(2,2)"); });
  EXPECT_EQ(PlayGame(BagoVex, script.text, Lettered,
                     [&] { EXPECT_EQ(FoundWords(game), "AGMS ") << ChosenCells(game); }),
            0);
}

TEST_F(Typing, TheSignGoesWhenTheTimeRunsOut) {
  Script script;
  script.Wait(390).Key("z").Wait(20);
  EXPECT_EQ(PlayGame(EasyVex, script.text, Lettered, [] { EXPECT_TRUE(MessageAreaIsEmpty()); }),
            0);
}
