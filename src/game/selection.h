// Choosing letters on the board under the mode's chaining rule, shown in the word stack panel.
#pragma once

#include "game/session.h"
#include "rules/moves.h"
#include "rules/rules.h"

// The start of a game's selection: the empty word stack panel, then the clock starts.
void StartSelection(Session& session, const GameState& game);
// The player's moves, each applied by the rules and drawn, until the time is up.
void SelectionLoop(Session& session, GameState& game);
// What a move the rules applied changes on the screen: the cell and the open row of the stack, or
// the verdict of a submitted word.
void RedrawMove(const Style& style, const GameState& game, const MoveResult& result);
