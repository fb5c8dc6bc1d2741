// Choosing a cell of a grid with the mouse when the run has one, else with the keyboard cursor.
#pragma once
#include <cstdint>

struct PickGrid {
  uint16_t originX, originY;  // for the mouse: the top-left pixel of cell (0, 0)
  uint16_t keyOriginX, keyOriginY;  // for the keyboard cursor, which frames the cells
  uint16_t lastColumn, lastRow;
  uint16_t cellWidth, cellHeight;
  uint16_t eraseRole;  // what the keyboard cursor erases itself with
};

// Fills GridPick: column and row, and the buttons (mouse) or the key (keyboard).
void PickOnGrid(const PickGrid& grid);
