// Waiting on the board for a press, a slide of the held pointer, a key or a sign's end: the
// design's poll of the mouse driver and the time, with more that may end it.
#include "input/board_wait.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/additions.h"
#include "platform/bios.h"

namespace {

// The cell whose centre holds the point, if any.
std::optional<Cell> CentreCellAt(const Grid& grid, const CellCentre& centre, int x, int y) {
  const int across = x - grid.originX;
  const int down = y - grid.originY;
  if (across < 0 || down < 0) return std::nullopt;
  const int column = across / grid.cellWidth;
  const int row = down / grid.cellHeight;
  if (column > grid.lastColumn || row > grid.lastRow) return std::nullopt;
  const int inX = across % grid.cellWidth - centre.from;
  const int inY = down % grid.cellHeight - centre.from;
  if (inX < 0 || inY < 0 || inX >= centre.size || inY >= centre.size) return std::nullopt;
  return Cell{static_cast<int16_t>(column + 1), static_cast<int16_t>(row + 1)};
}

// The cells entered on the straight way from (fromX, fromY) to the pointer, pixel by pixel, so
// that motion that came in one lump still passes every cell on the way.
std::vector<Cell> CellsEntered(const MouseState& mouse, int fromX, int fromY, const Grid& grid,
                               const CellCentre& centre, Slide& slide) {
  std::vector<Cell> entered;
  const int dx = mouse.MouseX - fromX;
  const int dy = mouse.MouseY - fromY;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int step = 1; step <= steps; ++step) {
    const std::optional<Cell> cell =
        CentreCellAt(grid, centre, fromX + dx * step / steps, fromY + dy * step / steps);
    if (!cell || *cell == slide.cell) continue;
    slide.cell = *cell;
    slide.slid = true;
    entered.push_back(*cell);
  }
  return entered;
}

BoardInput Ended(BoardInput::Kind kind) {
  BoardInput input;
  input.kind = kind;
  return input;
}

BoardInput Pressed(const MouseState& mouse, const Grid& grid) {
  BoardInput input = Ended(BoardInput::Kind::Press);
  input.pick = PointerPick(mouse, grid);
  return input;
}

BoardInput Slid(std::vector<Cell> entered, bool lifted) {
  BoardInput input = Ended(BoardInput::Kind::Slide);
  input.entered = std::move(entered);
  input.lifted = lifted;
  return input;
}

}  // namespace

BoardInput WaitOnBoard(MouseState& mouse, const Clock& clock, const Grid& grid,
                       const CellCentre& centre, Slide& slide, const AlsoWaitFor& also) {
  // A key is looked for before each poll too: one that came with the last is read at once, where a
  // window's poll would wait for the next event.
  const auto keyWaits = [&also] { return also.keys && KeyWaitingBeside(); };
  DrawPointer(mouse);
  for (;;) {
    if (keyWaits()) {
      ErasePointer(mouse);
      return Ended(BoardInput::Kind::Key);
    }
    const MousePoll poll = PollMouse(mouse);
    if ((poll.pressed && !poll.Moved()) || clock.TimeUp) {
      ErasePointer(mouse);
      if (clock.TimeUp) return Ended(BoardInput::Kind::TimeUp);
      if (PointerOnGrid(mouse, grid)) return Pressed(mouse, grid);
      DrawPointer(mouse);  // a press beside the grid: the wait goes on
      continue;
    }
    // Any other change of the buttons is a press, so a held button is either still held or let go.
    const bool wasHeld = slide.held;
    const bool lifted = wasHeld && mouse.MouseButtons == 0;
    if (lifted) slide.held = false;
    if (poll.Moved()) {
      ErasePointer(mouse);
      const int fromX = mouse.MouseX;
      const int fromY = mouse.MouseY;
      MovePointer(mouse, poll.dx, poll.dy);
      if (poll.pressed) {
        if (PointerOnGrid(mouse, grid)) return Pressed(mouse, grid);
        DrawPointer(mouse);
        continue;
      }
      std::vector<Cell> entered;
      if (wasHeld) entered = CellsEntered(mouse, fromX, fromY, grid, centre, slide);
      if (!entered.empty() || (lifted && slide.slid)) {
        return Slid(std::move(entered), lifted);
      }
      DrawPointer(mouse);
    } else if (lifted && slide.slid) {
      ErasePointer(mouse);
      return Slid({}, true);
    }
    // The mouse's poll took in what the keyboard got too: a pass stays one poll.
    if (keyWaits()) {
      ErasePointer(mouse);
      return Ended(BoardInput::Kind::Key);
    }
    if (also.alarm && *also.alarm) {
      ErasePointer(mouse);
      return Ended(BoardInput::Kind::Timeout);
    }
  }
}

BoardInput WaitForKey(const Clock& clock, const PollFlag* alarm) {
  for (;;) {
    if (KeyPressed()) return Ended(BoardInput::Kind::Key);
    if (clock.TimeUp) return Ended(BoardInput::Kind::TimeUp);
    if (alarm && *alarm) return Ended(BoardInput::Kind::Timeout);
  }
}
