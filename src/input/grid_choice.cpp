// Choosing a cell of a grid with the mouse when the run has one, else with the keyboard cursor.
#include "input/grid_choice.h"

Grid MouseGridOf(const PickGrid& grid) {
  return {grid.originX, grid.originY, grid.lastColumn,
          grid.lastRow, grid.cellWidth, grid.cellHeight};
}

GridPick PickOnGrid(const Picker& picker, const PickGrid& grid, uint16_t column, uint16_t row) {
  if (picker.mouse.MousePresent) return MousePick(picker.mouse, picker.clock, MouseGridOf(grid));
  return KeyPick(picker.clock, picker.style, column, row,
                 {grid.keyOriginX, grid.keyOriginY, grid.lastColumn, grid.lastRow, grid.cellWidth,
                  grid.cellHeight, grid.names},
                 grid.eraseRole);
}
