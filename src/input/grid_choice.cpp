// Choosing a cell of a grid with the mouse when the run has one, else with the keyboard cursor.
#include "input/grid_choice.h"

GridPick PickOnGrid(const Picker& picker, const PickGrid& grid, uint16_t column, uint16_t row) {
  if (picker.mouse.MousePresent) {
    return MousePick(picker.mouse, picker.clock,
                     {grid.originX, grid.originY, grid.lastColumn, grid.lastRow, grid.cellWidth,
                      grid.cellHeight});
  }
  return KeyPick(picker.clock, picker.style, column, row,
                 {grid.keyOriginX, grid.keyOriginY, grid.lastColumn, grid.lastRow, grid.cellWidth,
                  grid.cellHeight, grid.names},
                 grid.eraseRole);
}
