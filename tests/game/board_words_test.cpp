// Every word of a board: the search against a brute-force one on small boards and small lists,
// and the order of the words.
#include "game/board_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/rules.h"
#include "support/board_paths.h"
#include "support/lexicon_bytes.h"

namespace {

// The index of a word list with these lines.
WordIndex IndexOf(const std::vector<std::string>& lines) {
  const std::string bytes = LexiconBytes("Test", "ABCDE", lines);
  const std::string_view blocks[] = {bytes};
  WordIndex index;
  index.Build(blocks, static_cast<uint32_t>(bytes.find('\r', bytes.find('"'))));
  return index;
}

// rows: the board's letters, row by row from the top.
Board BoardOf(int mode, const std::vector<std::string>& rows) {
  Board board;
  board.columns = ModeTable[mode].columns;
  board.rows = ModeTable[mode].rows;
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(board.rows));
  for (int r = 1; r <= board.rows; ++r) {
    EXPECT_EQ(rows[r - 1].size(), static_cast<std::size_t>(board.columns));
    for (int c = 1; c <= board.columns; ++c) board.letters[c][r] = rows[r - 1][c - 1];
  }
  return board;
}

// The words of the list that fit the board, by trying each: longest first, then in byte order.
std::vector<std::string> BruteForce(int mode, const std::vector<std::string>& rows,
                                    const std::vector<std::string>& lines) {
  std::set<std::string> words;
  for (const std::string& line : lines) {
    if (line.size() <= 10 && PathFor(mode, rows, line)) words.insert(line);
  }
  std::vector<std::string> sorted(words.begin(), words.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return sorted;
}

}  // namespace

TEST(BoardWordsTest, FindsWhatTryingEveryWordFindsOnATableOfBoards) {
  const std::vector<std::string> lines = {
      "A",           "AB",    "BA",    "ABC", "CAB",  "ACE",  "BEAD", "DEAD", "ABBA", "AAAAAAAAAA",
      "AAAAAAAAAAA", "ABCDE", "EDCBA", "AEC", "BADE", "CEDE", "DAB",  "",     "EBB",  "ACDC"};
  const struct {
    int mode;
    std::vector<std::string> rows;
    const char* why;
  } boards[] = {
      {0, {"AAAA", "AAAA", "AAAA"}, "ten letters fit, eleven do not"},
      {0, {"ABCD", "EABC", "DEAB"}, "any cell in any order"},
      {0, {"EEEE", "EEEE", "EEEB"}, "one B only"},
      {1, {"ABCDE", "EDCBA", "ABCDE"}, "edge to edge with any chosen cell"},
      {1, {"AEBDC", "CBDAE", "DCAEB"}, "no diagonal steps"},
      {1, {"AAAAA", "AAAAA", "AAAAA"}, "ten of fifteen"},
      {2, {"ABCDE", "EDCBA", "ABCDE", "EDCBA", "ABCDE", "EDCBA", "ABCDE"}, "around the last"},
      {2, {"ACACA", "BDBDB", "ECECE", "ADADA", "BEBEB", "CACAC", "DBDBD"}, "diagonals"},
      {2, {"AAAAA", "EEEEE", "AAAAA", "EEEEE", "AAAAA", "EEEEE", "BBBBB"}, "far apart"},
  };
  const WordIndex index = IndexOf(lines);
  for (const auto& b : boards) {
    const Board board = BoardOf(b.mode, b.rows);
    EXPECT_EQ(WordsOnBoard(index, static_cast<int16_t>(b.mode), board),
              BruteForce(b.mode, b.rows, lines))
        << ModeTable[b.mode].label << ": " << b.why;
  }
}

TEST(BoardWordsTest, FindsWhatTryingEveryWordFindsOnRandomBoards) {
  std::mt19937 random(1224);
  for (int round = 0; round < 60; ++round) {
    const int mode = round % ModeCount;
    std::vector<std::string> lines;
    for (int n = 0; n < 300; ++n) {
      std::string line;
      for (int k = 1 + static_cast<int>(random() % 11); k > 0; --k) line += "ABCDE"[random() % 5];
      lines.push_back(line);
    }
    std::vector<std::string> rows(ModeTable[mode].rows);
    for (std::string& row : rows) {
      for (int c = 0; c < ModeTable[mode].columns; ++c) row += "ABCDE"[random() % 5];
    }
    const Board board = BoardOf(mode, rows);
    EXPECT_EQ(WordsOnBoard(IndexOf(lines), static_cast<int16_t>(mode), board),
              BruteForce(mode, rows, lines))
        << "round " << round << ", " << ModeTable[mode].label;
  }
}

