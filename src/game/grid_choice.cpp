// Choosing a cell of a grid with the mouse when the run has one, else with the keyboard cursor.
#include "game/grid_choice.h"

#include "input/keys.h"
#include "input/mouse.h"

void PickOnGrid(const PickGrid& grid) {
  if (MousePresent) {
    MousePick(GridPick.column, GridPick.row, GridPick.buttons, grid.originX, grid.originY,
              grid.lastColumn, grid.lastRow, grid.cellWidth, grid.cellHeight);
  } else {
    KeyPick(GridPick.column, GridPick.row, GridPick.buttons, GridPick.key, grid.keyOriginX,
            grid.keyOriginY, grid.lastColumn, grid.lastRow, grid.cellWidth, grid.cellHeight,
            grid.eraseRole);
  }
}
