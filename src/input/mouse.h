// The mouse: the drawn pointer, waiting for a press, and picking a grid cell with it.
#pragma once
#include <cstdint>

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
void MousePick(uint16_t& column, uint16_t& row, int16_t& buttons, uint16_t originX,
               uint16_t originY, uint16_t lastColumn, uint16_t lastRow, uint16_t cellWidth,
               uint16_t cellHeight);
