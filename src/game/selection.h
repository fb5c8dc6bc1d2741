// Choosing letters on the board under the mode's chaining rule, shown in the word stack panel.
#pragma once

#include "rules/rules.h"

// The start of a game's selection: the empty word stack panel, then the clock starts.
void StartSelection(const GameState& game);
// Picks, take-backs and submissions until the time is up.
void SelectionLoop(GameState& game);
