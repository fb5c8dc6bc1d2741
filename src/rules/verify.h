// Recomputing a recorded game from the rules alone: the board from its seed, every move under the
// mode's rule and the clock, the words accepted and the score.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_record.h"
#include "rules/word_list.h"

struct Verification {
  bool holds = false;
  // When it does not hold: the move that does not (1-based; 0 for the game's head or its result),
  // the record's line, and why.
  int badMove = 0;
  int line = 0;
  std::string reason;
  // What the moves that held gave.
  int32_t score = 0;
  std::vector<std::string> words;  // the accepted words in order (code page 437)
  bool ended = false;              // the record has its result: the game was played to its end
};

// Checks the record against the word list it names (listHash: the SHA-256 of the list's bytes, 64
// hex digits): the list, the board that the seed deals for the game, then each move in order
// (on the board, admissible under the mode's rule, taken while time was left, ticks never running
// backwards, a clock read exactly for each accepted word and consistent with its tick), and the
// result the record claims.
Verification VerifyGame(const GameRecord& record, const WordList& list, std::string_view listHash);
