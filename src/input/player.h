// Who makes the choices of a run: the menus' rows, the moves on the board, the name, the keys
// that go on. The person at the keyboard and mouse, or a recorded game played back.
#pragma once
#include <cstdint>
#include <vector>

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

// The player at the machine: the mouse when the run has one, else the keyboard cursor; keys for
// prompts and the name.
class LivePlayer : public Player {
 public:
  explicit LivePlayer(const Picker& picker) : picker_(picker) {}

  GridPick PickInMenu(const PickGrid& grid) override;
  void DismissReady() override;
  void BoardStarts(const GameState& game) override;
  std::vector<Move> NextMoves(const GameState& game, const PickGrid& grid) override;
  void Acknowledge() override;
  void EnterName(int16_t x, int16_t y, CountedString<255>& name) override;
  bool WantsAnotherGame() override;

 private:
  Picker picker_;
  GridPick boardPick_;  // the keyboard cursor starts each game on the top-left cell
};
