// --server: the daily game sent to the score server after its share screen, and the board's
// ranking on a screen of its own.
#pragma once
#include <string>
#include <vector>

#include "game/session.h"
#include "platform/score_client.h"

// Sends the game (the screen says so while it goes), then shows what the server said: the rank,
// the percentile, the players and the best of the board, or the refusal's reason, or that no
// server answered; the same lines go to standard output. A key ends it.
void ShowRankOfDailyGame(Session& session, const DailyGameToSend& game);

// What the screen and the standard output say of the standing, before the best of the board.
std::vector<std::string> StandingLines(const ServerStanding& standing);
// The best of the board, one line each: place, name, score.
std::vector<std::string> TopLines(const ServerStanding& standing);
