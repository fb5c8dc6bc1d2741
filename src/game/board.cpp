// The board: random letters from the alphabet in tinted tiles, filled and drawn cell by cell.
#include "game/board.h"

#include <string_view>

#include "game/modes.h"
#include "lexicon/lexicon_store.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "shared/style.h"

uint8_t BoardLetters[11][11];
uint8_t BoardTints[11][11];

namespace {

constexpr int FirstTint = 9;
constexpr int TintCount = 7;  // tints 9 to 15

// Cell (c, r) in pixels: a 34 x 34 tile on a 40-pixel pitch, and where its letter is written.
int TileLeft(int c) { return 40 * c - 20; }
int TileTop(int r) { return 40 * r + 100; }
int TileRight(int c) { return 40 * c + 13; }
int TileBottom(int r) { return 40 * r + 133; }
int LetterX(int c) { return 40 * c - 14; }
int LetterY(int r) { return 40 * r + 97; }

void DrawTile(int c, int r) {
  SelectFill(BoardTints[c][r]);
  Bar(TileLeft(c), TileTop(r), TileRight(c), TileBottom(r));
  SelectColour(0);
  Rectangle(TileLeft(c), TileTop(r), TileRight(c), TileBottom(r));
}

// The letter in the current drawing colour.
void DrawLetter(int c, int r) {
  const char letter = static_cast<char>(BoardLetters[c][r]);
  OutTextXY(LetterX(c), LetterY(r), std::string_view(&letter, 1));
}

}  // namespace

void FillBoard() {
  const uint8_t* alphabet = LexiconStore[1].bytes + AlphabetStart;
  for (int c = 1; c <= BoardColumns; ++c) {
    for (int r = 1; r <= BoardRows; ++r) {
      // The letter's random number is drawn before the tint's: a seed gives the same boards.
      BoardLetters[c][r] = alphabet[Random(AlphabetLength)];
      BoardTints[c][r] = static_cast<uint8_t>(Random(TintCount) + FirstTint);
    }
  }
}

void DrawCell(int16_t c, int16_t r) {
  DrawTile(c, r);
  DrawLetter(c, r);
}

void BlankCell(int16_t c, int16_t r) {
  SelectFill(11);
  Bar(TileLeft(c), TileTop(r), TileRight(c), TileBottom(r));
}

void DrawBoardTiles() {
  for (int r = 1; r <= BoardRows; ++r) {
    for (int c = 1; c <= BoardColumns; ++c) DrawTile(c, r);
  }
}

void DrawBoardLetters() {
  SelectColour(0);
  for (int c = 1; c <= BoardColumns; ++c) {
    for (int r = 1; r <= BoardRows; ++r) DrawLetter(c, r);
  }
}
