// Every word a board holds: a walk over the cells, led by the index, that chains cells by
// applying the game's own picks and take-backs to a game on that board.
#include "game/board_words.h"

#include <algorithm>
#include <array>

namespace {

class BoardSearch {
 public:
  BoardSearch(const WordIndex& index, int16_t mode, const Board& board)
      : index_(index), game_(NewGame(mode, board)), mayChain_(ModeTable[mode].mayChain) {
    // The cells of each letter, so that a node's children lead straight to their cells.
    for (int16_t c = 1; c <= board.columns; ++c) {
      for (int16_t r = 1; r <= board.rows; ++r) ++first_[board.letters[c][r] + 1];
    }
    for (std::size_t b = 1; b < first_.size(); ++b) first_[b] += first_[b - 1];
    std::array<uint16_t, 257> next = first_;
    cells_.resize(first_.back());
    for (int16_t c = 1; c <= board.columns; ++c) {
      for (int16_t r = 1; r <= board.rows; ++r) cells_[next[board.letters[c][r]]++] = {c, r};
    }
  }

  std::vector<std::string> Run() {
    Extend(WordIndex::Root);
    // A word built on several paths is found once for each: one node, one word.
    std::sort(found_.begin(), found_.end(),
              [](const Found& a, const Found& b) { return a.node < b.node; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& a, const Found& b) { return a.node == b.node; }),
                 found_.end());
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
      if (a.length != b.length) return a.length > b.length;
      return a.letters < b.letters;
    });
    std::vector<std::string> words;
    words.reserve(found_.size());
    for (const Found& f : found_) words.emplace_back(f.letters.begin(), f.letters.begin() + f.length);
    return words;
  }

 private:
  // The word so far is the start of node; tries every letter that continues it on every cell
  // that carries the letter and that the mode lets join.
  // A word has room for one more letter here (ApplyPick refuses the eleventh).
  void Extend(WordIndex::Node node) {
    const uint8_t length = game_.letterCount;
    for (WordIndex::Node child = index_.FirstChild(node); child != WordIndex::NoNode;
         child = index_.NextSibling(child)) {
      const uint8_t letter = index_.Letter(child);
      const bool goesOn = index_.FirstChild(child) != WordIndex::NoNode && length + 1 < MaxLetters;
      for (uint16_t i = first_[letter]; i < first_[letter + 1]; ++i) {
        // The rule alone says whether the cell may join: a cell of the word never may. A pick
        // is made only where the walk goes on from the cell.
        if (!mayChain_(game_, cells_[i])) continue;
        word_[length] = letter;
        if (index_.EndsLine(child)) Record(child, length + 1);
        if (!goesOn) continue;
        ApplyPick(game_, cells_[i]);
        Extend(child);
        ApplyTakeBack(game_);
      }
    }
  }

  void Record(WordIndex::Node node, int length) {
    Found& found = found_.emplace_back();
    found.node = node;
    found.length = static_cast<uint8_t>(length);
    std::copy_n(word_.begin(), length, found.letters.begin());
  }

  struct Found {
    WordIndex::Node node;
    uint8_t length;
    std::array<uint8_t, MaxLetters> letters{};  // zeros after the word
  };

  const WordIndex& index_;
  GameState game_;
  std::array<uint16_t, 257> first_{};  // cells_[first_[b] .. first_[b + 1]) carry letter b
  std::vector<Cell> cells_;
  ChainingRule mayChain_;
  std::array<uint8_t, MaxLetters> word_{};
  std::vector<Found> found_;
};

}  // namespace

std::vector<std::string> WordsOnBoard(const WordIndex& index, int16_t mode, const Board& board) {
  if (index.NodeCount() == 0) return {};
  return BoardSearch(index, mode, board).Run();
}

std::vector<int> CountByLength(const std::vector<std::string>& words) {
  std::vector<int> counts(MaxLetters + 1, 0);
  for (const std::string& word : words) ++counts[word.size()];
  return counts;
}
