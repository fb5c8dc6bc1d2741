// Dealing a board from the alphabet: a letter and then a tint for each cell, column by column.
#include "rules/deal.h"

namespace {

constexpr int FirstTint = 9;
constexpr int TintCount = 7;  // tints 9 to 15

}  // namespace

Board DealBoard(int16_t columns, int16_t rows, std::string_view alphabet,
                const RandomNumber& random) {
  Board board;
  board.columns = columns;
  board.rows = rows;
  const auto letters = static_cast<uint32_t>(alphabet.size());
  for (int c = 1; c <= board.columns; ++c) {
    for (int r = 1; r <= board.rows; ++r) {
      // The letter's random number is drawn before the tint's: a seed gives the same boards.
      board.letters[c][r] = static_cast<uint8_t>(alphabet[random(letters)]);
      board.tints[c][r] = static_cast<uint8_t>(random(TintCount) + FirstTint);
    }
  }
  return board;
}

Board DealtBoardOfGame(int16_t mode, std::string_view alphabet, uint32_t seed, uint32_t game) {
  RandomStream stream{seed};
  const RandomNumber next = [&stream](uint32_t range) { return stream.Next(range); };
  Board board;
  for (uint32_t k = 1; k <= game; ++k) {
    board = DealBoard(ModeTable[mode].columns, ModeTable[mode].rows, alphabet, next);
  }
  return board;
}
