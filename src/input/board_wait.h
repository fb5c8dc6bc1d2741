// Waiting on the board for what may come beside a click: the held pointer sliding into cells, a
// typed key, the end of a sign's time. A press is seen exactly as MousePick sees it.
#pragma once
#include <cstdint>
#include <vector>

#include "input/keys.h"
#include "input/mouse.h"
#include "rules/rules.h"
#include "shared/clock.h"

// A button held down since a press on the board: the cell the pointer was last counted in, and
// whether it has slid into another cell since the press.
struct Slide {
  bool held = false;
  Cell cell;
  bool slid = false;
};

// The square of every cell that the held pointer must reach to enter the cell: from this offset
// of the cell, this many pixels wide and high.
struct CellCentre {
  uint16_t from = 0;
  uint16_t size = 0;
};

struct BoardInput {
  enum class Kind {
    Press,    // a press on a cell of the grid, as MousePick returns it
    Slide,    // the held pointer entered cells, or was let go after it had
    Key,      // a key waits to be read
    Timeout,  // the clock came down to the time asked for
    TimeUp,
  };
  Kind kind = Kind::TimeUp;
  GridPick pick;              // Press
  std::vector<Cell> entered;  // Slide: the cells whose centres the pointer entered, in order
  bool lifted = false;        // Slide: the buttons were let go
};

// What else ends the wait: a key that waits, the alarm raised.
struct AlsoWaitFor {
  bool keys = false;
  const PollFlag* alarm = nullptr;
};

// MousePick's wait on the grid, which with slide.held also follows the held pointer: every cell
// whose centre it passes on its way in a poll's motion is entered (the one it was in does not
// count again), and the buttons let go after a slide end it. The pointer is off the screen when
// it returns.
BoardInput WaitOnBoard(MouseState& mouse, const Clock& clock, const Grid& grid,
                       const CellCentre& centre, Slide& slide, const AlsoWaitFor& also);
// The keyboard's wait without the cursor: a key, the time up, or the alarm raised.
BoardInput WaitForKey(const Clock& clock, const PollFlag* alarm);
