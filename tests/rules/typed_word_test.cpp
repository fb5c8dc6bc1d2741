// Typing a word: the path its letters take under each mode's rule, a later letter that moves the
// earlier ones, letters of either case, what no path spells, and the moves that get there.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "rules/typed_word.h"

namespace {

Cell At(int c, int r) { return {static_cast<int16_t>(c), static_cast<int16_t>(r)}; }

// A game of mode on a board of layout's letters, row by row, with the cells of chosen picked.
GameState Game(int mode, std::string_view layout, const std::vector<Cell>& chosen = {}) {
  Board board;
  board.columns = ModeTable[mode].columns;
  board.rows = ModeTable[mode].rows;
  for (size_t i = 0; i < layout.size(); ++i) {
    board.letters[i % board.columns + 1][i / board.columns + 1] = static_cast<uint8_t>(layout[i]);
  }
  GameState game = NewGame(static_cast<int16_t>(mode), board);
  for (const Cell& cell : chosen) EXPECT_EQ(ApplyPick(game, cell), PickOutcome::Added);
  return game;
}

std::string Cells(const std::vector<Cell>& path) {
  std::string text;
  for (const Cell& cell : path) {
    text += "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
  }
  return text;
}

constexpr int EasyVex = 0, WordVex = 1, BagoVex = 2;

}  // namespace

