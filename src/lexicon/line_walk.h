// The walk of the fast word lookup, shared by the plain and the wide (AVX2) chunk masks.
//
// The bytes go by in chunks of 64. Each chunk gives bit masks of its CRs and of the bytes equal to
// the word's first letter, and from the CRs a mask of those that end a line (a CR right after a
// line-ending CR is the skipped byte, not an end). A line of the word's length w ends at a
// line-ending CR whose previous line end lies w + 2 bytes before it; shifting the masks finds the
// lines of that length that start with the right letter, and only they are compared. Each file
// that includes this gets its own copy (internal linkage), built for its own instruction set.
#pragma once
#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "lexicon/line_scan.h"

namespace {

constexpr uint8_t WalkCarriageReturn = 0x0D;
constexpr uint32_t ChunkSize = 64;

// The line-ending CRs among the CRs of a chunk that has two CRs in a row somewhere.
// previousEnds: the byte before the chunk is a line-ending CR.
uint64_t LineEndsOfCrowdedChunk(uint64_t crs, bool previousEnds) {
  uint64_t ends = 0;
  for (uint64_t rest = crs; rest != 0; rest &= rest - 1) {
    const int i = std::countr_zero(rest);
    const bool afterEnd = i == 0 ? previousEnds : ((ends >> (i - 1)) & 1) != 0;
    if (!afterEnd) ends |= uint64_t{1} << i;
  }
  return ends;
}

// A mask shifted towards later bytes by n (0..63), the bits shifted in taken from the chunk before.
uint64_t ShiftIn(uint64_t current, uint64_t previous, int n) {
  return n == 0 ? current : (current << n) | (previous >> (64 - n));
}

bool LineAtEquals(const StoredList& list, int64_t start, std::string_view word) {
  uint8_t line[MaxScannedWordLength];
  list.Copy(static_cast<uint32_t>(start), word.size(), line);
  return std::memcmp(line, word.data(), word.size()) == 0;
}

// Masker: constructed from the first letter; Crs(p) and Firsts(p) give the masks of 64 bytes.
template <class Masker>
bool WalkList(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  const Masker masker(word.empty() ? uint8_t{0} : static_cast<uint8_t>(word.front()));
  const int length = static_cast<int>(word.size());
  const uint64_t anyFirst = length == 0 ? ~uint64_t{0} : 0;  // an empty line has no first letter
  // The chunk before the first one holds the alphabet's CR two bytes before the list's start.
  uint64_t previousEnds = uint64_t{1} << 62, previousFirsts = 0;
  int64_t lastEndsChunk = int64_t{alphabetEnd} + 2 - ChunkSize;
  uint64_t lastEnds = previousEnds;

  // One chunk at position at; present marks its bytes that lie inside the data.
  auto step = [&](const uint8_t* p, int64_t at, uint64_t present) __attribute__((always_inline)) {
    const uint64_t crs = masker.Crs(p) & present;
    const uint64_t firsts = (masker.Firsts(p) | anyFirst) & present;
    const uint64_t previousEndsHere = previousEnds >> 63;
    const bool crowded = (crs & ((crs << 1) | previousEndsHere)) != 0;
    const uint64_t ends = crowded ? LineEndsOfCrowdedChunk(crs, previousEndsHere != 0) : crs;
    uint64_t candidates =
        ends & ShiftIn(ends, previousEnds, length + 2) & ShiftIn(firsts, previousFirsts, length);
    for (; candidates != 0; candidates &= candidates - 1) {
      if (LineAtEquals(list, at + std::countr_zero(candidates) - length, word)) return true;
    }
    if (ends != 0) {
      lastEndsChunk = at;
      lastEnds = ends;
    }
    previousEnds = ends;
    previousFirsts = firsts;
    return false;
  };

  int64_t at = int64_t{alphabetEnd} + 2;
  for (int k = 0; k < list.count && at < list.total; ++k) {
    const int64_t blockStart = list.starts[k];
    const int64_t blockSize = list.sizes[k];
    if (at >= blockStart + blockSize) continue;
    // The chunks that lie inside the block are read in place.
    const uint8_t* blockBytes = list.bytes[k];
    int64_t offset = at - blockStart;
    for (; offset + ChunkSize <= blockSize; offset += ChunkSize) {
      if (step(blockBytes + offset, blockStart + offset, ~uint64_t{0})) return true;
    }
    at = blockStart + offset;
    // The one that runs past the block's end is gathered, and padded past the end of the data.
    if (offset < blockSize) {
      uint8_t gathered[ChunkSize] = {};
      const int64_t n = std::min<int64_t>(ChunkSize, list.total - at);
      list.Copy(static_cast<uint32_t>(at), static_cast<std::size_t>(n), gathered);
      const uint64_t present = n == ChunkSize ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
      if (step(gathered, at, present)) return true;
      at += ChunkSize;
    }
  }
  // The last line may end with the data instead of a CR.
  const int64_t tailStart = lastEndsChunk + 63 - std::countl_zero(lastEnds) + 2;
  return tailStart < list.total && list.total - tailStart == length &&
         LineAtEquals(list, tailStart, word);
}

}  // namespace
