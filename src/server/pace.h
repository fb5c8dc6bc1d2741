// How fast a recorded game's moves came, against what a person can do: games that are faster are
// kept but not ranked.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/game_record.h"

// The pace is judged over every run of this many moves in a row; a game with fewer is not judged.
constexpr int PaceWindowMoves = 10;
// The fewest ticks (one tick is about 55 ms) a move takes on average over such a run by default:
// two ticks, about 110 ms a pick, is faster than the quickest hand keeps up for ten moves.
constexpr int DefaultMinTicksPerMove = 2;

struct Pace {
  // The fewest ticks any PaceWindowMoves moves in a row took, from the first move's tick to the
  // last's; -1 when the game has fewer moves.
  int32_t fastestWindowTicks = -1;
  bool tooFast = false;
};

// tooFast when some window of moves took fewer than minTicksPerMove ticks for each of its steps
// (PaceWindowMoves - 1 of them); minTicksPerMove 0 judges no game too fast.
Pace PaceOf(const std::vector<RecordedMove>& moves, int minTicksPerMove);
// What the answer says of a game that was too fast.
std::string PaceNote(const Pace& pace, int minTicksPerMove);
