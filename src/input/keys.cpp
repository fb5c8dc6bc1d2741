// Key codes from the BIOS keyboard, and walking the keyboard cursor over a grid of cells.
#include "input/keys.h"

#include "platform/additions.h"
#include "platform/bios.h"
#include "platform/graph.h"

KeyCode ReadKeyCode() {
  uint8_t character = ReadKey();
  if (character != 0) return character;
  // A zero byte means an extended key: its scan code comes with the next read.
  return static_cast<KeyCode>(256 + ReadKey());
}

namespace {

constexpr int CursorRole = RoleLight;
constexpr int BoardEraseRole = RoleBody;
constexpr int BoardCursorRole = RoleInk;

// The outline of a cell; both ends belong to it, so neighbouring outlines share their edges. The
// corners wrap around in 16 bits like the rest of the grid arithmetic.
void OutlineCell(const Style& style, const Grid& grid, uint16_t column, uint16_t row, int role) {
  SelectColour(style, role);
  uint16_t left = static_cast<uint16_t>(grid.originX + column * grid.cellWidth);
  uint16_t right = static_cast<uint16_t>(grid.originX + (column + 1) * grid.cellWidth);
  uint16_t top = static_cast<uint16_t>(grid.originY + row * grid.cellHeight);
  uint16_t bottom = static_cast<uint16_t>(grid.originY + (row + 1) * grid.cellHeight);
  Rectangle(left, top, right, bottom);
}

// The reader hears the cell the cursor stands on.
void SayCursor(const Grid& grid, uint16_t column, uint16_t row) {
  if (grid.names.name != nullptr) {
    Describe(ReaderTopic::Current, grid.names.name(grid.names.context, column, row));
  }
}

// Waits for one key; 0 when the time ran out first. The keyboard is tested at least once, so a
// key already waiting is taken even when the time is up.
KeyCode WaitForKeyOrTimeUp(const Clock& clock) {
  do {
    if (KeyPressed()) return ReadKeyCode();
  } while (!clock.TimeUp);
  return 0;
}

// The cursor keys move within the grid and never wrap around its edges.
void MoveCursor(const Grid& grid, KeyCode key, uint16_t& column, uint16_t& row) {
  switch (key) {
    case kcHome: column = 0; row = 0; break;
    case kcUp: if (row > 0) --row; break;
    case kcPgUp: column = grid.lastColumn; row = 0; break;
    case kcLeft: if (column > 0) --column; break;
    case kcRight: if (column < grid.lastColumn) ++column; break;
    case kcEnd: column = 0; row = grid.lastRow; break;
    case kcDown: if (row < grid.lastRow) ++row; break;
    case kcPgDn: column = grid.lastColumn; row = grid.lastRow; break;
    default: break;
  }
}

// Only the low byte counts, so Alt+D (256 + 32) ends a pick as Space does.
bool EndsPicking(KeyCode key) {
  uint8_t low = static_cast<uint8_t>(key & 0xFF);
  return low == kcBackspace || low == kcEnter || low == kcSpace;
}

}  // namespace

GridPick KeyPick(const Clock& clock, const Style& style, uint16_t column, uint16_t row,
                 const Grid& grid, uint16_t eraseRole) {
  // On the board the cursor is black over tinted cells; in the menus white over their black box.
  const int cursorRole = eraseRole == BoardEraseRole ? BoardCursorRole : CursorRole;
  OutlineCell(style, grid, column, row, cursorRole);
  SayCursor(grid, column, row);
  KeyCode pressed;
  do {
    pressed = WaitForKeyOrTimeUp(clock);
    OutlineCell(style, grid, column, row, eraseRole);
    const uint16_t fromColumn = column, fromRow = row;
    MoveCursor(grid, pressed, column, row);
    OutlineCell(style, grid, column, row, cursorRole);
    if (column != fromColumn || row != fromRow) SayCursor(grid, column, row);
  } while (!EndsPicking(pressed) && !clock.TimeUp);
  OutlineCell(style, grid, column, row, eraseRole);
  return {.column = column, .row = row, .key = pressed};
}
