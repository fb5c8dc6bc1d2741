// Choosing a cell of a grid with the mouse when the run has one, else with the keyboard cursor.
#pragma once
#include <cstdint>

#include "input/keys.h"
#include "input/mouse.h"
#include "shared/clock.h"
#include "shared/style.h"

struct PickGrid {
  uint16_t originX, originY;        // for the mouse: the top-left pixel of cell (0, 0)
  uint16_t keyOriginX, keyOriginY;  // for the keyboard cursor, which frames the cells
  uint16_t lastColumn, lastRow;
  uint16_t cellWidth, cellHeight;
  uint16_t eraseRole;  // what the keyboard cursor erases itself with
  // For a slide of the held pointer: the square of each cell, from this offset and this wide and
  // high, that the pointer must reach to enter the cell (none: slides pick nothing).
  uint16_t centreFrom = 0;
  uint16_t centreSize = 0;
  CellNames names = {};  // what the keyboard cursor says of its cell to the page's reader
};

// The grid as the mouse sees it.
Grid MouseGridOf(const PickGrid& grid);

// What choosing a cell takes: the mouse (when the run has one), the clock whose TimeUp ends a
// wait, and the look of the keyboard cursor.
struct Picker {
  MouseState& mouse;
  Clock& clock;
  const Style& style;
};

// The keyboard cursor starts on cell (column, row); the mouse starts wherever the pointer is.
GridPick PickOnGrid(const Picker& picker, const PickGrid& grid, uint16_t column, uint16_t row);
