// Which free cells may join the word: any cell, a cell touching the word, or a neighbour of the
// last letter, by game mode.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/modes.h"
#include "game/selection.h"

namespace {

using Cell = std::pair<int, int>;

// A word chosen along path, on the board of mode.
void Choose(int mode, const std::vector<Cell>& path) {
  GameMode = static_cast<int16_t>(mode);
  BoardColumns = ModeTable[mode].columns;
  BoardRows = ModeTable[mode].rows;
  for (auto& column : CellUsed) {
    for (bool& used : column) used = false;
  }
  LetterCount = 0;
  for (const auto& [c, r] : path) {
    CellUsed[c][r] = true;
    ++LetterCount;
    SelectionPathColumn[LetterCount] = static_cast<uint8_t>(c);
    SelectionPathRow[LetterCount] = static_cast<uint8_t>(r);
  }
}

// The free cells of the board drawn as rows of '+' (admissible), '.' (not) and '#' (in the word).
std::vector<std::string> AdmissibleMap() {
  std::vector<std::string> map;
  for (int r = 1; r <= BoardRows; ++r) {
    std::string line;
    for (int c = 1; c <= BoardColumns; ++c) {
      if (CellUsed[c][r]) {
        line += '#';
      } else {
        line += IsAdmissible(static_cast<int16_t>(c), static_cast<int16_t>(r)) ? '+' : '.';
      }
    }
    map.push_back(line);
  }
  return map;
}

}  // namespace

TEST(IsAdmissible, EveryCellStartsAWordInEveryMode) {
  for (int mode = 0; mode < 3; ++mode) {
    Choose(mode, {});
    for (const std::string& line : AdmissibleMap()) {
      EXPECT_EQ(line.find_first_not_of('+'), std::string::npos) << "mode " << mode;
    }
  }
}

TEST(IsAdmissible, EasyVexTakesAnyFreeCellInAnyOrder) {
  Choose(0, {{4, 3}, {1, 1}});
  EXPECT_EQ(AdmissibleMap(), (std::vector<std::string>{"#+++", "++++", "+++#"}));
}

TEST(IsAdmissible, BagoVexTakesTheEightNeighboursOfTheLastLetterOnly) {
  Choose(2, {{4, 4}, {3, 3}, {2, 2}});
  EXPECT_EQ(AdmissibleMap(), (std::vector<std::string>{
                                 "+++..",
                                 "+#+..",
                                 "++#..",
                                 "...#.",
                                 ".....",
                                 ".....",
                                 ".....",
                             }));
}

TEST(IsAdmissible, BagoVexInACornerLooksOnlyAtCellsOnTheBoard) {
  Choose(2, {{5, 7}});
  EXPECT_EQ(AdmissibleMap()[5], "...++");
  EXPECT_EQ(AdmissibleMap()[6], "...+#");
}

TEST(IsAdmissible, WordVexTakesACellTouchingAnyChosenCellEdgeToEdge) {
  Choose(1, {{1, 1}, {2, 1}, {3, 1}});
  EXPECT_EQ(AdmissibleMap(), (std::vector<std::string>{"###+.", "+++..", "....."}));
}

TEST(IsAdmissible, WordVexDoesNotLookBeyondTheEdgesOfTheBoard) {
  // Entries of the table around the 5 x 3 board, set as if chosen, must not count.
  Choose(1, {{3, 2}});
  CellUsed[0][1] = true;
  CellUsed[1][0] = true;
  CellUsed[1][4] = true;
  CellUsed[5][4] = true;
  EXPECT_EQ(AdmissibleMap(), (std::vector<std::string>{"..+..", ".+#+.", "..+.."}));
}
