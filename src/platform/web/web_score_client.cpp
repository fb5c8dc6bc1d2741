// The page's side of a finished daily game: handed to the panel beside the picture
// (page_server.js), which offers to send it to the score server the page came from.
#include <emscripten.h>

#include "platform/score_client.h"

namespace {

EM_JS(void, talmero_daily_game_offered,
      (const char* date, const char* language, const char* mode, const char* name,
       const char* replay, const char* shareLine), {
  if (typeof TalmeroServer !== 'undefined') {
    TalmeroServer.offer({date: UTF8ToString(date), language: UTF8ToString(language),
                         mode: UTF8ToString(mode), name: UTF8ToString(name),
                         replay: UTF8ToString(replay), shareLine: UTF8ToString(shareLine)});
  }
});

}  // namespace

void OfferDailyGame(const DailyGameToSend& game) {
  talmero_daily_game_offered(game.date.c_str(), game.language.c_str(), game.mode.c_str(),
                             game.name.c_str(), game.replay.c_str(), game.shareLine.c_str());
}

bool ScoreServerWanted() { return false; }

// The page takes no --server (web_run.cpp refuses it): its panel sends the game instead.
ServerStanding SendDailyGame(const DailyGameToSend&) {
  ServerStanding standing;
  standing.reason = "the page sends its games from the panel beside the game";
  return standing;
}
