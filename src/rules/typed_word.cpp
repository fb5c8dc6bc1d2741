// A typed word's path: a walk over the cells that carry its letters, led by the game's own picks
// and take-backs, trying the cells chosen now first.
#include "rules/typed_word.h"

#include <bitset>
#include <string>
#include <unordered_set>

#include "rules/cp437.h"

namespace {

using CellSet = std::bitset<BoardRoom * BoardRoom>;

// A walk that has taken this many steps gives up: on a board of many alike letters a typed letter
// must not hold the game up while every way of placing them is tried.
constexpr int StepLimit = 200000;

class PathSearch {
 public:
  PathSearch(const GameState& game, std::string_view letters) : letters_(letters), game_(game) {
    for (int k = 1; k <= game.letterCount; ++k) chosen_.push_back(ChosenCell(game, k));
    while (ApplyTakeBack(game_)) {
    }
    const int columns = game_.board.columns;
    for (int16_t r = 1; r <= game_.board.rows; ++r) {
      for (int16_t c = 1; c <= columns; ++c) cells_.push_back({c, r});
    }
    for (char letter : letters_) {
      CellSet& carriers = carriers_.emplace_back();
      for (size_t k = 0; k < cells_.size(); ++k) carriers[k] = Carries(cells_[k], letter);
    }
    follows_.resize(cells_.size());
    for (size_t k = 0; k < cells_.size(); ++k) {
      ApplyPick(game_, cells_[k]);
      for (size_t next = 0; next < cells_.size(); ++next) {
        follows_[k][next] = IsAdmissible(game_, cells_[next]);
      }
      ApplyTakeBack(game_);
    }
  }

  std::optional<std::vector<Cell>> Run() {
    if (letters_.size() > MaxLetters || !Extend()) return std::nullopt;
    std::vector<Cell> path;
    for (size_t k : path_) path.push_back(cells_[k]);
    return path;
  }

 private:
  bool Carries(Cell cell, char letter) const {
    return SameLetter(game_.board.letters[cell.column][cell.row], static_cast<uint8_t>(letter));
  }

  size_t IndexOf(Cell cell) const {
    return static_cast<size_t>((cell.row - 1) * game_.board.columns + cell.column - 1);
  }

  CellSet FollowersOf(const CellSet& cells) const {
    CellSet followers;
    for (size_t k = 0; k < cells_.size(); ++k) {
      if (cells[k]) followers |= follows_[k];
    }
    return followers;
  }

  // Every mode's rule lets a cell join only where it may follow one of the word's cells alone, so
  // each letter still to come needs a free cell that carries it and follows a cell of the path or
  // one that an earlier letter still to come may take: where one has none, no path goes on.
  bool RestCanFollow() const {
    CellSet reach = path_.empty() ? ~CellSet() : FollowersOf(chosenNow_);
    for (size_t j = path_.size(); j < letters_.size(); ++j) {
      const CellSet candidates = carriers_[j] & ~chosenNow_ & reach;
      if (candidates.none()) return false;
      reach |= FollowersOf(candidates);
    }
    return true;
  }

  // Every mode's rule looks only at which cells are chosen and which was chosen last, so a start
  // that failed once on the same cells ending in the same cell fails again.
  bool FailedBefore() {
    std::string key(cells_.size() / 8 + 2, '\0');
    for (size_t k = 0; k < cells_.size(); ++k) {
      if (chosenNow_[k]) key[k / 8] = static_cast<char>(key[k / 8] | 1 << k % 8);
    }
    key.back() = static_cast<char>(path_.back());
    return !walked_.insert(key).second;
  }

  // The letters so far have their cells in path_ (chosen in game_); tries the next letter on the
  // cell chosen now at that place first, then on every other cell that carries it.
  bool Extend() {
    const size_t depth = path_.size();
    if (depth == letters_.size()) return true;
    if (++steps_ > StepLimit || (depth > 0 && FailedBefore()) || !RestCanFollow()) return false;
    const bool keeps = depth < chosen_.size() && carriers_[depth][IndexOf(chosen_[depth])];
    const size_t first = keeps ? IndexOf(chosen_[depth]) : cells_.size();
    if (keeps && TryCell(first)) return true;
    for (size_t k = 0; k < cells_.size(); ++k) {
      if (k != first && carriers_[depth][k] && TryCell(k)) return true;
    }
    return false;
  }

  bool TryCell(size_t k) {
    if (ApplyPick(game_, cells_[k]) != PickOutcome::Added) return false;
    path_.push_back(k);
    chosenNow_[k] = true;
    if (Extend()) return true;
    chosenNow_[k] = false;
    path_.pop_back();
    ApplyTakeBack(game_);
    return false;
  }

  std::string_view letters_;
  GameState game_;                 // the game with the path so far chosen instead of its cells
  std::vector<Cell> chosen_;       // the cells the game has chosen now
  std::vector<Cell> cells_;        // the board's cells, row by row
  std::vector<CellSet> carriers_;  // by letter: the cells that carry it
  std::vector<CellSet> follows_;   // by cell: the cells that may follow it alone
  std::vector<size_t> path_;       // cells_ indices
  CellSet chosenNow_;
  std::unordered_set<std::string> walked_;
  int steps_ = 0;
};

}  // namespace

std::optional<std::vector<Cell>> TypedPath(const GameState& game, std::string_view letters) {
  return PathSearch(game, letters).Run();
}

std::vector<Move> MovesToPath(const GameState& game, const std::vector<Cell>& path) {
  size_t shared = 0;
  while (shared < path.size() && shared < game.letterCount &&
         ChosenCell(game, static_cast<int>(shared + 1)) == path[shared]) {
    ++shared;
  }
  std::vector<Move> moves(game.letterCount - shared, Move{Move::Kind::TakeBack, {}});
  for (size_t k = shared; k < path.size(); ++k) moves.push_back({Move::Kind::Pick, path[k]});
  return moves;
}
