// The board: random letters from the alphabet in tinted tiles, filled and drawn cell by cell.
#include "game/board.h"

#include <string_view>

#include "platform/dos.h"
#include "platform/graph.h"
#include "rules/deal.h"

namespace {

// Cell (c, r) in pixels: a 34 x 34 tile on a 40-pixel pitch, and where its letter is written.
int TileLeft(int c) { return 40 * c - 20; }
int TileTop(int r) { return 40 * r + 100; }
int TileRight(int c) { return 40 * c + 13; }
int TileBottom(int r) { return 40 * r + 133; }
int LetterX(int c) { return 40 * c - 14; }
int LetterY(int r) { return 40 * r + 97; }

void DrawTile(const Style& style, const Board& board, int c, int r) {
  SelectFill(style, board.tints[c][r]);
  Bar(TileLeft(c), TileTop(r), TileRight(c), TileBottom(r));
  SelectColour(style, RoleInk);
  Rectangle(TileLeft(c), TileTop(r), TileRight(c), TileBottom(r));
}

// The letter in the current drawing colour.
void DrawLetter(const Board& board, int c, int r) {
  const char letter = static_cast<char>(board.letters[c][r]);
  OutTextXY(LetterX(c), LetterY(r), std::string_view(&letter, 1));
}

}  // namespace

Board FillBoard(const Lexicon& lexicon, int16_t columns, int16_t rows) {
  return DealBoard(columns, rows, AlphabetOf(lexicon), Random);
}

void DrawCell(const Style& style, const Board& board, Cell cell) {
  DrawTile(style, board, cell.column, cell.row);
  DrawLetter(board, cell.column, cell.row);
}

void BlankCell(const Style& style, Cell cell) {
  SelectFill(style, RoleBody);
  Bar(TileLeft(cell.column), TileTop(cell.row), TileRight(cell.column), TileBottom(cell.row));
}

void DrawBoardTiles(const Style& style, const Board& board) {
  for (int r = 1; r <= board.rows; ++r) {
    for (int c = 1; c <= board.columns; ++c) DrawTile(style, board, c, r);
  }
}

ScreenArea TileArea(Cell cell) {
  return {TileLeft(cell.column), TileTop(cell.row), TileRight(cell.column), TileBottom(cell.row)};
}

void DrawBoardLetters(const Style& style, const Board& board) {
  SelectColour(style, RoleInk);
  for (int c = 1; c <= board.columns; ++c) {
    for (int r = 1; r <= board.rows; ++r) DrawLetter(board, c, r);
  }
}
