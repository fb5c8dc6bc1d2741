// The board: random letters and tints drawn column by column, and its tiles, outlines and letters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_fixture.h"
#include "lexicon/lexicon_store.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "shared/style.h"
#include "support/test_machine.h"

namespace {

// A loaded word list of no words but an alphabet line.
Lexicon WithAlphabet(const std::string& alphabet) {
  // The bytes make a name line, "*X", and then the alphabet behind a quote mark. No word lines
  // follow, so the alphabet is the only part of the list that can shape a board.
  Lexicon lexicon;
  std::string problem;
  lexicon.words = WordList::FromBytes("*X\r\n\"" + alphabet + "\r\n", problem);
  return lexicon;
}

// The mode gives only the shape here. The cells come from the generator, so a second call without
// reseeding draws another board.
Board BoardOf(const Lexicon& lexicon, int mode) {
  return FillBoard(lexicon, ModeTable[mode].columns, ModeTable[mode].rows);
}

// A flat copy of a board's cells, so that two boards can be compared with one ==. The two vectors
// run in parallel: the same index is the same cell in both.
struct BoardCells {
  std::vector<uint8_t> letters, tints;
  bool operator==(const BoardCells&) const = default;
};

// The cells column by column, as they are filled.
BoardCells CellsOf(const Board& board) {
  BoardCells cells;
  // Columns and rows count from 1. On a board of 7 rows, index 7 is therefore column 2, row 1.
  for (int c = 1; c <= board.columns; ++c) {
    for (int r = 1; r <= board.rows; ++r) {
      cells.letters.push_back(board.letters[c][r]);
      cells.tints.push_back(board.tints[c][r]);
    }
  }
  return cells;
}

}  // namespace

// The test makes the same draws by hand and compares them with the board. An extra, missing or
// reordered draw in FillBoard would shift the cells after it.
TEST(FillBoard, DrawsColumnByColumnTheLettersNumberBeforeTheTints) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const Lexicon lexicon = WithAlphabet(alphabet);
  TestMachine machine;
  SeedRandom(20260101);
  BoardCells expected;
  // 35 cells are the 5 columns of 7 rows of mode 2. The letter and the tint are drawn in separate
  // statements, because their order is what is being tested.
  for (int cell = 0; cell < 35; ++cell) {
    expected.letters.push_back(static_cast<uint8_t>(alphabet[Random(26)]));
    // Random(7) gives 0 to 6, so the tints run from 9 to 15.
    expected.tints.push_back(static_cast<uint8_t>(Random(7) + 9));
  }
  // The generator must start again from the same seed, or FillBoard would go on where the expected
  // draws stopped.
  SeedRandom(20260101);
  const Board board = BoardOf(lexicon, 2);
  EXPECT_EQ(board.columns, 5);
  EXPECT_EQ(board.rows, 7);
  EXPECT_EQ(CellsOf(board), expected);
}

TEST(FillBoard, TakesOnlyAlphabetLettersAndTheSevenTints) {
  // The blank also ends the \x8E escape; a hex digit in its place would be read as part of the
  // number.
  const Lexicon lexicon = WithAlphabet("Q\x8E ");  // a letter, an accented capital and a blank
  std::vector<int> tintCount(16), letterCount(256);
  TestMachine machine;
  SeedRandom(5);
  // 200 boards of 35 cells give 7000 draws, enough for each of the seven tints to turn up. The
  // fixed seed makes the counts the same on every run.
  for (int game = 0; game < 200; ++game) {
    const BoardCells cells = CellsOf(BoardOf(lexicon, 2));
    for (uint8_t tint : cells.tints) ++tintCount[tint];
    for (uint8_t letter : cells.letters) ++letterCount[letter];
  }
  for (int tint = 0; tint < 16; ++tint) {
    // This checks both ways: tints 0 to 8 must not occur, and each of 9 to 15 must occur at least
    // once.
    EXPECT_EQ(tintCount[tint] > 0, tint >= 9) << "tint " << tint;
  }
  // The three counts add up to 7000 only if no other byte was drawn.
  EXPECT_EQ(letterCount['Q'] + letterCount[0x8E] + letterCount[' '], 200 * 35);
  // The blank at the end of the alphabet line counts as a letter and is not trimmed.
  EXPECT_GT(letterCount[' '], 0);
}

class BoardScreen : public GameTest {};

TEST_F(BoardScreen, TheSameSeedGivesTheSameBoards) {
  WriteLexicon("ABCDEFGHIJKLMNOP", {});
  auto boardsOfSeed = [&](uint32_t seed) {
    // The seed goes in before Run, which hands the options to the headless run and makes a new
    // session each time.
    options.seed = seed;
    std::vector<BoardCells> boards;
    EXPECT_EQ(Run("", [&] {
                for (int game = 0; game < 3; ++game) {
                  boards.push_back(CellsOf(BoardOf(session->lexicon, 2)));
                }
              }),
              0);
    return boards;
  };
  const std::vector<BoardCells> first = boardsOfSeed(4242);
  EXPECT_EQ(boardsOfSeed(4242), first);
  EXPECT_NE(boardsOfSeed(4243), first);
  EXPECT_NE(first[0], first[1]);  // every game has a new board
}

