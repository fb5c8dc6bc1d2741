// The board of random letters in tinted tiles.
#pragma once
#include <cstdint>

// Indexed [column 1..10][row 1..10]; index 0 is not used.
extern uint8_t BoardLetters[11][11];
extern uint8_t BoardTints[11][11];

void FillBoard();
void DrawCell(int16_t c, int16_t r);
void BlankCell(int16_t c, int16_t r);  // a taken letter leaves the board: the playing field shows
void DrawBoardTiles();
void DrawBoardLetters();
