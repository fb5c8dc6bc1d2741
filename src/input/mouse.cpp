// The mouse: the game's own drawn pointer, waiting for a press, and picking a grid cell with it.
#include "input/mouse.h"

#include <algorithm>

#include "platform/bios.h"
#include "platform/graph.h"
#include "shared/clock.h"

bool MousePresent = false;
int16_t MouseX = 0;
int16_t MouseY = 0;
int16_t MouseButtons = 0;
int16_t PreviousButtons = 0;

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

uint8_t SaveUnder[16][16];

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
bool ButtonPressed() { return MouseButtons > 0 && MouseButtons != PreviousButtons; }

// Motion is applied count for count; the sum is taken in full width before it is held to the
// screen, so a large count can never wrap around to the far edge.
int16_t MovedWithin(int16_t position, int16_t delta, int maximum) {
  return static_cast<int16_t>(std::clamp(position + delta, 0, maximum));
}

}  // namespace

void ResetMouse() {
  MouseX = 0;
  MouseY = 0;
  MousePresent = CallMouse(MouseReset).ax != 0;
}

void DrawPointer() {
  for (int i = 0; i < PointerSize; ++i) {
    for (int j = 0; j < PointerSize; ++j) {
      SaveUnder[i][j] = static_cast<uint8_t>(GetPixel(MouseX + i, MouseY + j));
      uint8_t colour = PointerBitmap[j][i];
      if (colour != Transparent) PutPixel(MouseX + i, MouseY + j, colour);
    }
  }
}

void ErasePointer() {
  for (int i = 0; i < PointerSize; ++i)
    for (int j = 0; j < PointerSize; ++j) PutPixel(MouseX + i, MouseY + j, SaveUnder[i][j]);
}

void MouseWait() {
  DrawPointer();
  for (;;) {
    PreviousButtons = MouseButtons;
    MouseButtons = static_cast<int16_t>(CallMouse(MouseButtonStatus).bx);
    Registers motion = CallMouse(MouseMotion);
    const auto dx = static_cast<int16_t>(motion.cx);
    const auto dy = static_cast<int16_t>(motion.dx);
    const bool moved = dx != 0 || dy != 0;
    if ((ButtonPressed() && !moved) || TimeUp) {
      ErasePointer();
      return;
    }
    if (!moved) continue;
    ErasePointer();
    MouseX = MovedWithin(MouseX, dx, GetMaxX());
    MouseY = MovedWithin(MouseY, dy, GetMaxY());
    if (ButtonPressed()) return;  // the pointer stays off: the caller draws over the screen next
    DrawPointer();
  }
}

GridPick MousePick(const Grid& grid) {
  const auto right = static_cast<uint16_t>(grid.originX + (grid.lastColumn + 1) * grid.cellWidth);
  const auto bottom = static_cast<uint16_t>(grid.originY + (grid.lastRow + 1) * grid.cellHeight);
  for (;;) {
    MouseWait();
    const bool onGrid =
        MouseX >= grid.originX && MouseX < right && MouseY >= grid.originY && MouseY < bottom;
    // Once the time is up the pick ends wherever the pointer is; the caller then ignores the cell.
    if (onGrid || TimeUp) break;
  }
  return {
      .column = static_cast<uint16_t>(static_cast<int32_t>(MouseX - grid.originX) / grid.cellWidth),
      .row = static_cast<uint16_t>(static_cast<int32_t>(MouseY - grid.originY) / grid.cellHeight),
      .buttons = MouseButtons,
  };
}