TEST_F(BoardScreen, TilesAreTintedSquaresWithBlackOutlinesSixPixelsApart) {
  WriteLexicon("A", {});
  EXPECT_EQ(Run("", [&] {
              const Board board = BoardOf(session->lexicon, 2);
              DrawBackdrop(S().style);
              DrawBoardTiles(S().style, board);
              for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 7; ++r) {
                  SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                  // A tile covers 34 pixels, x to x + 33, and the next one starts 40 further on.
                  // That leaves the six pixels x + 34 to x + 39 to the field.
                  const int x = TileLeft(c), y = TileTop(r);
                  EXPECT_EQ(x, 40 * c - 20);
                  // ColoursIn lists each colour once, so equality with a list of one means that
                  // every pixel of the strip has that colour.
                  const std::vector<uint8_t> black{0};
                  EXPECT_EQ(ColoursIn(x, y, x + 33, y), black);
                  EXPECT_EQ(ColoursIn(x, y + 33, x + 33, y + 33), black);
                  EXPECT_EQ(ColoursIn(x, y, x, y + 33), black);
                  EXPECT_EQ(ColoursIn(x + 33, y, x + 33, y + 33), black);
                  // No letters yet: the inside is the tint alone.
                  EXPECT_EQ(ColoursIn(x + 1, y + 1, x + 32, y + 32),
                            std::vector<uint8_t>{board.tints[c][r]});
                  const std::vector<uint8_t> field{11};
                  EXPECT_EQ(ColoursIn(x + 34, y, x + 39, y + 33), field);
                  EXPECT_EQ(ColoursIn(x, y + 34, x + 33, y + 39), field);
                }
              }
              // The last column's tiles end at x = 180 + 33 = 213 and the last row's at y = 380 +
              // 33 = 413, so the strips right of and below the board start one pixel later.
              EXPECT_EQ(ColoursIn(214, 140, 230, 413), std::vector<uint8_t>{11});
              EXPECT_EQ(ColoursIn(20, 414, 213, 430), std::vector<uint8_t>{11});
            }),
            0);
}

TEST_F(BoardScreen, LettersAreWrittenInBlackAtTheirPlaceOnEachTile) {
  WriteLexicon("W", {});
  EXPECT_EQ(Run("", [&] {
              const Board board = BoardOf(session->lexicon, 1);
              DrawBackdrop(S().style);
              DrawBoardTiles(S().style, board);
              DrawBoardLetters(S().style, board);
              for (int c = 1; c <= 5; ++c) {
                for (int r = 1; r <= 3; ++r) {
                  SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                  const int x = TileLeft(c), y = TileTop(r);
                  // The expected tile is drawn by hand over the screen, read, and taken off again,
                  // so the comparison below sees the game's own drawing. The area goes up six
                  // pixels, just short of the tile above, because the text starts above the tile's
                  // top edge.
                  const auto expected = AreaAfter(x - 3, y - 6, x + 36, y + 36, [&] {
                    SelectFill(S().style, board.tints[c][r]);
                    Bar(x, y, x + 33, y + 33);
                    SelectColour(S().style, 0);
                    Rectangle(x, y, x + 33, y + 33);
                    // This is x + 6 and y - 3: for cell 1,1 the tile starts at 20,140 and the text
                    // at 26,137.
                    OutTextXY(40 * c - 14, 40 * r + 97, "W");
                  });
                  EXPECT_EQ(Area(x - 3, y - 6, x + 36, y + 36), expected);
                  // Inside the outline there may be black and the tint, and nothing else;
                  // ColoursIn sorts, so 0 comes first.
                  EXPECT_EQ(ColoursIn(x + 1, y + 1, x + 32, y + 32),
                            (std::vector<uint8_t>{0, board.tints[c][r]}));
                }
              }
            }),
            0);
}

TEST_F(BoardScreen, DrawCellRedrawsABlankedCellWhole) {
  WriteLexicon("K", {});
  EXPECT_EQ(Run("", [&] {
              const Board board = BoardOf(session->lexicon, 0);
              DrawBackdrop(S().style);
              DrawBoardTiles(S().style, board);
              DrawBoardLetters(S().style, board);
              // The area holds the whole board and some field around it, so the last check also
              // shows that redrawing one cell leaves its neighbours as they were.
              const auto drawn = Area(0, 100, 230, 300);
              BlankCell(S().style, {2, 3});
              // The blanked cell must be all field, outline included; otherwise the redraw would
              // have less to prove.
              EXPECT_EQ(ColoursIn(TileLeft(2), TileTop(3), TileLeft(2) + 33, TileTop(3) + 33),
                        std::vector<uint8_t>{11});
              DrawCell(S().style, board, {2, 3});
              EXPECT_EQ(Area(0, 100, 230, 300), drawn);
            }),
            0);
}
