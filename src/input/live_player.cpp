// The player at the machine: picks with the mouse or the keyboard cursor turned into moves, and
// the keys of the prompts.
#include "input/player.h"

#include "input/keys.h"
#include "input/mouse.h"
#include "input/text_entry.h"

namespace {

constexpr int RightButton = 2;

// What a board pick means: a mouse pick counts as Enter, or as Backspace with the right button.
KeyCode BoardKey(const GridPick& pick, bool mousePresent) {
  if (pick.buttons & RightButton) return kcBackspace;
  return mousePresent ? kcEnter : pick.key;
}

}  // namespace

GridPick LivePlayer::PickInMenu(const PickGrid& grid) { return PickOnGrid(picker_, grid, 0, 0); }

// With a mouse only a button dismisses "Ready!"; without one, any key.
void LivePlayer::DismissReady() {
  if (picker_.mouse.MousePresent) {
    MouseWait(picker_.mouse, picker_.clock);
  } else {
    ReadKeyCode();
  }
}

void LivePlayer::BoardStarts(const GameState&) { boardPick_ = {}; }

std::vector<Move> LivePlayer::NextMoves(const GameState&, const PickGrid& grid) {
  boardPick_ = PickOnGrid(picker_, grid, boardPick_.column, boardPick_.row);
  if (picker_.clock.TimeUp) return {};  // a pick made as the time ran out does not count
  const Cell cell{static_cast<int16_t>(boardPick_.column + 1),
                  static_cast<int16_t>(boardPick_.row + 1)};
  const KeyCode key = BoardKey(boardPick_, picker_.mouse.MousePresent);
  if (key == kcEnter || key == kcSpace) return {Move{Move::Kind::Pick, cell}};
  if (key == kcBackspace) return {Move{Move::Kind::TakeBack, {}}};
  return {};
}

void LivePlayer::Acknowledge() { ReadKeyCode(); }

void LivePlayer::EnterName(int16_t x, int16_t y, CountedString<255>& name) {
  TextEntry(picker_.style, x, y, name);
}

// Only Esc ends the run.
bool LivePlayer::WantsAnotherGame() { return ReadKeyCode() != kcEsc; }
