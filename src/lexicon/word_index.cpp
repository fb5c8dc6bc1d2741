// The tree of the word list's lines: read from the blocks once, sorted, laid out level by level.
#include "lexicon/word_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

constexpr uint8_t CarriageReturn = 0x0D;
constexpr std::size_t LineRoom = 255;  // a line is compared by its first 255 bytes
// A node's first child and a line's start are kept in 22 and 24 bits: lists up to 4 MiB.
constexpr std::size_t MaxListBytes = (std::size_t{1} << 22) - 2;
constexpr std::size_t KeyBytes = 8;
constexpr int DigitBits = 11;  // the radix sort's digit: six passes over a 64-bit key
constexpr int DigitCount = (64 + DigitBits - 1) / DigitBits;

// A line is its start in the run and its length, packed as start << 8 | length.
uint32_t Start(uint32_t line) { return line >> 8; }
std::size_t Length(uint32_t line) { return line & 0xFF; }

// A line and its first eight bytes as a big-endian number, zeros after its end: the order of the
// keys is the order of the lines but for lines that share those eight bytes.
#pragma pack(push, 4)
struct KeyedLine {  // 12 bytes: the sort deals out two arrays of them
  uint64_t key;
  uint32_t line;
};
#pragma pack(pop)

}  // namespace

// Reads the lines, sorts them (a radix sort on their first eight bytes, then whole for the few
// that share them) and lays the tree out, each node's children side by side.
class WordIndexBuilder {
 public:
  WordIndexBuilder(std::vector<uint32_t>& nodes, std::span<const std::string_view> blocks)
      : nodes_(nodes) {
    std::size_t total = 0;
    for (std::string_view block : blocks) total += block.size();
    if (total > MaxListBytes) throw std::length_error("word list too long for its index");
    run_.reserve(total + KeyBytes);
    for (std::string_view block : blocks) run_.insert(run_.end(), block.begin(), block.end());
    run_.push_back(CarriageReturn);  // ends the last line's search when the data has no CR there
    run_.resize(total + KeyBytes);   // a key may be read past the end
    total_ = total;
  }

  void Build(uint32_t alphabetEnd) {
    SortLines(ReadLines(uint64_t{alphabetEnd} + 2));
    LayOut();
  }

 private:
  std::vector<uint32_t> ReadLines(uint64_t at) const {
    std::vector<uint32_t> lines;
    lines.reserve(total_ / 8 + 1);
    while (at < total_) {
      uint64_t end = at;
      while (run_[end] != CarriageReturn) ++end;
      const uint64_t length = std::min<uint64_t>(end - at, LineRoom);
      lines.push_back(static_cast<uint32_t>(at << 8 | length));
      at = end + 2;  // the byte after the CR is skipped, whatever it is
    }
    return lines;
  }

  uint64_t KeyOf(uint32_t line) const {
    uint64_t key = 0;
    std::memcpy(&key, &run_[Start(line)], KeyBytes);
    if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
    const std::size_t length = Length(line);
    if (length < KeyBytes) key &= length == 0 ? 0 : ~uint64_t{0} << (64 - 8 * length);
    return key;
  }

  bool Less(uint32_t a, uint32_t b) const {
    const std::size_t la = Length(a), lb = Length(b);
    const int order = std::memcmp(&run_[Start(a)], &run_[Start(b)], std::min(la, lb));
    return order < 0 || (order == 0 && la < lb);
  }

  // Leaves the lines in byte order in sorted_, and in shared_ how many first bytes each shares
  // with the one before it.
  void SortLines(std::vector<uint32_t> lines) {
    const std::size_t count = lines.size();
    std::vector<KeyedLine> keyed(count);
    std::vector<std::array<uint32_t, 1u << DigitBits>> counts(DigitCount);
    for (std::size_t i = 0; i < count; ++i) {
      keyed[i] = {KeyOf(lines[i]), lines[i]};
      for (int d = 0; d < DigitCount; ++d) ++counts[d][Digit(keyed[i].key, d)];
    }
    lines = {};
    std::vector<KeyedLine> spare(count);
    for (int d = 0; d < DigitCount; ++d) {
      uint32_t place = 0;
      bool allAlike = false;
      for (uint32_t& n : counts[d]) {
        allAlike = allAlike || n == count;
        place += std::exchange(n, place);
      }
      if (allAlike) continue;  // this digit is the same in every key
      for (const KeyedLine& k : keyed) spare[counts[d][Digit(k.key, d)]++] = k;
      keyed.swap(spare);
    }
    spare = {};
    sorted_.resize(count);
    for (std::size_t i = 0; i < count; ++i) sorted_[i] = keyed[i].line;
    // Lines that share their first eight bytes (or hold zeros) are put in order whole.
    for (std::size_t i = 0; i < keyed.size();) {
      std::size_t end = i + 1;
      while (end < keyed.size() && keyed[end].key == keyed[i].key) ++end;
      if (end - i > 1) {
        std::sort(sorted_.begin() + i, sorted_.begin() + end,
                  [this](uint32_t a, uint32_t b) { return Less(a, b); });
      }
      i = end;
    }
    shared_.assign(count, 0);
    for (std::size_t i = 1; i < count; ++i) {
      const std::size_t most = std::min(Length(sorted_[i - 1]), Length(sorted_[i]));
      const uint64_t differ = keyed[i - 1].key ^ keyed[i].key;
      std::size_t n =
          differ != 0 ? static_cast<std::size_t>(std::countl_zero(differ)) / 8 : KeyBytes;
      if (n == KeyBytes) {  // the keys hold the first eight bytes only
        const uint8_t* a = &run_[Start(sorted_[i - 1])];
        const uint8_t* b = &run_[Start(sorted_[i])];
        while (n < most && a[n] == b[n]) ++n;
      }
      shared_[i] = static_cast<uint8_t>(std::min(n, most));
    }
  }

