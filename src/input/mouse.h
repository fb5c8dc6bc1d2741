// The mouse: the drawn pointer, waiting for a press, and picking a grid cell with it.
#pragma once
#include <cstdint>

#include "input/keys.h"
#include "shared/clock.h"

// What the game knows of the mouse: whether the run has one, where its pointer is, the buttons of
// the last two polls, and what the drawn pointer covers.
struct MouseState {
  bool MousePresent = false;
  int16_t MouseX = 0;
  int16_t MouseY = 0;
  int16_t MouseButtons = 0;
  int16_t PreviousButtons = 0;
  uint8_t SaveUnder[16][16] = {};  // [column][row], as DrawPointer saves it
};

extern const uint8_t PointerBitmap[16][16];  // [row][column]; 9 is transparent

void ResetMouse(MouseState& mouse);
void DrawPointer(MouseState& mouse);
void ErasePointer(const MouseState& mouse);
void MouseWait(MouseState& mouse, const Clock& clock);
// Waits for a press on a cell of the grid, or for the time to run out; then the cell under the
// pointer, which is no cell of the grid when the time ran out with the pointer elsewhere.
GridPick MousePick(MouseState& mouse, const Clock& clock, const Grid& grid);
