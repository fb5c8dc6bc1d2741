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

// One poll of the driver as MouseWait makes it: the buttons read (the previous ones kept) and the
// motion since the poll before; pressed as MouseWait sees a press.
struct MousePoll {
  int16_t dx = 0;
  int16_t dy = 0;
  bool pressed = false;
  bool Moved() const { return dx != 0 || dy != 0; }
};
MousePoll PollMouse(MouseState& mouse);
// The pointer moved count for count, held to the screen.
void MovePointer(MouseState& mouse, int16_t dx, int16_t dy);
// Whether the pointer is on a cell of the grid, and the cell under it, with the buttons held.
bool PointerOnGrid(const MouseState& mouse, const Grid& grid);
GridPick PointerPick(const MouseState& mouse, const Grid& grid);
// Waits for a press on a cell of the grid, or for the time to run out; then the cell under the
// pointer, which is no cell of the grid when the time ran out with the pointer elsewhere.
GridPick MousePick(MouseState& mouse, const Clock& clock, const Grid& grid);
