// Choosing letters on the board: each pick is applied to the game by the rules, then drawn.
#include "game/selection.h"

#include "game/board.h"
#include "game/scoring.h"
#include "game/word_stack.h"
#include "input/grid_choice.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "shared/clock.h"

namespace {

constexpr int RightButton = 2;

// The board's picking grid: the mouse tests the tiles, the keyboard cursor frames them.
PickGrid BoardGrid(const Board& board) {
  return {.originX = 20, .originY = 140, .keyOriginX = 18, .keyOriginY = 138,
          .lastColumn = static_cast<uint16_t>(board.columns - 1),
          .lastRow = static_cast<uint16_t>(board.rows - 1), .cellWidth = 40, .cellHeight = 40,
          .eraseRole = 11};
}

// What a board pick means: a mouse pick counts as Enter, or as Backspace with the right button.
KeyCode BoardKey(const GridPick& pick) {
  if (pick.buttons & RightButton) return kcBackspace;
  return MousePresent ? kcEnter : pick.key;
}

// Add the cell: the rules take it into the word, and its letter moves to the open row.
void AddCell(GameState& game, Cell cell) {
  if (ApplyPick(game, cell) != PickOutcome::Added) return;  // refused, or ten letters already
  const int16_t n = game.letterCount;
  BlankCell(cell);
  DrawStackLetter(n, OpenStackRow(game), game.board.letters[cell.column][cell.row],
                  game.board.tints[cell.column][cell.row]);
}

// Take back the last letter: its box in the open row empties and its cell is drawn again.
void TakeBackLastLetter(GameState& game) {
  const std::optional<Cell> cell = ApplyTakeBack(game);
  if (!cell) return;
  DrawStackBox(static_cast<int16_t>(game.letterCount + 1), OpenStackRow(game));
  DrawCell(game.board, *cell);
}

void HandlePick(GameState& game, Cell cell, KeyCode key) {
  if (key == kcEnter || key == kcSpace) {
    if (IsChosen(game, cell)) {
      SubmitWord(game);
    } else {
      AddCell(game, cell);
    }
  } else if (key == kcBackspace) {
    TakeBackLastLetter(game);
  }
}

}  // namespace

void StartSelection(const GameState& game) {
  DrawWordStackPanel();
  ClockStart(ModeTable[game.mode].startTicks);
}

void SelectionLoop(GameState& game) {
  GridPick pick;  // the keyboard cursor starts on the top-left cell and stays at the last pick
  for (;;) {
    pick = PickOnGrid(BoardGrid(game.board), pick.column, pick.row);
    if (TimeUp) return;  // a pick made as the time ran out does not count
    const Cell cell{static_cast<int16_t>(pick.column + 1), static_cast<int16_t>(pick.row + 1)};
    HandlePick(game, cell, BoardKey(pick));
    if (TimeUp) return;
  }
}
