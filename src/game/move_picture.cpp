// The parts of the screen a move draws on, checksummed together.
#include "game/move_picture.h"

#include <vector>

#include "game/board.h"
#include "game/scoring.h"
#include "game/word_stack.h"
#include "platform/additions.h"

uint64_t MovePictureChecksum(const Board& board) {
  std::vector<ScreenArea> areas = {StackPanelArea(), MessageArea(), ScoreArea()};
  for (int16_t c = 1; c <= board.columns; ++c) {
    for (int16_t r = 1; r <= board.rows; ++r) areas.push_back(TileArea({c, r}));
  }
  return ScreenChecksum(areas);
}
