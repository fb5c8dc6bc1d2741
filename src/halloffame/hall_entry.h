// Entering a game's score into the Hall of Fame, and listing a mode's table.
#pragma once
#include <cstdint>

#include "rules/counted_string.h"

// What a finished game hands the Hall of Fame.
struct GameResult {
  int32_t score = 0;
  uint16_t words = 0;  // the words accepted in the game
  int16_t mode = 0;    // the GameMode, whose 100 places the score competes for
  CountedString<30> language;
};

void EnterHallOfFame(const GameResult& result);
void ListHallOfFame(int16_t mode);
