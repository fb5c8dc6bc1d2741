// Choosing a cell of a grid with the mouse when the run has one, else with the keyboard cursor.
#include "input/grid_choice.h"

#include "input/mouse.h"

GridPick PickOnGrid(const PickGrid& grid, uint16_t column, uint16_t row) {
  if (MousePresent) {
    return MousePick({grid.originX, grid.originY, grid.lastColumn, grid.lastRow, grid.cellWidth,
                      grid.cellHeight});
  }
  return KeyPick(column, row,
                 {grid.keyOriginX, grid.keyOriginY, grid.lastColumn, grid.lastRow, grid.cellWidth,
                  grid.cellHeight},
                 grid.eraseRole);
}
