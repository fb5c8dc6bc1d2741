// --daily: the board of the day for the chosen list and mode, and after the game its record kept
// in the game directory and the result to share on a screen of its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/session.h"
#include "rules/daily_result.h"
#include "rules/rules.h"

// Before the board is dealt: the day's board of the list in the mode for the UTC date of now
// (docs/DAILY.md), and the generator seeded so that the board dealt next is that one.
void SeedForTheDay(Session& session, int16_t mode);

// After the Hall of Fame: the game's record written as daily-DATE-MODE-LIST.rec, then the result
// to share on standard output and on its own screen with the time to the next board; a key ends it.
void FinishDailyGame(Session& session, const GameState& game, int32_t total);

// The share line in lines of at most columns characters, broken after its commas (a part that is
// longer still stands alone).
std::vector<std::string> ShareLines(const std::string& line, int columns);
