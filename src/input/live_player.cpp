// The player at the machine: picks with the mouse or the keyboard cursor turned into moves, slides
// of the held button and typed words turned into the same moves, and the keys of the prompts.
#include "input/player.h"

#include <string>
#include <utility>

#include "input/keys.h"
#include "input/mouse.h"
#include "input/text_entry.h"
#include "platform/additions.h"
#include "rules/cp437.h"
#include "rules/typed_word.h"

namespace {

constexpr int RightButton = 2;
constexpr int32_t SignTicks = 18;  // about a second

// What a board pick means: a mouse pick counts as Enter, or as Backspace with the right button.
KeyCode BoardKey(const GridPick& pick, bool mousePresent) {
  if (pick.buttons & RightButton) return kcBackspace;
  return mousePresent ? kcEnter : pick.key;
}

Cell CellOf(const GridPick& pick) {
  return {static_cast<int16_t>(pick.column + 1), static_cast<int16_t>(pick.row + 1)};
}

Move PickOf(Cell cell) { return {Move::Kind::Pick, cell}; }
Move TakeBack() { return {Move::Kind::TakeBack, {}}; }

// Choosing the word's last cell again submits it; an empty word has none.
std::vector<Move> SubmitMoves(const GameState& game) {
  if (game.letterCount == 0) return {};
  return {PickOf(ChosenCell(game, game.letterCount))};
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

void LivePlayer::BoardStarts(const GameState&) {
  boardPick_ = {};
  slide_ = {};
  entered_.clear();
  lifted_ = false;
}

std::vector<Move> LivePlayer::NextMoves(const GameState& game, const PickGrid& grid) {
  const bool mouse = picker_.mouse.MousePresent;
  const bool typing = WordTypingWanted();
  if (!typing && !(mouse && SwipeWanted())) return PickedMoves(grid);
  if (!entered_.empty() || lifted_) return SlideMoves(game);
  const PollFlag* signEnds = signShown_ ? &picker_.clock.Alarm : nullptr;
  const BoardInput input =
      mouse ? WaitOnBoard(picker_.mouse, picker_.clock, MouseGridOf(grid),
                          {grid.centreFrom, grid.centreSize}, slide_, {typing, signEnds})
            : WaitForKey(picker_.clock, signEnds);
  HideSign();
  // A key is taken even as the time runs out, as the keyboard cursor takes it.
  const KeyCode key = input.kind == BoardInput::Kind::Key ? ReadKeyCode() : 0;
  if (picker_.clock.TimeUp) return {};  // input that came as the time ran out does not count
  switch (input.kind) {
    case BoardInput::Kind::Press:
      return PressMoves(game, input.pick);
    case BoardInput::Kind::Slide:
      entered_.assign(input.entered.begin(), input.entered.end());
      lifted_ = input.lifted;
      return SlideMoves(game);
    case BoardInput::Kind::Key:
      return TypedMoves(game, key);
    case BoardInput::Kind::Timeout:
    case BoardInput::Kind::TimeUp:
      break;
  }
  return {};
}

std::vector<Move> LivePlayer::PickedMoves(const PickGrid& grid) {
  boardPick_ = PickOnGrid(picker_, grid, boardPick_.column, boardPick_.row);
  if (picker_.clock.TimeUp) return {};  // a pick made as the time ran out does not count
  const KeyCode key = BoardKey(boardPick_, picker_.mouse.MousePresent);
  if (key == kcEnter || key == kcSpace) return {PickOf(CellOf(boardPick_))};
  if (key == kcBackspace) return {TakeBack()};
  return {};
}

// A press is a click as designed; a left or middle one on a cell outside the word may go on as a
// slide (one on the word's own cells submits it, and that is all).
std::vector<Move> LivePlayer::PressMoves(const GameState& game, const GridPick& pick) {
  if (pick.buttons & RightButton) {
    slide_.held = false;
    return {TakeBack()};
  }
  const Cell cell = CellOf(pick);
  slide_ = {.held = SwipeWanted() && !IsChosen(game, cell), .cell = cell, .slid = false};
  slideChanged_ = false;
  return {PickOf(cell)};
}

// A free cell entered is picked (the rules may refuse it); sliding back onto the letter before
// the last takes the last one back; other cells of the word are passed over. Letting go submits
// the word if the slide changed it.
std::vector<Move> LivePlayer::SlideMoves(const GameState& game) {
  if (!entered_.empty()) {
    const Cell cell = entered_.front();
    entered_.pop_front();
    if (!IsChosen(game, cell)) return {PickOf(cell)};
    const bool beforeLast = game.letterCount >= 2 && ChosenCell(game, game.letterCount - 1) == cell;
    if (beforeLast) return {TakeBack()};
    return {};
  }
  lifted_ = false;
  if (!slideChanged_) return {};
  slideChanged_ = false;
  return SubmitMoves(game);
}

void LivePlayer::Moved(const GameState&, const MoveResult& result) {
  const bool sliding = slide_.held || !entered_.empty() || lifted_;
  if (sliding && result.Counts() && result.pick != PickOutcome::Submits) slideChanged_ = true;
}

// Enter submits, Backspace takes back, and any other character is the next letter: the word
// goes along a path that spells it, moving earlier letters where it must, or the sign says no.
std::vector<Move> LivePlayer::TypedMoves(const GameState& game, KeyCode key) {
  if (key == kcEnter) return SubmitMoves(game);
  if (key == kcBackspace) return {TakeBack()};
  if (key < kcSpace || key > 0xFF || key == 0x7F) return {};
  std::string letters(CurrentWord(game).letters.View());
  letters.push_back(static_cast<char>(key));
  if (const auto path = TypedPath(game, letters)) return MovesToPath(game, *path);
  // Shown as the board shows its letters: in capitals, where the code page has the capital.
  const int capital = UnicodeToCp437(CapitalOf(Cp437ToUnicode(static_cast<uint8_t>(key))));
  if (capital > 0) letters.back() = static_cast<char>(capital);
  ShowSign(letters);
  return {};
}

void LivePlayer::ShowSign(std::string_view letters) {
  if (!sign_.show) return;
  sign_.show(letters);
  signShown_ = true;
  ClockSetAlarm(picker_.clock, SignTicks);
}

void LivePlayer::HideSign() {
  if (!signShown_) return;
  signShown_ = false;
  ClockClearAlarm(picker_.clock);
  sign_.hide();
}

void LivePlayer::Acknowledge() { ReadKeyCode(); }

void LivePlayer::EnterName(int16_t x, int16_t y, CountedString<255>& name) {
  TextEntry(picker_.style, x, y, name);
}

// Only Esc ends the run.
bool LivePlayer::WantsAnotherGame() { return ReadKeyCode() != kcEsc; }
