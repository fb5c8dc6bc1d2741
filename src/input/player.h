// Who makes the choices of a run: the menus' rows, the moves on the board, the name, the keys
// that go on. The person at the keyboard and mouse, or a recorded game played back.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "input/board_wait.h"
#include "input/grid_choice.h"
#include "rules/counted_string.h"
#include "rules/moves.h"
#include "rules/rules.h"
#include "shared/clock.h"

class Player {
 public:
  virtual ~Player() = default;
  // The cell picked in a menu; the keyboard cursor starts on its first row.
  virtual GridPick PickInMenu(const PickGrid& grid) = 0;
  // The player lets the game begin: "Ready!" is dismissed.
  virtual void DismissReady() = 0;
  // A game's board is there, the clock started: its moves follow.
  virtual void BoardStarts(const GameState&) {}
  // The next moves on the board laid out as grid: none for input that means nothing there, and
  // none when the time ran out first.
  virtual std::vector<Move> NextMoves(const GameState& game, const PickGrid& grid) = 0;
  // One of those moves, applied by the rules to the game, is on the screen now.
  virtual void Moved(const GameState&, const MoveResult&) {}
  // A screen that waits for any key.
  virtual void Acknowledge() = 0;
  // The name for the Hall of Fame, typed on its line at (x, y).
  virtual void EnterName(int16_t x, int16_t y, CountedString<255>& name) = 0;
  // The end-of-game prompt: false when the player ends the run.
  virtual bool WantsAnotherGame() = 0;
  // An accepted word's bonus goes on the clock, and the clock is read for its points.
  virtual int32_t AddToClock(Clock& clock, int32_t ticks) {
    ClockAdd(clock, ticks);
    return ClockRead(clock);
  }
};

// --type-words: how a typed letter that no path on the board spells is shown for a moment. show
// gets the letters typed, the refused one last; hide puts back what show covered.
struct RefusalSign {
  std::function<void(std::string_view letters)> show;
  std::function<void()> hide;
};

// The player at the machine: the mouse when the run has one, else the keyboard cursor; keys for
// prompts and the name. On the board, unless --no-swipe, the held button slid over cells picks
// them and letting it go submits; with --type-words, typed letters build the word.
class LivePlayer : public Player {
 public:
  explicit LivePlayer(const Picker& picker, RefusalSign sign = {})
      : picker_(picker), sign_(std::move(sign)) {}

  GridPick PickInMenu(const PickGrid& grid) override;
  void DismissReady() override;
  void BoardStarts(const GameState& game) override;
  std::vector<Move> NextMoves(const GameState& game, const PickGrid& grid) override;
  void Moved(const GameState& game, const MoveResult& result) override;
  void Acknowledge() override;
  void EnterName(int16_t x, int16_t y, CountedString<255>& name) override;
  bool WantsAnotherGame() override;

 private:
  // The board as designed: one pick of the mouse or the keyboard cursor.
  std::vector<Move> PickedMoves(const PickGrid& grid);
  std::vector<Move> PressMoves(const GameState& game, const GridPick& pick);
  // One cell that a slide entered, or the letting go once they are played.
  std::vector<Move> SlideMoves(const GameState& game);
  std::vector<Move> TypedMoves(const GameState& game, KeyCode key);
  void ShowSign(std::string_view letters);
  void HideSign();

  Picker picker_;
  RefusalSign sign_;
  GridPick boardPick_;  // the keyboard cursor starts each game on the top-left cell
  Slide slide_;
  bool slideChanged_ = false;  // a pick or take-back since the held button's press changed the word
  std::deque<Cell> entered_;   // cells the slide entered, still to be played
  bool lifted_ = false;        // the slide's button was let go: the word goes in after them
  bool signShown_ = false;  // until the clock's alarm, or the next input
};
