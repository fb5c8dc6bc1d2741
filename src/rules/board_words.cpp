// Every word a board holds: a walk over the cells, led by the index, that chains cells by
// applying the game's own picks and take-backs to a game on that board.
#include "rules/board_words.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// A set of board cells, cell k = (column - 1) * rows + row - 1, in words of 64 cells: one word
// for the boards of every mode, two for the largest board the store holds (100 cells).
template <int Words>
struct CellSet {
  std::array<uint64_t, Words> bits{};

  void Add(int k) { bits[k >> 6] |= uint64_t{1} << (k & 63); }
  bool Any() const {
    uint64_t any = 0;
    for (int w = 0; w < Words; ++w) any |= bits[w];
    return any != 0;
  }
  bool Has(int k) const { return (bits[k >> 6] >> (k & 63) & 1) != 0; }
  CellSet operator&(const CellSet& other) const {
    CellSet both;
    for (int w = 0; w < Words; ++w) both.bits[w] = bits[w] & other.bits[w];
    return both;
  }
  CellSet operator|(const CellSet& other) const {
    CellSet either;
    for (int w = 0; w < Words; ++w) either.bits[w] = bits[w] | other.bits[w];
    return either;
  }
  CellSet operator~() const {
    CellSet others;
    for (int w = 0; w < Words; ++w) others.bits[w] = ~bits[w];
    return others;
  }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int w = 0; w < Words; ++w) {
      for (uint64_t rest = bits[w]; rest != 0; rest &= rest - 1) {
        visit(64 * w + std::countr_zero(rest));
      }
    }
  }
};

// What the walk reads off a mode's rule for a shape of board, asked once: the cells that may
// follow each cell as a word of one letter, and the cells that each cell still lets join once it is
// no longer the last: those that may follow it and a cell after it without following that cell
// alone. Every mode's rule lets a cell join only if it may follow the word's last cell alone or
// one of the word's earlier cells still lets it join, and answers alike on boards of other letters
// (tests hold the rules to both), so the walk asks the rule only about such cells.
template <int Words>
struct Reach {
  using Cells = CellSet<Words>;
  ChainingRule rule = nullptr;
  int16_t columns = 0;
  int16_t rows = 0;
  std::vector<Cell> cells;  // by cell number
  std::vector<Cells> afterAlone;
  std::vector<Cells> stillNear;
};

template <int Words>
const Reach<Words>& ReachFor(int16_t mode, const Board& board) {
  // Stays at namespace scope: what a mode's rule lets join on a shape of board is worked out once
  // per thread and kept, since every board of a mode has the same shape; nothing of a game is in it.
  thread_local std::array<Reach<Words>, ModeCount> known;
  Reach<Words>& reach = known[mode];
  const ChainingRule rule = ModeTable[mode].mayChain;
  if (reach.rule == rule && reach.columns == board.columns && reach.rows == board.rows) {
    return reach;
  }
  reach = {rule, board.columns, board.rows, {}, {}, {}};
  for (int16_t c = 1; c <= board.columns; ++c) {
    for (int16_t r = 1; r <= board.rows; ++r) reach.cells.push_back({c, r});
  }
  const std::size_t count = reach.cells.size();
  reach.afterAlone.resize(count);
  reach.stillNear.resize(count);
  GameState game = NewGame(mode, board);
  const auto admissible = [&](CellSet<Words>& into, const CellSet<Words>& leaveOut) {
    for (std::size_t j = 0; j < count; ++j) {
      if (!leaveOut.Has(static_cast<int>(j)) && rule(game, reach.cells[j])) {
        into.Add(static_cast<int>(j));
      }
    }
  };
  for (std::size_t k = 0; k < count; ++k) {
    ApplyPick(game, reach.cells[k]);
    admissible(reach.afterAlone[k], {});
    ApplyTakeBack(game);
  }
  for (std::size_t k = 0; k < count; ++k) {
    ApplyPick(game, reach.cells[k]);
    reach.afterAlone[k].ForEach([&](int next) {
      if (ApplyPick(game, reach.cells[next]) != PickOutcome::Added) return;
      admissible(reach.stillNear[k], reach.afterAlone[next]);
      ApplyTakeBack(game);
    });
    ApplyTakeBack(game);
  }
  return reach;
}

// The nodes of the words found, a bit each: kept from board to board, cleared after each.
std::vector<uint64_t>& SeenNodes() {
  // Stays at namespace scope: a scratch bit per node of the index, all clear between boards, kept
  // per thread so that a board's search does not clear a whole index's worth of bits.
  thread_local std::vector<uint64_t> seen;
  return seen;
}

template <int Words>
class BoardSearch {
  using CellSet = ::CellSet<Words>;

