// Entering a game's score into the Hall of Fame, and listing a mode's table.
#pragma once
#include <cstdint>

#include "halloffame/hall_table.h"
#include "input/player.h"
#include "rules/counted_string.h"
#include "shared/clock.h"
#include "shared/style.h"

// What a finished game hands the Hall of Fame.
struct GameResult {
  int32_t score = 0;
  uint16_t words = 0;  // the words accepted in the game
  int16_t mode = 0;    // the GameMode, whose 100 places the score competes for
  CountedString<30> language;
};

// The clock is set idle first; a good enough score takes the player's name and is saved. Returns
// the name entered, empty when the score did not enter.
CountedString<255> EnterHallOfFame(HallTable& table, Player& player, const Style& style,
                                   Clock& clock, const GameResult& result);
void ListHallOfFame(const HallTable& table, Player& player, const Style& style, int16_t mode);