// The search asks a mode's rule only about cells that may follow one of the word's cells alone;
// every mode's rule must keep to that, or the search would miss words.
TEST(BoardWordsTest, EveryRuleAdmitsOnlyCellsThatMayFollowACellOfTheWordAlone) {
  std::mt19937 random(77);
  for (int mode = 0; mode < ModeCount; ++mode) {
    Board board = BoardOf(
        mode,
        std::vector<std::string>(ModeTable[mode].rows, std::string(ModeTable[mode].columns, 'A')));
    for (int round = 0; round < 200; ++round) {
      GameState game = NewGame(static_cast<int16_t>(mode), board);
      const int length = 1 + static_cast<int>(random() % MaxLetters);
      for (int tries = 0; game.letterCount < length && tries < 200; ++tries) {
        ApplyPick(game, {static_cast<int16_t>(1 + random() % board.columns),
                         static_cast<int16_t>(1 + random() % board.rows)});
      }
      for (int16_t c = 1; c <= board.columns; ++c) {
        for (int16_t r = 1; r <= board.rows; ++r) {
          if (!IsAdmissible(game, {c, r})) continue;
          bool followsOne = false;
          for (int k = 1; k <= game.letterCount && !followsOne; ++k) {
            GameState alone = NewGame(static_cast<int16_t>(mode), board);
            ApplyPick(alone, ChosenCell(game, k));
            followsOne = IsAdmissible(alone, {c, r});
          }
          EXPECT_TRUE(followsOne) << ModeTable[mode].label << ": cell " << c << "," << r;
        }
      }
    }
  }
}

// The search walks on from a start, its chosen cells and its last cell only once; every mode's
// rule must answer alike for two words on the same cells that end on the same cell.
TEST(BoardWordsTest, EveryRuleLooksOnlyAtTheChosenCellsAndTheLastOne) {
  std::mt19937 random(78);
  for (int mode = 0; mode < ModeCount; ++mode) {
    const Board board = BoardOf(
        mode,
        std::vector<std::string>(ModeTable[mode].rows, std::string(ModeTable[mode].columns, 'A')));
    for (int round = 0; round < 200; ++round) {
      GameState game = NewGame(static_cast<int16_t>(mode), board);
      const int length = 2 + static_cast<int>(random() % (MaxLetters - 1));
      for (int tries = 0; game.letterCount < length && tries < 200; ++tries) {
        ApplyPick(game, {static_cast<int16_t>(1 + random() % board.columns),
                         static_cast<int16_t>(1 + random() % board.rows)});
      }
      // The same cells in another order before the same last one.
      GameState shuffled = game;
      std::shuffle(shuffled.path + 1, shuffled.path + shuffled.letterCount, random);
      for (int16_t c = 1; c <= board.columns; ++c) {
        for (int16_t r = 1; r <= board.rows; ++r) {
          EXPECT_EQ(IsAdmissible(game, {c, r}), IsAdmissible(shuffled, {c, r}))
              << ModeTable[mode].label << ": cell " << c << "," << r;
        }
      }
    }
  }
}

TEST(BoardWordsTest, ListsEachWordOnceLongestFirstThenInByteOrder) {
  // BA and AB each on many paths; the empty line is no word; the list's own order is not kept.
  const WordIndex index = IndexOf({"BA", "", "BAA", "AB", "A", "AAB", "B"});
  const Board board = BoardOf(0, {"AABA", "BAAB", "AAAA"});
  EXPECT_EQ(WordsOnBoard(index, 0, board),
            (std::vector<std::string>{"AAB", "BAA", "AB", "BA", "A", "B"}));
  EXPECT_EQ(CountByLength(WordsOnBoard(index, 0, board)),
            (std::vector<int>{0, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0}));
}
