// Key codes, the grid-pick record, and picking a grid cell with the keyboard cursor.
#pragma once
#include <cstdint>
#include <string>

#include "shared/clock.h"
#include "shared/style.h"

using KeyCode = uint16_t;  // a character 1..255, or 256 + scan code for an extended key

constexpr KeyCode kcBackspace = 8;
constexpr KeyCode kcEnter = 13;
constexpr KeyCode kcEsc = 27;
constexpr KeyCode kcSpace = 32;
constexpr KeyCode kcHome = 327;
constexpr KeyCode kcUp = 328;
constexpr KeyCode kcPgUp = 329;
constexpr KeyCode kcLeft = 331;
constexpr KeyCode kcRight = 333;
constexpr KeyCode kcEnd = 335;
constexpr KeyCode kcDown = 336;
constexpr KeyCode kcPgDn = 337;

// What the cells of a grid are called (0-based column and row), for the page's reader: the
// keyboard cursor says where it stands. None: nothing is said.
struct CellNames {
  std::string (*name)(const void* context, uint16_t column, uint16_t row) = nullptr;
  const void* context = nullptr;
};

// A grid of equal cells: the top-left pixel of cell (0, 0), the last column and row (0-based),
// and the size of a cell in pixels.
struct Grid {
  uint16_t originX, originY, lastColumn, lastRow, cellWidth, cellHeight;
  CellNames names = {};
};

// The cell a pick ended on, 0-based, and how it was chosen.
struct GridPick {
  uint16_t column = 0;
  uint16_t row = 0;
  int16_t buttons = 0;  // the mouse buttons held when MousePick ended; none from KeyPick
  KeyCode key = 0;      // the key that ended KeyPick: 0 when the time ran out, none from MousePick
};

KeyCode ReadKeyCode();
// Walks the cursor from cell (column, row) until Enter, Space or Backspace, or until the time is
// up; the cursor erases itself in eraseRole.
GridPick KeyPick(const Clock& clock, const Style& style, uint16_t column, uint16_t row,
                 const Grid& grid, uint16_t eraseRole);
