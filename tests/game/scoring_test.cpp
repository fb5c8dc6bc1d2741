// Submitting words: the two rejections that change nothing, the clock and score of accepted words,
// the scrolling word stack, and the full list of found words.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "game/board.h"
#include "rules/rules.h"
#include "game/game_fixture.h"
#include "game/selection.h"
#include "game/word_stack.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "shared/clock.h"
#include "shared/style.h"

namespace {

const std::string Layout = "ABCDEFGHIJKL";  // the EasyVex board, row by row

// The message area as it shows two lines, and the score box as it shows a number.
void ExpectMessage(const std::string& first, const std::string& second) {
  const int right = GetMaxX() - 411;
  const auto expected = AreaAfter(0, 40, right, 110, [&] {
    SelectFill(S().style, 11);
    Bar(0, 40, right, 110);
    DrawShadowText(S().style, 1, 40, first);
    DrawShadowText(S().style, 1, 70, second);
  });
  EXPECT_EQ(Area(0, 40, right, 110), expected) << "message " << first << " / " << second;
}

void ExpectScoreShown(const std::string& score) {
  const int h = GetMaxY();
  const auto expected = AreaAfter(10, h - 50, 190, h - 10, [&] {
    SelectFill(S().style, 11);
    Bar(10, h - 50, 190, h - 10);
    DrawShadowText(S().style, 10, static_cast<int16_t>(h - 45), score);
  });
  EXPECT_EQ(Area(10, h - 50, 190, h - 10), expected) << "score " << score;
}

// What the board and the word stack look like, for "nothing changed" checks.
std::vector<uint8_t> PanelAndBoard() {
  std::vector<uint8_t> pixels = Area(StackBoxX(1) - 10, 40, StackBoxX(10) + 39, 439);
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 4; ++c) {
      const auto tile = Area(TileLeft(c), TileTop(r), TileLeft(c) + 33, TileTop(r) + 33);
      pixels.insert(pixels.end(), tile.begin(), tile.end());
    }
  }
  return pixels;
}

// Stack box (c, r) holds letter in tint, or is empty.
void ExpectStackBox(int c, int r, const WordRecord& word) {
  const int x = StackBoxX(c), y = StackBoxY(r);
  const bool holdsLetter = c <= word.letters.length;
  SCOPED_TRACE("stack box " + std::to_string(c) + "," + std::to_string(r));
  if (holdsLetter) {
    EXPECT_EQ(ColoursIn(x + 6, y + 6, x + 9, y + 39),
              std::vector<uint8_t>{word.tints[c - 1]});
  } else {
    EXPECT_EQ(ColoursIn(x + 6, y + 11, x + 10, y + 39), std::vector<uint8_t>{0});
    EXPECT_EQ(ColoursIn(x + 11, y + 11, x + 39, y + 39), std::vector<uint8_t>{11});
  }
  EXPECT_EQ(ColoursIn(x, y, x + 39, y + 5), std::vector<uint8_t>{4});
}

void ExpectStackRow(int r, const WordRecord& word) {
  for (int c = 1; c <= 10; ++c) ExpectStackBox(c, r, word);
}

// A word of length one to ten on the one-letter board: its cells in reading order.
WordRecord OneLetterWord(const Board& board, int length) {
  WordRecord word;
  for (int k = 0; k < length; ++k) {
    word.letters.Append('A');
    word.tints.Append(static_cast<char>(board.tints[k % 4 + 1][k / 4 + 1]));
  }
  return word;
}

}  // namespace

class Scoring : public GameTest {
 protected:
  int Play(const Script& script, const std::function<void()>& after,
           std::string_view layout = Layout) {
    return Run(script.text, [&] {
      BeginGame(0, layout);
      SelectionLoop(S(), game);
      ticksAtEnd = TicksDelivered();
      after();
    });
  }
  uint64_t ticksAtEnd = 0;
};

TEST_F(Scoring, AStringThatIsNoWordIsCuriousAndChangesNothing) {
  WriteLexicon(Layout, {"CAB", "B"});
  std::vector<uint8_t> before;
  AtTick(1, [&] { before = PanelAndBoard(); });
  AtTick(2, [&] {
    ExpectMessage("Curious word:", "'AB'!");
    EXPECT_EQ(PanelAndBoard(), before);
    EXPECT_EQ(CurrentWord(game).letters.View(), "AB");
    EXPECT_EQ(game.letterCount, 2);
    EXPECT_TRUE(IsChosen(game, {1, 1}) && IsChosen(game, {2, 1}));
    EXPECT_EQ(game.foundCount, 0);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.bonus, 200);
    EXPECT_EQ(ClockRead(S().clock), 398);
  });
  Script script;
  script.KeyChoose(1, 1).KeyChoose(2, 1).Wait(1).KeyChoose(1, 1).Wait(1).Wait(500);
  EXPECT_EQ(Play(script, [&] {
              EXPECT_EQ(ticksAtEnd, 400u);  // the clock never gained a tick
              EXPECT_EQ(ColoursIn(10, GetMaxY() - 50, 190, GetMaxY() - 10),
                        std::vector<uint8_t>{11});  // no score shown yet
            }),
            0);
}

