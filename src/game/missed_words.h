// After a game, when the player asks for it: how many of the board's words were found, and the
// words missed, longest first, page by page.
#pragma once
#include <string>
#include <vector>

#include "game/session.h"
#include "rules/rules.h"

// The clock is set idle first (the time is up); each page waits for a key, read from the
// keyboard as the Hall of Fame's are. The Hall of Fame follows on a fresh backdrop.
void ShowMissedWords(Session& session, const GameState& game);

// The lines below the two messages, for a screen of columns characters: for each length, longest
// first, a heading ("7 letters:") and under it the words, indented by two, in columns of twelve;
// a blank line between lengths.
std::vector<std::string> MissedWordLines(const std::vector<std::string>& missed, int columns);
