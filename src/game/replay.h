// --replay: the games of a recorded run played back on the machine, at their own pace, by a
// player that makes the recorded choices, each move at its recorded tick.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/session.h"
#include "input/player.h"
#include "rules/game_record.h"

class ReplayPlayer : public Player {
 public:
  ReplayPlayer(Session& session, std::vector<GameRecord> games);

  // The replay's word list is the one the games were played with: ends the run when it is not.
  void CheckWordList(const std::string& fileName, const std::string& hash);
  // Before the next game's board is dealt: the generator seeded as the recorded game's was.
  void SeedForGame();

  GridPick PickInMenu(const PickGrid& grid) override;
  void DismissReady() override;
  void BoardStarts(const GameState& game) override;
  std::vector<Move> NextMoves(const GameState& game, const PickGrid& grid) override;
  void Moved(const GameState& game, const MoveResult& result) override;
  void Acknowledge() override;
  void EnterName(int16_t x, int16_t y, CountedString<255>& name) override;
  bool WantsAnotherGame() override;
  int32_t AddToClock(Clock& clock, int32_t ticks) override;

 private:
  const GameRecord& Game() const { return games_[game_]; }
  // Lets n ticks pass on the machine's timer, the screen as it is.
  void Pause(uint32_t ticks);
  // The ticks the game's clock has counted since its start.
  int32_t Elapsed() const;
  void ReportGame();

  Session& session_;
  std::vector<GameRecord> games_;
  std::size_t game_ = 0;     // the game being played back
  std::size_t move_ = 0;     // its next move
  int menus_ = 0;            // the menus picked so far: the language's, then the mode's
  int32_t granted_ = 0;      // the game's start ticks and every bonus added so far
  bool compareScreens_ = false;
  std::optional<std::size_t> screenDiffers_;  // the first move after which the screen differed
  bool faulty_ = false;      // a game did not come out as recorded
  std::optional<uint32_t> seeded_;  // the seed of the boards the generator deals now
  uint32_t nextBoard_ = 0;           // the number of the board it deals next
  int32_t score_ = 0;                // what the game played back gave so far
  int32_t words_ = 0;
  bool entered_ = false;             // the game entered the Hall of Fame
};

// The replay of the --replay file for the session, or nothing without the option; a file that
// cannot be read or holds no well-formed recorded game ends the run with exit code 2.
std::unique_ptr<ReplayPlayer> ReplayOf(Session& session);
