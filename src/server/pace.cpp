// The pace of a game: the fastest run of moves in a row, in ticks.
#include "server/pace.h"

// Slides a window of ten moves over a game to find its fastest stretch, judges that against a
// minimum, and words the refusal to rank it.
Pace PaceOf(const std::vector<RecordedMove>& moves, int minTicksPerMove) {
  Pace pace;
  for (std::size_t last = PaceWindowMoves - 1; last < moves.size(); ++last) {
    const int32_t span = moves[last].tick - moves[last - (PaceWindowMoves - 1)].tick;
    if (pace.fastestWindowTicks < 0 || span < pace.fastestWindowTicks)
      pace.fastestWindowTicks = span;
  }
  // At 2 ticks a move the bound is 2 * 9 = 18: 17 ticks is too fast, 18 is not.
  pace.tooFast = pace.fastestWindowTicks >= 0 &&
                 pace.fastestWindowTicks < minTicksPerMove * (PaceWindowMoves - 1);
  return pace;
}

std::string PaceNote(const Pace& pace, int minTicksPerMove) {
  return std::to_string(PaceWindowMoves) + " moves in a row took " +
         std::to_string(pace.fastestWindowTicks) + " ticks; the server ranks games of at least " +
         std::to_string(minTicksPerMove) +
         " ticks a move: the game is kept but not ranked";
}
