// The loaded word list's lines as a tree of letters: whole-word lookups, a walk letter by letter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One node for every distinct start of a line, the empty start being the root. The children of a
// node lie side by side in byte order, so that finding a letter is a short walk over one cache line
// or two. A node is one 32-bit word; the index of the largest list (30 blocks) takes at most 1.5
// million of them, and real lists a quarter of that.
class WordIndex {
 public:
  using Node = uint32_t;
  static constexpr Node Root = 0;
  static constexpr Node NoNode = UINT32_MAX;

  // Reads the list as the lookup defines it: it starts two bytes after the CR at position
  // alphabetEnd of the blocks taken as one run; a line runs to the next CR or to the end of the
  // data and keeps its first 255 bytes; the byte after each CR is skipped, whatever it is.
  void Build(std::span<const std::string_view> blocks, uint32_t alphabetEnd);
  void Clear();

  // True when a line of the list equals word, byte for byte.
  bool Holds(std::string_view word) const;
  // The node of the start one letter longer, or NoNode when no line starts so.
  Node Child(Node node, uint8_t letter) const;
  // True when a line of the list ends at this start.
  bool EndsLine(Node node) const { return (nodes_[node] & EndsLineBit) != 0; }
  // The children of a node in byte order: the first, then each one's next; NoNode after the last.
  Node FirstChild(Node node) const {
    const uint32_t first = nodes_[node] >> FirstChildShift;
    return first == 0 ? NoNode : first;
  }
  Node NextSibling(Node node) const {
    return (nodes_[node] & LastSiblingBit) != 0 ? NoNode : node + 1;
  }
  // The last letter of the node's start.
  uint8_t Letter(Node node) const { return static_cast<uint8_t>(nodes_[node] & LetterBits); }

  std::size_t NodeCount() const { return nodes_.size(); }
  std::size_t HeldBytes() const { return nodes_.capacity() * sizeof(uint32_t); }

 private:
  // A node's bits: its letter, whether a line ends there, whether it is the last of its
  // siblings, and where its first child lies (0: it has none; the root is no one's child).
  static constexpr uint32_t LetterBits = 0xFF;
  static constexpr uint32_t EndsLineBit = 1u << 8;
  static constexpr uint32_t LastSiblingBit = 1u << 9;
  static constexpr int FirstChildShift = 10;

  friend class WordIndexBuilder;
  std::vector<uint32_t> nodes_;
};
