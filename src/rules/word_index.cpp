// The tree of the word list's lines: read from the blocks once, sorted, laid out level by level.
#include "rules/word_index.h"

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

// A line is its start in the run and its length, packed as start << 8 | length.
uint32_t Start(uint32_t line) { return line >> 8; }
std::size_t Length(uint32_t line) { return line & 0xFF; }

// A line and its first eight bytes as a big-endian number, zeros after its end: the order of the
// keys is the order of the lines but for lines that share those eight bytes.
#pragma pack(push, 4)
struct KeyedLine {  // 12 bytes
  uint64_t key;
  uint32_t line;
};
#pragma pack(pop)

}  // namespace

// Reads the lines, sorts them (by their first two bytes, then by their first eight, then whole
// for the few that share them) and lays the tree out, each node's children side by side.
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
  // with the one before it. The lines are dealt out by their first two bytes, and each such group
  // is sorted on its own by its keys, and whole where keys tie: only one group's keys are held at
  // once.
  void SortLines(std::vector<uint32_t> lines) {
    const std::size_t count = lines.size();
    // ends[g]: first where group g begins, then, once the lines are dealt, where it ends.
    std::vector<uint32_t> ends(GroupCount, 0);
    for (uint32_t line : lines) ++ends[GroupOf(KeyOf(line))];
    uint32_t place = 0;
    for (uint32_t& n : ends) place += std::exchange(n, place);
    sorted_.resize(count);
    for (uint32_t line : lines) sorted_[ends[GroupOf(KeyOf(line))]++] = line;
    std::vector<uint32_t>().swap(lines);
    shared_.assign(count, 0);
    std::vector<KeyedLine> keyed, spare;
    uint64_t keyBefore = 0;
    for (std::size_t g = 0, begin = 0; g < GroupCount; begin = ends[g++]) {
      keyed.clear();
      for (std::size_t i = begin; i < ends[g]; ++i) {
        keyed.push_back({KeyOf(sorted_[i]), sorted_[i]});
      }
      SortByKey(keyed, spare);
      for (std::size_t i = 0; i < keyed.size(); ++i) sorted_[begin + i] = keyed[i].line;
      // Lines that share their first eight bytes (or hold zeros) are put in order whole.
      for (std::size_t i = 0; i < keyed.size();) {
        std::size_t end = i + 1;
        while (end < keyed.size() && keyed[end].key == keyed[i].key) ++end;
        if (end - i > 1) {
          std::sort(sorted_.begin() + begin + i, sorted_.begin() + begin + end,
                    [this](uint32_t a, uint32_t b) { return Less(a, b); });
        }
        i = end;
      }
      for (std::size_t i = begin; i < ends[g]; ++i) {
        const uint64_t key = keyed[i - begin].key;
        if (i > 0) shared_[i] = Shared(sorted_[i - 1], sorted_[i], keyBefore ^ key);
        keyBefore = key;
      }
    }
  }

  // Sorts the keys of one group, which share their top two bytes: a few by insertion, more by a
  // radix sort on each of the other six bytes that differs among them, from the last one up.
  static void SortByKey(std::vector<KeyedLine>& keyed, std::vector<KeyedLine>& spare) {
    const std::size_t count = keyed.size();
    const auto byKey = [](const KeyedLine& a, const KeyedLine& b) { return a.key < b.key; };
    if (std::is_sorted(keyed.begin(), keyed.end(), byKey)) return;  // as most lists come
    if (count <= FewKeys) {
      for (std::size_t i = 1; i < count; ++i) {
        const KeyedLine k = keyed[i];
        std::size_t j = i;
        for (; j > 0 && keyed[j - 1].key > k.key; --j) keyed[j] = keyed[j - 1];
        keyed[j] = k;
      }
      return;
    }
    constexpr int Bytes = 6;
    std::array<std::array<uint32_t, 256>, Bytes> counts{};
    for (const KeyedLine& k : keyed) {
      for (int d = 0; d < Bytes; ++d) ++counts[d][k.key >> (8 * d) & 0xFF];
    }
    spare.resize(count);
    for (int d = 0; d < Bytes; ++d) {
      if (counts[d][keyed.front().key >> (8 * d) & 0xFF] == count) continue;  // all alike
      uint32_t place = 0;
      for (uint32_t& n : counts[d]) place += std::exchange(n, place);
      for (const KeyedLine& k : keyed) spare[counts[d][k.key >> (8 * d) & 0xFF]++] = k;
      keyed.swap(spare);
    }
  }
  static constexpr std::size_t FewKeys = 32;

  // How many first bytes line b shares with line a, whose keys differ in these bits.
  uint8_t Shared(uint32_t a, uint32_t b, uint64_t differ) const {
    const std::size_t most = std::min(Length(a), Length(b));
    std::size_t n = differ != 0 ? static_cast<std::size_t>(std::countl_zero(differ)) / 8 : KeyBytes;
    if (n == KeyBytes) {  // the keys hold the first eight bytes only
      const uint8_t* x = &run_[Start(a)];
      const uint8_t* y = &run_[Start(b)];
      while (n < most && x[n] == y[n]) ++n;
    }
    return static_cast<uint8_t>(std::min(n, most));
  }

  static constexpr std::size_t GroupCount = std::size_t{1} << 16;
  static std::size_t GroupOf(uint64_t key) { return static_cast<std::size_t>(key >> 48); }

  // The starts of the sorted lines come out in byte order, each after its parent: a walk down the
  // lines that makes only the starts a line does not share with the one before. The nodes lie
  // level by level, the starts of each length in byte order, so that a node's children come out
  // one after another, and the short starts that every board's walk goes through lie together in
  // a few cache lines. The walk writes each node where it lies straight away: it counts the
  // starts of each length first.
  void LayOut() {
    const std::vector<uint8_t>& shared = shared_;
    // level[k]: where the starts of length k begin; the root alone has length 0.
    // A line makes one start of each length from one past what it shares to its own length.
    std::array<int64_t, LineRoom + 2> change{};
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
      ++change[shared[i] + 1];
      --change[Length(sorted_[i]) + 1];
    }
    std::array<uint32_t, LineRoom + 2> level{};
    level[1] = 1;
    int64_t starts = 0;  // of length k
    for (std::size_t k = 1; k + 1 < level.size(); ++k) {
      starts += change[k];
      level[k + 1] = level[k] + static_cast<uint32_t>(starts);
    }
    nodes_.assign(level.back(), 0);
    nodes_[0] = WordIndex::LastSiblingBit;
    std::array<uint32_t, LineRoom + 2> made = level;  // where the next start of each length goes
    std::array<uint32_t, LineRoom + 1> path{};  // path[k]: the start of length k of the last line
    std::array<bool, LineRoom + 1> hasChild{};  // whether path[k] has a child yet
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
      const uint32_t line = sorted_[i];
      const std::size_t length = Length(line);
      for (std::size_t k = shared[i] + 1; k <= length; ++k) {
        const uint32_t at = made[k]++;
        const uint32_t up = path[k - 1];
        if (!hasChild[k - 1]) {
          // The start before this one of the same length was the last child of its own parent.
          if (at > level[k]) nodes_[at - 1] |= WordIndex::LastSiblingBit;
          nodes_[up] |= at << WordIndex::FirstChildShift;
          hasChild[k - 1] = true;
        }
        nodes_[at] = run_[Start(line) + k - 1];
        path[k] = at;
        hasChild[k] = false;
      }
      nodes_[path[length]] |= WordIndex::EndsLineBit;  // also the root, for an empty line
    }
    for (std::size_t k = 1; k + 1 < level.size(); ++k) {
      if (level[k + 1] > level[k]) nodes_[level[k + 1] - 1] |= WordIndex::LastSiblingBit;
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
