// Recorded daily games made for the server's tests and load test: the day's board dealt by the
// documented rule, some of its words laid cell by cell by a path finder written apart from the
// rules, at a pace a player could keep.
#pragma once
#include <cstdint>
#include <string>

#include "rules/game_record.h"
#include "rules/word_list.h"

struct DailyGamePlay {
  std::string date;  // YYYY-MM-DD
  int16_t mode = 2;
  std::size_t words = 8;       // how many of the board's words to lay, as long as time lasts
  int32_t fewestTicks = 3;     // ticks between two moves: from fewestTicks to mostTicks
  int32_t mostTicks = 8;
  uint32_t variation = 1;      // picks which words and which pace; another gives another game
  std::string name = "Tester";  // the Hall of Fame name of the record (code page 437)
};

// The game of play on list (its file name and the SHA-256 of its bytes), ended with its result.
GameRecord DailyGame(const WordList& list, const std::string& fileName, const std::string& hash,
                     const DailyGamePlay& play);
