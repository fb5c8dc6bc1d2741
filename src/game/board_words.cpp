// Every word a board holds: a walk over the cells, led by the index, that chains cells by
// applying the game's own picks and take-backs to a game on that board.
#include "game/board_words.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// A set of board cells, cell k = (column - 1) * rows + row - 1; a board has at most 100.
struct CellSet {
  std::array<uint64_t, 2> bits{};

  void Add(int k) { bits[k >> 6] |= uint64_t{1} << (k & 63); }
  CellSet operator&(const CellSet& other) const {
    return {{bits[0] & other.bits[0], bits[1] & other.bits[1]}};
  }
  CellSet operator|(const CellSet& other) const {
    return {{bits[0] | other.bits[0], bits[1] | other.bits[1]}};
  }
  CellSet operator~() const { return {{~bits[0], ~bits[1]}}; }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int w = 0; w < 2; ++w) {
      for (uint64_t rest = bits[w]; rest != 0; rest &= rest - 1) {
        visit(64 * w + std::countr_zero(rest));
      }
    }
  }
};

class BoardSearch {
 public:
  BoardSearch(const WordIndex& index, int16_t mode, const Board& board)
      : index_(index), game_(NewGame(mode, board)), mayChain_(ModeTable[mode].mayChain) {
    for (int16_t c = 1; c <= board.columns; ++c) {
      for (int16_t r = 1; r <= board.rows; ++r) {
        const int k = static_cast<int>(cells_.size());
        cells_.push_back({c, r});
        letterCells_[board.letters[c][r]].Add(k);
        everyCell_.Add(k);
      }
    }
    // What the rule lets follow each cell as a word of one letter. Every mode's rule lets a cell
    // join a longer word only if it may follow one of the word's cells alone (a test holds the
    // rules to it), so that the walk asks the rule only about cells that may follow some cell
    // of the word.
    reach_.resize(cells_.size());
    for (std::size_t k = 0; k < cells_.size(); ++k) {
      ApplyPick(game_, cells_[k]);
      for (std::size_t j = 0; j < cells_.size(); ++j) {
        if (mayChain_(game_, cells_[j])) reach_[k].Add(static_cast<int>(j));
      }
      ApplyTakeBack(game_);
    }
  }

  std::vector<std::string> Run() {
    if (seen_.size() < index_.NodeCount() / 64 + 1) seen_.assign(index_.NodeCount() / 64 + 1, 0);
    Extend(WordIndex::Root, everyCell_);
    for (const Found& f : found_) seen_[f.node >> 6] = 0;  // all clear for the next board
    std::sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) {
      if (a.length != b.length) return a.length > b.length;
      return a.head != b.head ? a.head < b.head : a.tail < b.tail;
    });
    std::vector<std::string> words;
    words.reserve(found_.size());
    for (const Found& f : found_) {
      std::string& word = words.emplace_back(f.length, '\0');
      for (int k = 0; k < f.length; ++k) word[k] = static_cast<char>(LetterOf(f, k));
    }
    return words;
  }

 private:
  // Every mode's rule looks only at which cells are chosen and which was chosen last (a test
  // holds the rules to that too): the same start on the same cells with the same last cell leads
  // on to the same words. On a board of many alike letters such a start comes round again and
  // again (twelve A's hold the word of ten A's on 239 million paths); a table remembers the recent
  // ones, set up once a walk has taken that many steps, which most boards never do.
  bool Walked(WordIndex::Node node) {
    if (cells_.size() > MemoCells || ++steps_ < MemoAfter) return false;
    if (walked_.empty()) walked_.assign(std::size_t{1} << MemoBits, 0);
    const uint64_t key = node | chosen_.bits[0] << 22 | uint64_t(last_) << 57;
    uint64_t& slot = walked_[(key * 0x9E3779B97F4A7C15u) >> (64 - MemoBits)];
    if (slot == key) return true;
    slot = key;
    return false;
  }

  // The word so far is the start of node and has room for one more letter (ApplyPick refuses
  // the eleventh); near holds the cells that may follow some cell of it. Tries every letter that
  // continues the word on every cell that carries it and that the mode's rule lets join.
  void Extend(WordIndex::Node node, const CellSet& near) {
    const uint8_t length = game_.letterCount;
    if (length > 0 && Walked(node)) return;
    const CellSet free = near & ~chosen_;  // a cell of the word never may join
    for (WordIndex::Node child = index_.FirstChild(node); child != WordIndex::NoNode;
         child = index_.NextSibling(child)) {
      const uint8_t letter = index_.Letter(child);
      const bool goesOn = index_.FirstChild(child) != WordIndex::NoNode && length + 1 < MaxLetters;
      (letterCells_[letter] & free).ForEach([&](int k) {
        // Where the walk goes on from the cell, the pick itself asks the rule; where it ends
        // there, the rule alone is asked.
        if (goesOn ? ApplyPick(game_, cells_[k]) != PickOutcome::Added
                   : !mayChain_(game_, cells_[k])) {
          return;
        }
        word_[length] = letter;
        if (index_.EndsLine(child)) Record(child, length + 1);
        if (!goesOn) return;
        const CellSet before = chosen_;
        chosen_.Add(k);
        last_ = k;
        Extend(child, length == 0 ? reach_[k] : near | reach_[k]);
        chosen_ = before;
        ApplyTakeBack(game_);
      });
    }
  }

  // A found word: its letters as one number, the first eight in head from its top byte down and
  // the last two in tail, so that comparing numbers is comparing letters.
  struct Found {
    uint64_t head = 0;
    uint16_t tail = 0;
    uint8_t length = 0;
    WordIndex::Node node = 0;
  };
  static_assert(MaxLetters <= 10);

  // A word built on several paths is kept once: its node is marked.
  void Record(WordIndex::Node node, int length) {
    uint64_t& mark = seen_[node >> 6];
    const uint64_t bit = uint64_t{1} << (node & 63);
    if ((mark & bit) != 0) return;
    mark |= bit;
    Found found;
    found.node = node;
    found.length = static_cast<uint8_t>(length);
    for (int k = 0; k < length; ++k) {
      if (k < 8) {
        found.head |= uint64_t{word_[k]} << (56 - 8 * k);
      } else {
        found.tail = static_cast<uint16_t>(found.tail | word_[k] << (8 * (9 - k)));
      }
    }
    found_.push_back(found);
  }

  static uint8_t LetterOf(const Found& found, int k) {
    return static_cast<uint8_t>(k < 8 ? found.head >> (56 - 8 * k) : found.tail >> (8 * (9 - k)));
  }

  const WordIndex& index_;
  GameState game_;
  ChainingRule mayChain_;
  std::vector<Cell> cells_;               // by cell number
  std::array<CellSet, 256> letterCells_;  // the cells of each letter
  CellSet everyCell_;
  std::vector<CellSet> reach_;  // by cell number: the cells that may follow it alone
  std::array<uint8_t, MaxLetters> word_{};
  std::vector<Found> found_;
  // The nodes of the words found, a bit each: kept from board to board, cleared after each.
  static thread_local std::vector<uint64_t> seen_;
  // The walks remembered: node (22 bits), the chosen cells (35) and the last one (6) as one key.
  static constexpr std::size_t MemoCells = 35;
  static constexpr int MemoBits = 13;
  static constexpr uint32_t MemoAfter = 20000;
  uint32_t steps_ = 0;
  CellSet chosen_;  // the cells of the word
  int last_ = 0;
  std::vector<uint64_t> walked_;
};

thread_local std::vector<uint64_t> BoardSearch::seen_;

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