TEST_F(Scoring, AWordFoundAgainIsAlreadyTakenAndChangesNothing) {
  WriteLexicon("A", {"A", "AA"});
  std::vector<uint8_t> before;
  AtTick(1, [&] { before = PanelAndBoard(); });
  AtTick(2, [&] {
    ExpectMessage("'A'", "already taken!");
    EXPECT_EQ(PanelAndBoard(), before);
    EXPECT_EQ(game.letterCount, 1);
    EXPECT_TRUE(IsChosen(game, {3, 2}));
    EXPECT_EQ(game.foundCount, 1);
    EXPECT_EQ(game.score, 600);
    EXPECT_EQ(game.bonus, 167);
    EXPECT_EQ(ClockRead(S().clock), 598);
  });
  Script script;
  script.KeyChoose(1, 1).Key("Enter");  // "A", accepted
  script.KeyChoose(3, 2).Wait(1).Key("Enter").Wait(1).Wait(700);  // "A" from another cell
  EXPECT_EQ(Play(
                script,
                [&] {
                  EXPECT_EQ(ticksAtEnd, 600u);
                  EXPECT_EQ(game.score, 600);
                },
                "AAAAAAAAAAAA"),
            0);
}

TEST_F(Scoring, AWordScoresTheTicksLeftWithItsBonus) {
  WriteLexicon("A", {"A", "AA"});
  std::vector<uint8_t> boardAtStart;
  AtTick(1, [&] { boardAtStart = PanelAndBoard(); });
  AtTick(101, [&] {
    // The first word came with 300 ticks left: the clock went to 500, and so did the score.
    EXPECT_EQ(game.score, 500);
    EXPECT_EQ(ClockRead(S().clock), 499);
    EXPECT_EQ(game.bonus, 167);
    ExpectScoreShown("500");
    EXPECT_EQ(ColoursIn(0, 40, GetMaxX() - 411, 110), std::vector<uint8_t>{11});
    EXPECT_EQ(game.letterCount, 0);
    EXPECT_EQ(CurrentWord(game).letters.length, 0);
    EXPECT_EQ(StackRows(game), 1);
    const auto board = PanelAndBoard();
    const auto tilesNow = std::vector<uint8_t>(board.end() - 12 * 34 * 34, board.end());
    const auto tilesThen =
        std::vector<uint8_t>(boardAtStart.end() - 12 * 34 * 34, boardAtStart.end());
    EXPECT_EQ(tilesNow, tilesThen);  // the chosen cell has its letter back
    EXPECT_FALSE(IsChosen(game, {1, 1}));
  });
  Script script;
  script.Wait(100).KeyChoose(1, 1).Key("Enter").Wait(1);
  script.Key("Enter").KeyChoose(2, 1).Key("Enter").Wait(800);  // "AA": 499 + 167 more
  EXPECT_EQ(Play(
                script,
                [&] {
                  EXPECT_EQ(game.score, 500 + 666);
                  ExpectScoreShown("1166");
                  EXPECT_EQ(ticksAtEnd, 101u + 666u);
                  EXPECT_EQ(game.foundCount, 2);
                  ExpectStackRow(10, OneLetterWord(game.board, 1));
                  ExpectStackRow(9, OneLetterWord(game.board, 2));
                  ExpectStackRow(8, WordRecord{});
                }, "AAAAAAAAAAAA"),
            0);
}

