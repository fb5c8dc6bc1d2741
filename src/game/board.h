// The board of random letters in tinted tiles: filling it for a game and drawing its cells.
#pragma once
#include <cstdint>

#include "rules/rules.h"

// New letters from the lexicon's alphabet and new tints for every cell of a board of that size.
Board FillBoard(int16_t columns, int16_t rows);
void DrawCell(const Board& board, Cell cell);
void BlankCell(Cell cell);  // a taken letter leaves the board: the playing field shows
void DrawBoardTiles(const Board& board);
void DrawBoardLetters(const Board& board);