  static uint32_t Digit(uint64_t key, int d) {
    return static_cast<uint32_t>(key >> (DigitBits * d)) & ((1u << DigitBits) - 1);
  }

  // The starts of the sorted lines come out in byte order, each after its parent: a walk down the
  // lines that makes only the starts a line does not share with the one before. In that same
  // order each start then gets the block for its children, next to the blocks made just before:
  // a walk down from a start stays among nearby blocks, which the solver's search feels.
  void LayOut() {
    const std::vector<uint8_t>& shared = shared_;
    std::size_t count = 1;
    for (std::size_t i = 0; i < sorted_.size(); ++i) count += Length(sorted_[i]) - shared[i];
    // parent[p], once p is placed, holds where p's children go instead.
    std::vector<uint32_t> parent(count, 0);
    std::vector<uint16_t> letter(count, 0);     // the letter, and 256 when a line ends there
    std::vector<uint16_t> children(count, 0);   // how many children it has
    std::vector<uint8_t> rank(count, 0);        // its place among its parent's children
    std::array<uint32_t, LineRoom + 1> path{};  // path[k]: the start of length k of the last line
    uint32_t made = 1;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
      const uint32_t line = sorted_[i];
      const std::size_t length = Length(line);
      for (std::size_t k = shared[i] + 1; k <= length; ++k, ++made) {
        parent[made] = path[k - 1];
        letter[made] = run_[Start(line) + k - 1];
        rank[made] = static_cast<uint8_t>(children[path[k - 1]]++);
        path[k] = made;
      }
      letter[path[length]] |= 256;  // also the root, for an empty line
    }
    nodes_.assign(count, 0);
    std::vector<uint32_t>& block = parent;
    uint32_t next = 1;
    for (uint32_t p = 0; p < count; ++p) {
      const uint32_t up = parent[p];
      const uint32_t at = p == 0 ? 0 : block[up] + rank[p];
      const bool last = p == 0 || rank[p] + 1 == children[up];
      block[p] = next;  // up < p: its own entry is a block already
      next += children[p];
      nodes_[at] = (letter[p] & WordIndex::LetterBits) |
                   (letter[p] & 256 ? WordIndex::EndsLineBit : 0) |
                   (last ? WordIndex::LastSiblingBit : 0) |
                   (children[p] != 0 ? block[p] << WordIndex::FirstChildShift : 0);
    }
  }

  std::vector<uint32_t>& nodes_;
  std::vector<uint8_t> run_;  // the blocks as one run, a CR after it, room for a key's read
  std::size_t total_ = 0;
  std::vector<uint32_t> sorted_;  // the lines in byte order
  std::vector<uint8_t> shared_;   // and the first bytes each shares with the one before
};

void WordIndex::Build(std::span<const std::string_view> blocks, uint32_t alphabetEnd) {
  WordIndexBuilder(nodes_, blocks).Build(alphabetEnd);
}

void WordIndex::Clear() { std::vector<uint32_t>().swap(nodes_); }

bool WordIndex::Holds(std::string_view word) const {
  if (nodes_.empty()) return false;
  Node node = Root;
  for (char letter : word) {
    node = Child(node, static_cast<uint8_t>(letter));
    if (node == NoNode) return false;
  }
  return EndsLine(node);
}

WordIndex::Node WordIndex::Child(Node node, uint8_t letter) const {
  uint32_t at = nodes_[node] >> FirstChildShift;
  if (at == 0) return NoNode;
  for (;; ++at) {
    const uint32_t bits = nodes_[at];
    const uint32_t own = bits & LetterBits;
    if (own == letter) return at;
    if (own > letter || (bits & LastSiblingBit) != 0) return NoNode;
  }
}
