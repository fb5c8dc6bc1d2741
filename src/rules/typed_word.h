// A word typed rather than picked: the cells that spell its letters under the mode's own rule, and
// the take-backs and picks that put them on the board.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "rules/moves.h"
#include "rules/rules.h"

// Cells of the game's board that spell letters (small and capital alike), each cell once, every
// one of them admitted by the mode's rule after the ones before it, at most MaxLetters: of all
// such paths, one that keeps the longest start of the cells chosen now, so that typing on moves
// as few letters as it can. Nothing when no path spells them.
std::optional<std::vector<Cell>> TypedPath(const GameState& game, std::string_view letters);

// The moves that make path the chosen cells: the letters after the start the two share taken
// back, last first, then the rest of path picked.
std::vector<Move> MovesToPath(const GameState& game, const std::vector<Cell>& path);
