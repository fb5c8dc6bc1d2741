// The board of the day: one board for everyone for each UTC date, language and mode, defined by
// the date, the mode and the word list's exact bytes (docs/DAILY.md).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/rules.h"
#include "rules/word_list.h"

// A day's board needs at least this many words of the list in its mode, as the solver counts
// them; a dealt board with fewer is passed over for the next attempt.
extern const int DailyWordFloor[ModeCount];
// Attempts tried for one day before the one with the most words is taken.
constexpr int DailyAttempts = 64;

// The seed of an attempt (from 0): the first four bytes, little-endian, of the SHA-256 of
// "talmero-daily 1 DATE MODE HASH ATTEMPT".
uint32_t DailySeed(std::string_view date, int16_t mode, std::string_view listHash, int attempt);

struct DailyBoard {
  std::string date;  // YYYY-MM-DD
  int16_t mode = 0;
  std::string listHash;
  int attempt = 0;
  uint32_t seed = 0;  // the board is the first that this seed deals: game 1 of a run
  Board board;
  int words = 0;  // the board's words, as the solver finds them
};

// The day's board of the list in the mode. date must be a valid YYYY-MM-DD.
DailyBoard DailyBoardFor(std::string_view date, int16_t mode, const WordList& list,
                         std::string_view listHash);
