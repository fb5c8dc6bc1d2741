// --record and --daily: each game of the run as it is played, its moves with their ticks; with
// --record written to the record file whole at the end of every game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/counted_string.h"
#include "rules/game_record.h"
#include "rules/moves.h"
#include "rules/rules.h"

class GameRecorder {
 public:
  // The run's word list: its file name, the SHA-256 of its bytes, its language's name.
  GameRecorder(std::string wordList, std::string wordListHash, std::string language);

  // A game begins on its board, dealt as the seed's game-th board (from 1); daily names its day.
  void GameStarts(const GameState& game, uint32_t seed, uint32_t gameNumber,
                  const std::string& daily = {});
  // A move the rules applied, taken while the clock showed ticksLeft; only moves that changed the
  // game or judged a word are kept.
  void Moved(const GameState& game, const MoveResult& result, int32_t ticksLeft);
  // The game ended with the name entered into the Hall of Fame (empty: none); with --record every
  // game so far is written to the record file. A file that cannot be written ends the run.
  void GameEnds(const GameState& game, const CountedString<255>& name);

  const std::vector<GameRecord>& Games() const { return games_; }

 private:
  std::string wordList_, wordListHash_, language_;
  std::vector<GameRecord> games_;
  int32_t granted_ = 0;  // the game's start ticks and every bonus added so far
};
