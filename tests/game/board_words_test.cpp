// Every word of a board: the search against a brute-force one on small boards and small lists,
// and the order of the words.
#include "rules/board_words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rules/rules.h"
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

// rows: the board's letters, row by row from the top; the board as wide and as high as they are.
Board BoardOf(const std::vector<std::string>& rows) {
  Board board;
  board.columns = static_cast<int16_t>(rows.front().size());
  board.rows = static_cast<int16_t>(rows.size());
  for (int r = 1; r <= board.rows; ++r) {
    EXPECT_EQ(rows[r - 1].size(), static_cast<std::size_t>(board.columns));
    for (int c = 1; c <= board.columns; ++c) board.letters[c][r] = rows[r - 1][c - 1];
  }
  return board;
}

// The same for a board of the mode's own shape.
Board BoardOf(int mode, const std::vector<std::string>& rows) {
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(ModeTable[mode].rows));
  EXPECT_EQ(rows.front().size(), static_cast<std::size_t>(ModeTable[mode].columns));
  return BoardOf(rows);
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

// A random word under the mode's rule on board, picked cell by cell by the game's own picks.
GameState RandomWord(int mode, const Board& board, int minLength, std::mt19937& random) {
  GameState game = NewGame(static_cast<int16_t>(mode), board);
  const int length = minLength + static_cast<int>(random() % (MaxLetters - minLength + 1));
  for (int tries = 0; game.letterCount < length && tries < 200; ++tries) {
    ApplyPick(game, {static_cast<int16_t>(1 + random() % board.columns),
                     static_cast<int16_t>(1 + random() % board.rows)});
  }
  return game;
}

// Whether cell may follow the word of these cells, picked in this order; false when the rule
// refuses one of them.
bool MayFollowWord(const Board& board, int mode, std::vector<Cell> cells, Cell cell) {
  GameState game = NewGame(static_cast<int16_t>(mode), board);
  for (Cell chosen : cells) {
    if (ApplyPick(game, chosen) != PickOutcome::Added) return false;
  }
  return IsAdmissible(game, cell);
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

// The board store's largest board, 10 x 10, under each mode's rule: more cells than the boards
// of the modes, with many different letters so that the words lie all over it.
TEST(BoardWordsTest, FindsWhatTryingEveryWordFindsOnTheLargestBoard) {
  std::mt19937 random(1225);
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int mode = 0; mode < ModeCount; ++mode) {
    std::vector<std::string> rows(BoardRoom);
    for (std::string& row : rows) {
      for (int c = 0; c < BoardRoom; ++c) row += letters[random() % letters.size()];
    }
    std::vector<std::string> lines;
    for (int n = 0; n < 3000; ++n) {
      std::string line;
      for (int k = 1 + static_cast<int>(random() % 4); k > 0; --k) {
        line += letters[random() % letters.size()];
      }
      lines.push_back(line);
    }
    EXPECT_EQ(WordsOnBoard(IndexOf(lines), static_cast<int16_t>(mode), BoardOf(rows)),
              BruteForce(mode, rows, lines))
        << ModeTable[mode].label;
  }
}

// The search asks a mode's rule only about cells that may follow the word's last cell alone, or
// that an earlier cell of the word still lets join: cells that may follow that earlier cell and
// some cell after it, and not that second cell alone. Every mode's rule must keep to that, or the
// search would miss words.
TEST(BoardWordsTest, EveryRuleAdmitsOnlyCellsNearTheLastOneOrKeptNearByAnEarlierOne) {
  std::mt19937 random(77);
  for (int mode = 0; mode < ModeCount; ++mode) {
    const Board board = BoardOf(
        mode,
        std::vector<std::string>(ModeTable[mode].rows, std::string(ModeTable[mode].columns, 'A')));
    std::vector<Cell> cells;
    for (int16_t c = 1; c <= board.columns; ++c) {
      for (int16_t r = 1; r <= board.rows; ++r) cells.push_back({c, r});
    }
    const auto keptNearBy = [&](Cell earlier, Cell cell) {
      return std::any_of(cells.begin(), cells.end(), [&](Cell second) {
        return MayFollowWord(board, mode, {earlier, second}, cell) &&
               !MayFollowWord(board, mode, {second}, cell);
      });
    };
    for (int round = 0; round < 200; ++round) {
      const GameState game = RandomWord(mode, board, 1, random);
      const Cell last = ChosenCell(game, game.letterCount);
      for (Cell cell : cells) {
        if (!IsAdmissible(game, cell) || MayFollowWord(board, mode, {last}, cell)) continue;
        bool kept = false;
        for (int k = 1; k < game.letterCount && !kept; ++k) {
          kept = keptNearBy(ChosenCell(game, k), cell);
        }
        EXPECT_TRUE(kept) << ModeTable[mode].label << ": cell " << cell.column << "," << cell.row;
      }
    }
  }
}

// The search reads those cells off a mode's rule once for all boards of one shape; every mode's
// rule must answer alike for the same cells on boards of other letters and tints.
TEST(BoardWordsTest, EveryRuleLooksOnlyAtWhereTheCellsAreNotAtTheirLetters) {
  std::mt19937 random(79);
  for (int mode = 0; mode < ModeCount; ++mode) {
    Board board = BoardOf(
        mode,
        std::vector<std::string>(ModeTable[mode].rows, std::string(ModeTable[mode].columns, 'A')));
    for (int round = 0; round < 100; ++round) {
      const GameState game = RandomWord(mode, board, 1, random);
      Board other = board;
      for (int16_t c = 1; c <= board.columns; ++c) {
        for (int16_t r = 1; r <= board.rows; ++r) {
          other.letters[c][r] = static_cast<uint8_t>(1 + random() % 255);
          other.tints[c][r] = static_cast<uint8_t>(9 + random() % 7);
        }
      }
      GameState same = NewGame(static_cast<int16_t>(mode), other);
      for (int k = 1; k <= game.letterCount; ++k) {
        EXPECT_EQ(ApplyPick(same, ChosenCell(game, k)), PickOutcome::Added);
      }
      for (int16_t c = 1; c <= board.columns; ++c) {
        for (int16_t r = 1; r <= board.rows; ++r) {
          EXPECT_EQ(IsAdmissible(game, {c, r}), IsAdmissible(same, {c, r}))
              << ModeTable[mode].label << ": cell " << c << "," << r;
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
      const GameState game = RandomWord(mode, board, 2, random);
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
