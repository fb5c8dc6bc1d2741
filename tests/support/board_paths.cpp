// Laying a word on a board by trying every cell for every letter.
#include "support/board_paths.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Finds by backtracking a path of cells that spells a word. PathFor starts Lay with an empty path;
// the path's length tells Lay which letter comes next. Lay tries the cells that hold it and that
// MayFollow allows, and takes a cell back when the rest of the word can't be laid from there.
bool Lay(int mode, const std::vector<std::string>& rows, std::string_view word,
         std::vector<BoardPlace>& path) {
  if (path.size() == word.size()) return true;
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    for (int c = 1; c <= static_cast<int>(rows[r - 1].size()); ++c) {
      if (rows[r - 1][c - 1] != word[path.size()] || !MayFollow(mode, path, {c, r})) continue;
      path.push_back({c, r});
      if (Lay(mode, rows, word, path)) return true;
      path.pop_back();
    }
  }
  return false;
}

}  // namespace

bool MayFollow(int mode, const std::vector<BoardPlace>& path, BoardPlace cell) {
  if (std::find(path.begin(), path.end(), cell) != path.end()) return false;
  if (path.empty() || mode == 0) return true;
  if (mode == 2) {
    return std::abs(path.back().column - cell.column) <= 1 &&
           std::abs(path.back().row - cell.row) <= 1;
  }
  // A distance of exactly 1 leaves diagonals out: (2, 2) and (3, 3) are 2 apart.
  return std::any_of(path.begin(), path.end(), [&](BoardPlace chosen) {
    return std::abs(chosen.column - cell.column) + std::abs(chosen.row - cell.row) == 1;
  });
}

std::optional<std::vector<BoardPlace>> PathFor(int mode, const std::vector<std::string>& rows,
                                               std::string_view word) {
  std::vector<BoardPlace> path;
  // Lay would succeed at once on an empty word, so it is refused here.
  if (word.empty() || !Lay(mode, rows, word, path)) return std::nullopt;
  return path;
}
