// The game's state for one run: the look, the clock, the mouse, the word lists and the one
// chosen, the Hall of Fame table, and who plays. Made fresh for every run.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/recorder.h"
#include "halloffame/hall_table.h"
#include "input/grid_choice.h"
#include "input/mouse.h"
#include "input/player.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "rules/daily.h"
#include "shared/clock.h"
#include "shared/style.h"

class ReplayPlayer;

struct Session {
  Style style;
  Clock clock;
  MouseState mouse;
  Languages languages;
  Lexicon lexicon;
  HallTable hall;
  int16_t mode = 0;  // the GameMode chosen for the run's games
  // The seed the generator dealt the boards from, and how many it has dealt since.
  uint32_t boardSeed = 0;
  uint32_t boardNumber = 0;
  std::unique_ptr<Player> player;  // the person at the machine, unless a recorded game plays
  ReplayPlayer* replay = nullptr;   // --replay: the player, when recorded games play back
  std::unique_ptr<GameRecorder> recorder;  // --record, --daily: each game as it is played
  // The chosen word list's file name, and the SHA-256 of its bytes when a record or the day's
  // board needs it.
  std::string wordListFile;
  std::string wordListHash;
  std::optional<DailyBoard> daily;  // --daily: the board of the day, once it is dealt

  Picker Picking() { return {mouse, clock, style}; }
};
