// The mode menu, then one game after another in that mode until the player answers Esc.
#include "game/modes.h"

#include "game/board.h"
#include "game/missed_words.h"
#include "game/selection.h"
#include "halloffame/hall_entry.h"
#include "input/grid_choice.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "lexicon/language_menu.h"
#include "platform/additions.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "shared/style.h"

namespace {

// One line of the "Ready!" button's bevel; y is counted from the bottom of the screen (GetMaxY).
struct BevelLine {
  int role;
  int x1, y1, x2, y2;
};

constexpr BevelLine ReadyBevel[] = {
    // top edge
    {15, 20, -50, 120, -50},
    {15, 20, -49, 119, -49},
    {15, 20, -48, 118, -48},
    // left edge
    {15, 20, -50, 20, -15},
    {15, 21, -50, 21, -16},
    {15, 22, -50, 22, -17},
    // the corners where light and shade meet, in the face's role
    {7, 120, -50, 118, -48},
    {7, 20, -15, 22, -17},
    // right edge
    {8, 120, -49, 120, -15},
    {8, 119, -48, 119, -15},
    {8, 118, -47, 118, -15},
    // bottom edge
    {8, 23, -17, 120, -17},
    {8, 22, -16, 120, -16},
    {8, 21, -15, 120, -15},
};

// The face of the button, also the area that is wiped when it is dismissed.
constexpr int ReadyLeft = 20, ReadyTop = -50, ReadyRight = 120, ReadyBottom = -15;

// The mode menu's picking grid: one column of three labels, the same for mouse and keyboard.
constexpr PickGrid ModeMenuGrid = {.originX = 18, .originY = 73,
                                   .keyOriginX = 18, .keyOriginY = 73,
                                   .lastColumn = 0, .lastRow = 2,
                                   .cellWidth = 140, .cellHeight = 31,
                                   .eraseRole = 0};

// The GameMode: the row of the menu that was picked.
int16_t ChooseMode() {
  DrawBackdrop();
  SelectFill(0);
  Bar(10, 60, 203, 175);
  SelectColour(15);
  OutTextXY(20, 65, ModeTable[0].label);
  OutTextXY(20, 96, ModeTable[1].label);
  OutTextXY(20, 127, ModeTable[2].label);
  SelectColour(14);
  Rectangle(10, 60, 203, 175);
  Rectangle(12, 62, 201, 173);

  return static_cast<int16_t>(PickOnGrid(ModeMenuGrid, 0, 0).row);
}

void DrawReadyButton() {
  const int y = GetMaxY();
  SelectFill(7);
  Bar(ReadyLeft, y + ReadyTop, ReadyRight, y + ReadyBottom);
  for (const BevelLine& line : ReadyBevel) {
    SelectColour(line.role);
    Line(line.x1, y + line.y1, line.x2, y + line.y2);
  }
  SelectColour(0);
  OutTextXY(24, y - 57, "Ready!");
}

// The player dismisses "Ready!" with a mouse button, or with any key when there is no mouse.
void WaitForReady() {
  if (MousePresent) {
    MouseWait();
  } else {
    ReadKeyCode();
  }
}

void WipeReadyButton() {
  const int y = GetMaxY();
  SelectFill(11);
  Bar(ReadyLeft, y + ReadyTop, ReadyRight, y + ReadyBottom);
}

// A fresh game of the mode on a new board, its tiles drawn without letters, waiting at "Ready!".
GameState PrepareGame(int16_t mode) {
  DrawBackdrop();
  const Board board = FillBoard(ModeTable[mode].columns, ModeTable[mode].rows);
  TimeUp = false;
  DrawBoardTiles(board);
  DrawReadyButton();
  return NewGame(mode, board);
}

// What the Hall of Fame takes of a finished game.
GameResult ResultOf(const GameState& game) {
  GameResult result;
  result.score = game.score;
  result.words = static_cast<uint16_t>(game.foundCount);
  result.mode = game.mode;
  result.language.Assign(CurrentLanguage.View());
  return result;
}

void PlayGame(int16_t mode) {
  GameState game = PrepareGame(mode);
  WaitForReady();
  WipeReadyButton();
  DrawBoardLetters(game.board);
  StartSelection(game);
  SelectionLoop(game);
  if (MissedWordsWanted()) ShowMissedWords(game);
  EnterHallOfFame(ResultOf(game));
}

// Asks whether to go on; only Esc ends the run.
bool PlayerWantsAnotherGame() {
  const int half = GetMaxY() / 2;
  DrawShadowText(10, static_cast<int16_t>(half - 15), "Press ESC to quit or any");
  DrawShadowText(10, static_cast<int16_t>(half + 15), "other key to continue.");
  return ReadKeyCode() != kcEsc;
}

}  // namespace

void PlayLoop() {
  const int16_t mode = ChooseMode();
  do {
    PlayGame(mode);
  } while (PlayerWantsAnotherGame());
}
