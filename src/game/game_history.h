// Every finished game goes into the player's history (docs/HISTORY.md), a game a line.
#pragma once
#include <cstdint>

#include "game/session.h"
#include "rules/history.h"
#include "rules/rules.h"

// The history's entry of a game that has just ended on a board of total words.
HistoryEntry HistoryEntryOf(const Session& session, const GameState& game, int32_t total);
// Appends it to the history; a history that cannot be written is said on standard error, and the
// run goes on as it would without one. A recorded game played back is no game of the player's.
void KeepInHistory(const Session& session, const GameState& game, int32_t total);