TEST_F(Scoring, TheBonusShrinksToThreeForTheTwentyThirdWordAndTwoAfter) {
  // Twelve words of one letter and thirteen of two, all found at once.
  std::vector<std::string> words;
  for (char letter : Layout) words.emplace_back(1, letter);
  for (char second : Layout.substr(1)) words.push_back(std::string("A") + second);
  words.push_back("BA");
  words.push_back("CA");
  WriteLexicon(Layout, words);
  Script script;
  for (int k = 0; k < 12; ++k) script.KeyChoose(k % 4 + 1, k / 4 + 1).Key("Enter");
  for (int k = 1; k < 12; ++k) script.KeyChoose(1, 1).KeyChoose(k % 4 + 1, k / 4 + 1).Key("Enter");
  script.KeyChoose(2, 1).KeyChoose(1, 1).Key("Enter");
  script.KeyChoose(3, 1).KeyChoose(1, 1).Key("Enter");
  script.Wait(3000);
  const std::vector<int32_t> bonuses = {200, 167, 139, 116, 97, 81, 68, 57, 48, 40, 33, 27, 22,
                                        18,  15,  12,  10,  8,  7,  6,  5,  4,  3,  2,  2};
  int32_t clock = 400, score = 0;
  for (int32_t bonus : bonuses) {
    clock += bonus;
    score += clock;
  }
  EXPECT_EQ(Play(script, [&] {
              EXPECT_EQ(game.foundCount, 25);
              EXPECT_EQ(game.found[25].letters.View(), "CA");
              EXPECT_EQ(game.score, score);
              EXPECT_EQ(ticksAtEnd, static_cast<uint64_t>(clock));
              EXPECT_EQ(game.bonus, 2);
            }),
            0);
}

TEST_F(Scoring, TheTenthWordScrollsTheStackDownARow) {
  WriteLexicon("A", {"A", "AA", "AAA", "AAAA", "AAAAA", "AAAAAA", "AAAAAAA", "AAAAAAAA",
                     "AAAAAAAAA", "AAAAAAAAAA"});
  AtTick(1, [&] {
    // Nine words stand in rows 10 up to 2; row 1 is open.
    EXPECT_EQ(StackRows(game), 9);
    for (int k = 1; k <= 9; ++k) ExpectStackRow(11 - k, OneLetterWord(game.board, k));
    ExpectStackRow(1, WordRecord{});
  });
  AtTick(2, [&] {
    // The tenth was built in row 1; now row 1 is open again and word 1 has left the panel.
    EXPECT_EQ(StackRows(game), 9);
    EXPECT_EQ(game.foundCount, 10);
    ExpectStackRow(1, WordRecord{});
    for (int i = 2; i <= 10; ++i) ExpectStackRow(i, OneLetterWord(game.board, 12 - i));
  });
  Script script;
  for (int length = 1; length <= 10; ++length) {
    for (int k = 0; k < length; ++k) script.KeyChoose(k % 4 + 1, k / 4 + 1);
    script.Key("Enter");
    if (length == 9) script.Wait(1);
  }
  script.Wait(1);
  script.KeyChoose(1, 1).Key("Enter").Wait(3000);  // word 1 again, gone from the panel only
  EXPECT_EQ(Play(
                script,
                [&] {
                  ExpectMessage("'A'", "already taken!");
                  EXPECT_EQ(game.foundCount, 10);
                  ExpectStackBox(1, 1, OneLetterWord(game.board, 1));
                },
                "AAAAAAAAAAAA"),
            0);
}

TEST_F(Scoring, AFullListOfFoundWordsTakesNoMore) {
  WriteLexicon("A", {"A", "AA", "Z"});
  WordRecord z;
  z.letters.Assign("Z");
  z.tints.Assign("\x0D");
  AtTick(1, [&] {
    // The 500th word went in and scrolled the stack; its open row is empty.
    EXPECT_EQ(game.foundCount, 500);
    EXPECT_EQ(game.found[500].letters.View(), "A");
    ExpectStackRow(1, WordRecord{});
    ExpectStackRow(2, OneLetterWord(game.board, 1));
    for (int i = 3; i <= 10; ++i) ExpectStackRow(i, z);
  });
  AtTick(2, [&] {
    ExpectMessage("'AA'", "no more room!");
    EXPECT_EQ(game.letterCount, 2);
    EXPECT_EQ(CurrentWord(game).letters.View(), "AA");
    EXPECT_TRUE(IsChosen(game, {1, 1}) && IsChosen(game, {2, 1}));
    EXPECT_EQ(game.foundCount, 500);
    EXPECT_EQ(game.score, 600);
    EXPECT_EQ(ClockRead(S().clock), 598);
  });
  Script script;
  script.KeyChoose(1, 1).Key("Enter").Wait(1);
  script.KeyChoose(1, 1).KeyChoose(2, 1).Key("Enter").Wait(1);
  script.Key("Backspace").KeyChoose(1, 1).Wait(800);  // "A" is still recognised as found
  EXPECT_EQ(Run(script.text, [&] {
              BeginGame(0, "AAAAAAAAAAAA");
              for (int n = 1; n <= 499; ++n) game.found[n] = z;
              game.foundCount = 499;
              SelectionLoop(S(), game);
              ExpectMessage("'A'", "already taken!");
              EXPECT_EQ(game.foundCount, 500);
              EXPECT_EQ(TicksDelivered(), 600u);
            }),
            0);
}
