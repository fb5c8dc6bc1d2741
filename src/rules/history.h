// The player's history: one line of text for every finished game (docs/HISTORY.md), written by
// appending and read back with every line that a kill cut short or an editor changed left out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules.h"

constexpr char HistoryFileName[] = "TALMERO.HIS";

struct HistoryEntry {
  std::string time;      // when the game ended, UTC: YYYY-MM-DDTHH:MM:SSZ
  std::string language;  // the word list's language (UTF-8)
  std::string wordList;  // its file name, such as TALENG.LEX (UTF-8)
  int16_t mode = 0;      // the GameMode
  std::string daily;     // a board of the day: its date YYYY-MM-DD; empty for any other board
  uint32_t seed = 0;     // any other board: the seed of the run and the game's number in it
  uint32_t game = 0;
  int32_t score = 0;
  int32_t found = 0;     // the words accepted
  int32_t total = 0;     // the words on the board, as the solver finds them
  std::string longest;   // the longest word found, in capitals (UTF-8); empty: none
  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// The entry as one line: ten fields separated by tabs, the last one the CRC-32 of the line before
// it, and the line end. Tabs and control characters in the names become spaces.
std::string FormatHistoryLine(const HistoryEntry& entry);

// One line (without its line end); false for a line that is not whole and well formed.
bool ParseHistoryLine(std::string_view line, HistoryEntry& entry);

struct History {
  std::vector<HistoryEntry> entries;  // in the order of the text
  int skipped = 0;                    // lines left out: cut short, changed, or of another format
};
// Every line of the text; blank lines are no games and are not counted as skipped.
History ReadHistory(std::string_view text);

// The game's longest accepted word (code page 437), the first found of that length; empty when it
// found none.
std::string LongestFoundWord(const GameState& game);
