// Recorded games made for the tests: a small word list, a board dealt from a seed, and words laid
// on it cell by cell with the ticks and clock reads a player's game would give.
#pragma once
#include <string>
#include <vector>

#include "rules/game_record.h"
#include "rules/word_list.h"

struct RecordFixture {
  RecordFixture();
  // The game of mode dealt from seed, its words (those of the board, up to count) each laid by its
  // first path, a few ticks a pick; the result at the end.
  GameRecord Played(int16_t mode, uint32_t seed, std::size_t count) const;
  std::vector<std::string> Rows(const Board& board) const;

  std::string bytes;
  std::string hash;
  WordList list;
};
