// A game of the day as the player's history holds it: the documented example line's, for the
// tests and the history's crash probe.
#pragma once
#include "rules/history.h"

inline HistoryEntry ExampleDailyEntry() {
  return {.time = "2027-01-02T14:05:08Z", .language = "English", .wordList = "TALENG.LEX",
          .mode = 2, .daily = "2027-01-02", .seed = 0, .game = 0, .score = 1240, .found = 38,
          .total = 212, .longest = "PLANTED"};
}
