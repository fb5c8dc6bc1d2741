// Choosing letters on the board under the mode's chaining rule, and the word stack panel.
#pragma once
#include <cstdint>

#include "game/rules.h"
extern WordRecord BuildingWord;
extern uint8_t LetterCount;
extern uint8_t SelectionPathColumn[12];  // entries 1..11
extern uint8_t SelectionPathRow[12];
extern bool CellUsed[6][8];  // [column 1..5][row 1..7]
extern int16_t StackRows;

void DrawStackBox(int16_t c, int16_t r);
void DrawStackLetter(int16_t c, int16_t r, uint8_t letter, uint8_t tint);
void DrawWordStackPanel();
bool IsAdmissible(int16_t c, int16_t r);
void StartSelection();  // panel, cleared selection, then the clock starts
void SelectionLoop();
