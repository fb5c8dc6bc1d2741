// Choosing letters on the board under the mode's chaining rule, shown in the word stack panel.
#include "game/selection.h"

#include <cstdlib>
#include <string_view>

#include "game/board.h"
#include "game/grid_choice.h"
#include "game/modes.h"
#include "game/scoring.h"
#include "input/keys.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "shared/style.h"

WordRecord BuildingWord;
uint8_t LetterCount;
uint8_t SelectionPathColumn[12];
uint8_t SelectionPathRow[12];
bool CellUsed[6][8];
int16_t StackRows;

namespace {

constexpr int RightButton = 2;

// The board's picking grid: the mouse tests the tiles, the keyboard cursor frames them.
PickGrid BoardGrid() {
  return {.originX = 20, .originY = 140, .keyOriginX = 18, .keyOriginY = 138,
          .lastColumn = static_cast<uint16_t>(BoardColumns - 1),
          .lastRow = static_cast<uint16_t>(BoardRows - 1), .cellWidth = 40, .cellHeight = 40,
          .eraseRole = 11};
}

// Top-left corner of box (c, r) of the word stack.
int StackBoxX(int c) { return GetMaxX() - 450 + 40 * c; }
int StackBoxY(int r) { return 40 * r; }

void FillInRole(int role, int x1, int y1, int x2, int y2) {
  SelectFill(role);
  Bar(x1, y1, x2, y2);
}

void PickBoardCell() {
  GridPick.buttons = 0;
  GridPick.key = kcEnter;  // a mouse pick counts as Enter unless it was the right button
  PickOnGrid(BoardGrid());
  if (GridPick.buttons & RightButton) GridPick.key = kcBackspace;
}

void AddCell(int c, int r) {
  const int n = LetterCount;
  BlankCell(static_cast<int16_t>(c), static_cast<int16_t>(r));
  DrawStackLetter(static_cast<int16_t>(n + 1), static_cast<int16_t>(10 - StackRows),
                  BoardLetters[c][r], BoardTints[c][r]);
  BuildingWord.letters.Append(static_cast<char>(BoardLetters[c][r]));
  BuildingWord.tints.Append(static_cast<char>(BoardTints[c][r]));
  CellUsed[c][r] = true;
  SelectionPathColumn[n + 1] = static_cast<uint8_t>(c);
  SelectionPathRow[n + 1] = static_cast<uint8_t>(r);
  LetterCount = static_cast<uint8_t>(n + 1);
}

void TakeBackLastLetter() {
  const int n = LetterCount;
  BuildingWord.letters.Truncate(n - 1);
  BuildingWord.tints.Truncate(n - 1);
  DrawStackBox(static_cast<int16_t>(n), static_cast<int16_t>(10 - StackRows));
  const int c = SelectionPathColumn[n];
  const int r = SelectionPathRow[n];
  DrawCell(static_cast<int16_t>(c), static_cast<int16_t>(r));
  CellUsed[c][r] = false;
  LetterCount = static_cast<uint8_t>(n - 1);
}

void HandlePick(int c, int r, KeyCode key) {
  if (key == kcEnter || key == kcSpace) {
    if (CellUsed[c][r]) {
      SubmitWord();
    } else if (IsAdmissible(static_cast<int16_t>(c), static_cast<int16_t>(r)) &&
               LetterCount < MaxLetters) {
      AddCell(c, r);
    }
  } else if (key == kcBackspace) {
    if (LetterCount >= 1) TakeBackLastLetter();
  }
}

bool TouchesChosenCell(int c, int r) {
  return (c > 1 && CellUsed[c - 1][r]) || (c < BoardColumns && CellUsed[c + 1][r]) ||
         (r > 1 && CellUsed[c][r - 1]) || (r < BoardRows && CellUsed[c][r + 1]);
}

bool NextToLastCell(int c, int r) {
  const int n = LetterCount;
  return std::abs(SelectionPathColumn[n] - c) <= 1 && std::abs(SelectionPathRow[n] - r) <= 1;
}

}  // namespace

void DrawStackBox(int16_t c, int16_t r) {
  const int x = StackBoxX(c);
  const int y = StackBoxY(r);
  FillInRole(4, x, y, x + 39, y + 5);
  FillInRole(4, x, y, x + 5, y + 39);
  FillInRole(0, x + 6, y + 6, x + 39, y + 39);
  FillInRole(11, x + 11, y + 11, x + 39, y + 39);
}

void DrawStackLetter(int16_t c, int16_t r, uint8_t letter, uint8_t tint) {
  const int x = StackBoxX(c);
  const int y = StackBoxY(r);
  FillInRole(tint, x + 6, y + 6, x + 39, y + 39);
  SelectColour(0);
  const char text = static_cast<char>(letter);
  OutTextXY(x + 10, y + 4, std::string_view(&text, 1));
}

void DrawWordStackPanel() {
  for (int16_t c = 1; c <= 10; ++c) {
    for (int16_t r = 1; r <= 10; ++r) DrawStackBox(c, r);
  }
  const int w = GetMaxX();
  const int h = TextHeight("j\x8E");  // as deep as a descender and an accented capital reach
  FillInRole(4, w - 410, 440, w, GetMaxY());
  FillInRole(4, w - 10, 40, w, GetMaxY());
  FillInRole(4, w - 410, h, w, 40);
}

bool IsAdmissible(int16_t c, int16_t r) {
  if (LetterCount == 0) return true;
  switch (GameMode) {
    case 1:
      return TouchesChosenCell(c, r);
    case 2:
      return NextToLastCell(c, r);
    default:
      return true;
  }
}

void StartSelection() {
  DrawWordStackPanel();
  for (auto& column : CellUsed) {
    for (bool& used : column) used = false;
  }
  GridPick.column = 0;
  GridPick.row = 0;
  LetterCount = 0;
  BuildingWord.letters.Clear();
  BuildingWord.tints.Clear();
  ClockStart(StartTicks);
  Bonus = StartBonus;
}

void SelectionLoop() {
  for (;;) {
    PickBoardCell();
    if (TimeUp) return;  // a pick made as the time ran out does not count
    HandlePick(GridPick.column + 1, GridPick.row + 1, GridPick.key);
    if (TimeUp) return;
  }
}
