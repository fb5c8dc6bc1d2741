// The mouse: the game's own drawn pointer, waiting for a press, and picking a grid cell with it.
#include "input/mouse.h"

#include <algorithm>

#include "platform/bios.h"
#include "platform/graph.h"

namespace {
// The arrow's colours: B its black outline, G its light grey inside, _ see-through.
constexpr uint8_t B = 0;
constexpr uint8_t G = 7;
constexpr uint8_t _ = 9;
}  // namespace

const uint8_t PointerBitmap[16][16] = {
    {B, B, B, B, B, B, B, B, _, _, _, _, _, _, _, _},
    {B, G, G, G, G, G, B, _, _, _, _, _, _, _, _, _},
    {B, G, G, G, G, B, _, _, _, _, _, _, _, _, _, _},
    {B, G, G, G, G, B, _, _, _, _, _, _, _, _, _, _},
    {B, G, G, G, G, G, B, _, _, _, _, _, _, _, _, _},
    {B, G, B, B, G, G, G, B, _, _, _, _, _, _, _, _},
    {B, B, _, _, B, G, G, G, B, _, _, _, _, _, _, _},
    {B, _, _, _, _, B, G, G, B, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, B, B, _, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
};

namespace {

constexpr uint8_t Transparent = _;
constexpr int PointerSize = 16;

constexpr uint16_t MouseReset = 0x00;
constexpr uint16_t MouseButtonStatus = 0x03;
constexpr uint16_t MouseMotion = 0x0B;

Registers CallMouse(uint16_t function) {
  Registers regs;
  regs.ax = function;
  MouseInterrupt(regs);
  return regs;
}

// A press is a button state other than none that differs from the poll before; a release, or a
// button still held, is not.
bool ButtonPressed(const MouseState& mouse) {
  return mouse.MouseButtons > 0 && mouse.MouseButtons != mouse.PreviousButtons;
}

// Motion is applied count for count; the sum is taken in full width before it is held to the
// screen, so a large count can never wrap around to the far edge.
int16_t MovedWithin(int16_t position, int16_t delta, int maximum) {
  return static_cast<int16_t>(std::clamp(position + delta, 0, maximum));
}

}  // namespace

void ResetMouse(MouseState& mouse) {
  mouse.MouseX = 0;
  mouse.MouseY = 0;
  mouse.MousePresent = CallMouse(MouseReset).ax != 0;
}

void DrawPointer(MouseState& mouse) {
  for (int i = 0; i < PointerSize; ++i) {
    for (int j = 0; j < PointerSize; ++j) {
      mouse.SaveUnder[i][j] = static_cast<uint8_t>(GetPixel(mouse.MouseX + i, mouse.MouseY + j));
      uint8_t colour = PointerBitmap[j][i];
      if (colour != Transparent) PutPixel(mouse.MouseX + i, mouse.MouseY + j, colour);
    }
  }
}

void ErasePointer(const MouseState& mouse) {
  for (int i = 0; i < PointerSize; ++i) {
    for (int j = 0; j < PointerSize; ++j) {
      PutPixel(mouse.MouseX + i, mouse.MouseY + j, mouse.SaveUnder[i][j]);
    }
  }
}

MousePoll PollMouse(MouseState& mouse) {
  mouse.PreviousButtons = mouse.MouseButtons;
  mouse.MouseButtons = static_cast<int16_t>(CallMouse(MouseButtonStatus).bx);
  Registers motion = CallMouse(MouseMotion);
  return {static_cast<int16_t>(motion.cx), static_cast<int16_t>(motion.dx), ButtonPressed(mouse)};
}

void MovePointer(MouseState& mouse, int16_t dx, int16_t dy) {
  mouse.MouseX = MovedWithin(mouse.MouseX, dx, GetMaxX());
  mouse.MouseY = MovedWithin(mouse.MouseY, dy, GetMaxY());
}

void MouseWait(MouseState& mouse, const Clock& clock) {
  DrawPointer(mouse);
  for (;;) {
    const MousePoll poll = PollMouse(mouse);
    if ((poll.pressed && !poll.Moved()) || clock.TimeUp) {
      ErasePointer(mouse);
      return;
    }
    if (!poll.Moved()) continue;
    ErasePointer(mouse);
    MovePointer(mouse, poll.dx, poll.dy);
    if (poll.pressed) return;  // the pointer stays off: the caller draws over the screen
    DrawPointer(mouse);
  }
}

bool PointerOnGrid(const MouseState& mouse, const Grid& grid) {
  const auto right = static_cast<uint16_t>(grid.originX + (grid.lastColumn + 1) * grid.cellWidth);
  const auto bottom = static_cast<uint16_t>(grid.originY + (grid.lastRow + 1) * grid.cellHeight);
  return mouse.MouseX >= grid.originX && mouse.MouseX < right && mouse.MouseY >= grid.originY &&
         mouse.MouseY < bottom;
}

GridPick PointerPick(const MouseState& mouse, const Grid& grid) {
  return {
      .column =
          static_cast<uint16_t>(static_cast<int32_t>(mouse.MouseX - grid.originX) / grid.cellWidth),
      .row =
          static_cast<uint16_t>(static_cast<int32_t>(mouse.MouseY - grid.originY) / grid.cellHeight),
      .buttons = mouse.MouseButtons,
  };
}

GridPick MousePick(MouseState& mouse, const Clock& clock, const Grid& grid) {
  // Once the time is up the pick ends wherever the pointer is; the caller then ignores the cell.
  do {
    MouseWait(mouse, clock);
  } while (!PointerOnGrid(mouse, grid) && !clock.TimeUp);
  return PointerPick(mouse, grid);
}