TEST(TypedWord, TheLettersTakeAPathTheModesRuleAllowsOrNone) {
  struct Case {
    const char* what;
    int mode;
    std::string layout;
    std::vector<Cell> chosen;
    std::string letters;
    std::string path;  // empty: none
  };
  const std::string Distinct = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678";
  const Case cases[] = {
      {"EasyVex: any free cell", EasyVex, Distinct, {}, "LEAD", "(4,3)(1,2)(1,1)(4,1)"},
      {"WordVex: each touches a chosen cell", WordVex, Distinct, {}, "BAF", "(2,1)(1,1)(1,2)"},
      {"WordVex: a diagonal alone does not touch", WordVex, Distinct, {}, "AG", ""},
      {"WordVex: touching an earlier one", WordVex, Distinct, {}, "BCAF", "(2,1)(3,1)(1,1)(1,2)"},
      {"BagoVex: diagonal steps", BagoVex, Distinct, {}, "AGM", "(1,1)(2,2)(3,3)"},
      {"BagoVex: only a neighbour of the last", BagoVex, Distinct, {}, "AGB", "(1,1)(2,2)(2,1)"},
      {"BagoVex: two apart", BagoVex, Distinct, {}, "AC", ""},
      {"small letters match capitals", BagoVex, Distinct, {}, "agm", "(1,1)(2,2)(3,3)"},
      {"capitals match small letters", EasyVex, "abcdefghijkl", {}, "BAD", "(2,1)(1,1)(4,1)"},
      {"a letter the board lacks", EasyVex, Distinct, {}, "AZ", ""},
      {"one cell, used twice", EasyVex, Distinct, {}, "ABA", ""},
      {"one letter on two cells", EasyVex, "ABAXXXXXXXXX", {}, "ABA", "(1,1)(2,1)(3,1)"},
      {"ten letters fit", EasyVex, "AAAAAAAAAAAA", {}, "AAAAAAAAAA",
       "(1,1)(2,1)(3,1)(4,1)(1,2)(2,2)(3,2)(4,2)(1,3)(2,3)"},
      {"an eleventh does not", EasyVex, "AAAAAAAAAAAA", {}, "AAAAAAAAAAA", ""},
      // A at (1,1) and (4,1); B only next to the second A.
      {"a later letter moves an earlier one", BagoVex, "AXXABXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
       {At(1, 1)}, "AB", "(4,1)(5,1)"},
      {"the chosen cells are kept where they fit", BagoVex, "AXXABXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
       {At(4, 1)}, "AB", "(4,1)(5,1)"},
      {"where both fit, the chosen one stays", BagoVex, "ABXABXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
       {At(4, 1)}, "AB", "(4,1)(5,1)"},
      // T E at the top, a second E below the T and an N below that: "TEN" keeps the T.
      {"only the letters that must move move", BagoVex, "TEXXXEXXXXNXXXXXXXXXXXXXXXXXXXXXXXX",
       {At(1, 1), At(2, 1)}, "TEN", "(1,1)(1,2)(1,3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string layout =
        c.layout.substr(0, ModeTable[c.mode].columns * ModeTable[c.mode].rows);
    const GameState game = Game(c.mode, layout, c.chosen);
    const auto path = TypedPath(game, c.letters);
    EXPECT_EQ(path ? Cells(*path) : "", c.path);
    if (!path) continue;
    // Played by the rules from nothing, the path is built cell by cell.
    GameState fresh = Game(c.mode, layout);
    for (const Cell& cell : *path) EXPECT_EQ(ApplyPick(fresh, cell), PickOutcome::Added);
  }
}

TEST(TypedWord, LettersOfTheCodePageMatchTheirOtherCase) {
  // ä (84h) types Ä (8Eh), é (82h) É (90h), ñ (A4h) Ñ (A5h); ß (E1h) has no capital but itself.
  const std::string layout = "\x8E\x90\xA5\xE1XXXXXXXX";
  EXPECT_EQ(Cells(TypedPath(Game(EasyVex, layout), "\x84\x82\xA4\xE1").value()),
            "(1,1)(2,1)(3,1)(4,1)");
  EXPECT_FALSE(TypedPath(Game(EasyVex, layout), "A"));
  EXPECT_FALSE(TypedPath(Game(EasyVex, layout), "\x8F"));  // Å is no A with two dots
}

TEST(TypedWord, ABoardOfAlikeLettersWithNoWayOnIsToldSo) {
  // Thirty-one A's; the C in the corner has only B's around it, so no nine A's lead to it: every
  // start of A's is tried, each set of cells once.
  std::string layout(35, 'A');
  layout[34] = 'C';
  layout[33] = layout[29] = layout[28] = 'B';
  EXPECT_FALSE(TypedPath(Game(BagoVex, layout), "AAAAAAAAAC"));
  EXPECT_EQ(TypedPath(Game(BagoVex, layout), "AAAAAAAABC").value().back(), At(5, 7));
}

TEST(TypedWord, TheMovesTakeBackWhatDiffersThenPick) {
  const std::string layout = "TEAXXEANXXXXXXXXXXXXXXXXXXXXXXXXXXX";
  GameState game = Game(BagoVex, layout, {At(1, 1), At(2, 1), At(3, 1)});
  const std::vector<Cell> path = {At(1, 1), At(1, 2), At(2, 2), At(3, 2)};
  const std::vector<Move> moves = MovesToPath(game, path);
  const std::vector<Move> expected = {{Move::Kind::TakeBack, {}},
                                      {Move::Kind::TakeBack, {}},
                                      {Move::Kind::Pick, At(1, 2)},
                                      {Move::Kind::Pick, At(2, 2)},
                                      {Move::Kind::Pick, At(3, 2)}};
  EXPECT_EQ(moves, expected);
  const WordLookup noWord = [](std::string_view) { return false; };
  const ClockGain noClock = [](int32_t) { return 0; };
  for (const Move& move : moves) ApplyMove(game, move, noWord, noClock);
  ASSERT_EQ(game.letterCount, 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(ChosenCell(game, k), path[k - 1]);
  EXPECT_TRUE(MovesToPath(game, path).empty());
}

// The walk gives up early where a letter to come could follow no cell it may reach: every mode's
// rule must let a cell join only where it may follow one of the word's cells alone.
TEST(TypedWord, EveryRuleAdmitsOnlyCellsThatMayFollowOneOfTheWordsCellsAlone) {
  std::mt19937 random(81);
  for (int mode = 0; mode < ModeCount; ++mode) {
    const std::string layout(35, 'A');
    for (int round = 0; round < 200; ++round) {
      GameState game = Game(mode, layout);
      const int length = 1 + static_cast<int>(random() % 9);
      for (int tries = 0; game.letterCount < length && tries < 100; ++tries) {
        ApplyPick(game, At(1 + random() % game.board.columns, 1 + random() % game.board.rows));
      }
      for (int c = 1; c <= game.board.columns; ++c) {
        for (int r = 1; r <= game.board.rows; ++r) {
          if (!IsAdmissible(game, At(c, r))) continue;
          bool follows = false;
          for (int k = 1; k <= game.letterCount && !follows; ++k) {
            GameState alone = Game(mode, layout, {ChosenCell(game, k)});
            follows = IsAdmissible(alone, At(c, r));
          }
          EXPECT_TRUE(follows) << ModeTable[mode].label << ": cell " << c << "," << r;
        }
      }
    }
  }
}