 public:
  BoardSearch(const WordIndex& index, int16_t mode, const Board& board)
      : index_(index),
        game_(NewGame(mode, board)),
        mayChain_(ModeTable[mode].mayChain),
        reach_(ReachFor<Words>(mode, board)) {
    for (std::size_t k = 0; k < reach_.cells.size(); ++k) {
      const Cell cell = reach_.cells[k];
      letterCells_[board.letters[cell.column][cell.row]].Add(static_cast<int>(k));
      everyCell_.Add(static_cast<int>(k));
    }
    found_.reserve(512);
  }

  std::vector<std::string> Run() {
    if (seen_.size() < index_.NodeCount() / 64 + 1) seen_.assign(index_.NodeCount() / 64 + 1, 0);
    Extend(WordIndex::Root, everyCell_, {});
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
    if (reach_.cells.size() > MemoCells || ++steps_ < MemoAfter) return false;
    if (walked_.empty()) walked_.assign(std::size_t{1} << MemoBits, 0);
    const uint64_t key = node | chosen_.bits[0] << 22 | uint64_t(last_) << 57;
    uint64_t& slot = walked_[(key * 0x9E3779B97F4A7C15u) >> (64 - MemoBits)];
    if (slot == key) return true;
    slot = key;
    return false;
  }

  // The word so far is the start of node and has room for one more letter (ApplyPick refuses
  // the eleventh); near holds the cells that may follow its last cell alone or that its earlier
  // cells still let join, and earlier those that its earlier cells do. Tries every letter that
  // continues the word on every cell that carries it and that the mode's rule lets join; a cell
  // from which no letter could go on is picked only to end a line there, and then the rule alone
  // is asked, and not at all where no line ends.
  void Extend(WordIndex::Node node, const CellSet& near, const CellSet& earlier) {
    const uint8_t length = game_.letterCount;
    if (length > 0 && Walked(node)) return;
    const CellSet free = near & ~chosen_;  // a cell of the word never may join
    const CellSet nowEarlier = length == 0 ? earlier : earlier | reach_.stillNear[last_];
    for (WordIndex::Node child = index_.FirstChild(node); child != WordIndex::NoNode;
         child = index_.NextSibling(child)) {
      const uint8_t letter = index_.Letter(child);
      const bool mayGoOn = length + 1 < MaxLetters;
      const bool endsLine = index_.EndsLine(child);
      (letterCells_[letter] & free).ForEach([&](int k) {
        CellSet chosen = chosen_;
        chosen.Add(k);
        const CellSet next = (reach_.afterAlone[k] | nowEarlier) & ~chosen;
        const bool goesOn = mayGoOn && Continues(child, next);
        if (!goesOn && !endsLine) return;
        // Where the walk goes on from the cell, the pick itself asks the rule; where it ends
        // there, the rule alone is asked.
        if (goesOn ? ApplyPick(game_, reach_.cells[k]) != PickOutcome::Added
                   : !mayChain_(game_, reach_.cells[k])) {
          return;
        }
        word_[length] = letter;
        if (endsLine) Record(child, length + 1);
        if (!goesOn) return;
        const CellSet before = chosen_;
        const int beforeLast = last_;
        chosen_ = chosen;
        last_ = k;
        Extend(child, next, nowEarlier);
        chosen_ = before;
        last_ = beforeLast;
        ApplyTakeBack(game_);
      });
    }
  }

  // Whether some letter after the start of node lies on one of the cells.
  bool Continues(WordIndex::Node node, const CellSet& cells) const {
    for (WordIndex::Node child = index_.FirstChild(node); child != WordIndex::NoNode;
         child = index_.NextSibling(child)) {
      if ((letterCells_[index_.Letter(child)] & cells).Any()) return true;
    }
    return false;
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
  const Reach<Words>& reach_;
  std::array<CellSet, 256> letterCells_;  // the cells of each letter
  CellSet everyCell_;
  std::array<uint8_t, MaxLetters> word_{};
  std::vector<Found> found_;
  std::vector<uint64_t>& seen_ = SeenNodes();
  // The walks remembered: node (22 bits), the chosen cells (35) and the last one (6) as one key.
  static constexpr std::size_t MemoCells = 35;
  static constexpr int MemoBits = 13;
  static constexpr uint32_t MemoAfter = 20000;
  uint32_t steps_ = 0;
  CellSet chosen_;  // the cells of the word
  int last_ = 0;
  std::vector<uint64_t> walked_;
};

}  // namespace

std::vector<std::string> WordsOnBoard(const WordIndex& index, int16_t mode, const Board& board) {
  if (index.NodeCount() == 0) return {};
  if (board.columns * board.rows <= 64) return BoardSearch<1>(index, mode, board).Run();
  return BoardSearch<2>(index, mode, board).Run();
}

std::vector<int> CountByLength(const std::vector<std::string>& words) {
  std::vector<int> counts(MaxLetters + 1, 0);
  for (const std::string& word : words) ++counts[word.size()];
  return counts;
}
