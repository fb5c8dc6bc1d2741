// The mouse: the drawn pointer, waiting for a press, and picking a grid cell with it.
#pragma once
#include <cstdint>

#include "input/keys.h"

extern bool MousePresent;
extern int16_t MouseX;
extern int16_t MouseY;
extern int16_t MouseButtons;
extern int16_t PreviousButtons;
extern const uint8_t PointerBitmap[16][16];  // [row][column]; 9 is transparent
extern uint8_t SaveUnder[16][16];            // [column][row], as DrawPointer saves it

void ResetMouse();
void DrawPointer();
void ErasePointer();
void MouseWait();
// Waits for a press on a cell of the grid, or for the time to run out; then the cell under the
// pointer, which is no cell of the grid when the time ran out with the pointer elsewhere.
GridPick MousePick(const Grid& grid);
