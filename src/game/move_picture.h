// What a move may have changed on the screen, as one number, for a recorded game to hold and a
// replay to compare.
#pragma once
#include <cstdint>

#include "rules/rules.h"

// A checksum of the board's tiles, the word stack, the message lines and the score: not of what
// lies between the tiles, where the keyboard cursor leaves its marks on a patterned screen.
uint64_t MovePictureChecksum(const Board& board);
