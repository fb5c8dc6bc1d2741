// Every word a board holds under its mode's chaining rule: what a perfect player could find.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "rules/word_index.h"

// The distinct lines of index that can be built on board in mode, each cell once and at most
// MaxLetters letters, chained by the mode's own rule: longest first, then in byte order.
std::vector<std::string> WordsOnBoard(const WordIndex& index, int16_t mode, const Board& board);

// How many of words have each length, index 1..MaxLetters (entry 0 is not used).
std::vector<int> CountByLength(const std::vector<std::string>& words);
