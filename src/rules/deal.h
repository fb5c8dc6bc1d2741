// Dealing a board: random letters of a word list's alphabet and random tints, cell by cell.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "rules/random_stream.h"
#include "rules/rules.h"

// A random number in 0 .. range - 1, from whichever generator deals.
using RandomNumber = std::function<uint32_t(uint32_t range)>;

// A board of that size: column by column, each cell a letter of the alphabet and then a tint, so
// that a seed deals the same boards everywhere.
Board DealBoard(int16_t columns, int16_t rows, std::string_view alphabet,
                const RandomNumber& random);

// The board of the game-th game (from 1) of a run whose generator was seeded with seed: a run
// draws random numbers only to deal its boards, so the boards before it are dealt and dropped.
Board DealtBoardOfGame(int16_t mode, std::string_view alphabet, uint32_t seed, uint32_t game);
