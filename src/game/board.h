// The board of random letters in tinted tiles: filling it for a game and drawing its cells.
#pragma once
#include <cstdint>

#include "lexicon/lexicon_store.h"
#include "platform/additions.h"
#include "rules/rules.h"
#include "shared/style.h"

// New letters from the lexicon's alphabet and new tints for every cell of a board of that size.
Board FillBoard(const Lexicon& lexicon, int16_t columns, int16_t rows);
void DrawCell(const Style& style, const Board& board, Cell cell);
void BlankCell(const Style& style, Cell cell);  // a taken letter leaves the board: the field shows
void DrawBoardTiles(const Style& style, const Board& board);
void DrawBoardLetters(const Style& style, const Board& board);
// Where the cell's tile lies on the screen.
ScreenArea TileArea(Cell cell);
