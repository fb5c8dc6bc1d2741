// The walk of the fast word lookup, shared by the plain (SSE2) and the wide (AVX2) byte compares.
//
// A line of the word's length w that equals the word ends at a CR whose line end before it lies
// w + 2 bytes back (that CR, then the skipped byte, then the w letters), with the word's first and
// last letters in their places. The walk tests those four bytes for 64 positions at a time with
// vector compares, so that it touches the list about as a memchr does; only the rare positions
// that pass are looked at closely. A CR is a line end unless it is the skipped byte after a line
// end: in a run of CRs they alternate, the first ending a line. Each file that includes this gets
// its own copy (internal linkage), built for its own instruction set.
#pragma once
#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "lexicon/line_scan.h"

namespace {

constexpr uint8_t WalkCarriageReturn = 0x0D;
constexpr int64_t WalkSpan = 64;  // positions tested at a time

// What the vector compares look for, as offsets back from a position and the bytes they expect.
struct LineShape {
  int endGap;           // back to the line end before: w + 2
  int firstGap;         // back to the first letter: w (0 for the empty word: the CR itself)
  int lastGap;          // back to the last letter: 1 (0 for the empty word)
  uint8_t first, last;  // the letters expected there
};

LineShape ShapeOf(std::string_view word) {
  const int w = static_cast<int>(word.size());
  if (w == 0) return {2, 0, 0, WalkCarriageReturn, WalkCarriageReturn};
  return {w + 2, w, 1, static_cast<uint8_t>(word.front()), static_cast<uint8_t>(word.back())};
}

uint8_t ByteAt(const StoredList& list, int64_t at) {
  int k = list.count - 1;
  while (list.starts[k] > at) --k;
  return list.bytes[k][at - list.starts[k]];
}

// Whether the CR at position at ends a line: an even number of CRs stand right before it. The
// alphabet has a letter before its CR, so the walk back stops within the data.
bool EndsLine(const StoredList& list, int64_t at) {
  int64_t before = at - 1;
  while (ByteAt(list, before) == WalkCarriageReturn) --before;
  return (at - 1 - before) % 2 == 0;
}

bool LineAtEquals(const StoredList& list, int64_t start, std::string_view word) {
  uint8_t line[MaxScannedWordLength];
  list.Copy(static_cast<uint32_t>(start), word.size(), line);
  return std::memcmp(line, word.data(), word.size()) == 0;
}

// A position whose four bytes passed: the line before it is the word when both CRs end lines
// and the letters between equal the word's (the word has no CR, so no line end lies between).
bool LineEndsHere(const StoredList& list, int64_t at, const LineShape& shape,
                  std::string_view word) {
  return EndsLine(list, at) && EndsLine(list, at - shape.endGap) &&
         LineAtEquals(list, at - static_cast<int64_t>(word.size()), word);
}

// The last line may end with the data instead of a CR: it starts two bytes after the last line end.
bool TailIsWord(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  int64_t lastCr = alphabetEnd;
  for (int k = list.count - 1; k >= 0 && lastCr == alphabetEnd; --k) {
    for (int64_t at = int64_t{list.starts[k]} + list.sizes[k] - 1;
         at > alphabetEnd && at >= list.starts[k]; --at) {
      if (list.bytes[k][at - list.starts[k]] == WalkCarriageReturn) {
        lastCr = at;
        break;
      }
    }
  }
  const int64_t start = lastCr + (EndsLine(list, lastCr) ? 2 : 1);
  return start < list.total && list.total - start == static_cast<int64_t>(word.size()) &&
         LineAtEquals(list, start, word);
}

bool AnyLineEndsHere(const StoredList& list, int64_t at, uint64_t passing, const LineShape& shape,
                     std::string_view word) {
  for (; passing != 0; passing &= passing - 1) {
    if (LineEndsHere(list, at + std::countr_zero(passing), shape, word)) return true;
  }
  return false;
}

// Lanes: constructed from a LineShape; Passing(p) gives bit i set when the bytes at p + i and
// behind it (at the shape's gaps) hold a CR, a CR, the first and the last letter, for i < 64.
template <class Lanes>
bool WalkList(const StoredList& list, uint32_t alphabetEnd, std::string_view word) {
  const LineShape shape = ShapeOf(word);
  const Lanes lanes(shape);
  // The first position at which a line of the word's length can end.
  int64_t at = int64_t{alphabetEnd} + shape.endGap;
  for (int k = 0; at < list.total;) {
    while (at >= int64_t{list.starts[k]} + list.sizes[k]) ++k;
    const uint8_t* bytes = list.bytes[k];
    const int64_t start = list.starts[k];
    const int64_t lastDirect = start + list.sizes[k] - WalkSpan;
    // Where all the bytes lie inside this block, they are compared in place.
    if (at - start >= shape.endGap) {
      for (; at <= lastDirect; at += WalkSpan) {
        const uint64_t passing = lanes.Passing(bytes + (at - start));
        if (passing != 0 && AnyLineEndsHere(list, at, passing, shape, word)) return true;
      }
    }
    if (at >= list.total) break;
    // Near a block's ends the bytes behind or ahead lie in other blocks: they are gathered.
    uint8_t window[2 * WalkSpan] = {};
    const int64_t from = std::max<int64_t>(at - WalkSpan, 0);
    const int64_t to = std::min<int64_t>(at + WalkSpan, list.total);
    list.Copy(static_cast<uint32_t>(from), static_cast<std::size_t>(to - from),
              window + (from - (at - WalkSpan)));
    uint64_t passing = lanes.Passing(window + WalkSpan);
    if (list.total - at < WalkSpan) passing &= (uint64_t{1} << (list.total - at)) - 1;
    if (passing != 0 && AnyLineEndsHere(list, at, passing, shape, word)) return true;
    at += WalkSpan;
  }
  return TailIsWord(list, alphabetEnd, word);
}

}  // namespace
