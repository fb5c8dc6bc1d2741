// What a game tells the page's reader: its screen, its board, the cell under the keyboard cursor,
// the word being built, each verdict and the score.
#pragma once
#include <cstdint>
#include <string>

#include "rules/rules.h"

// A game of the mode waits at "Ready!".
void DescribeNewGame(int16_t mode);
// The board's letters row by row, once the game starts.
void DescribeBoard(const Board& board);
// The board cell (0-based) under the keyboard cursor: its letter and place, and whether it is in
// the word; context is the GameState.
std::string BoardCellText(const void* context, uint16_t column, uint16_t row);
// The letters chosen so far.
void DescribeWord(const GameState& game);
// A submitted word's verdict (the word as submitted), and the score after an accepted one.
void DescribeVerdict(const WordRecord& word, const Submission& submission);
