// The fast word lookup over a list held in blocks: a line equal to a word, at memchr's pace.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexicon/lexicon_store.h"

// The walk looks back over the word, the skipped byte and the CR before, 63 bytes at most; longer
// words (up to the 255 bytes a line is compared by) take the byte-by-byte walk.
constexpr std::size_t MaxScannedWordLength = 61;

// The stored bytes as one run: the blocks in order, each starting where the one before ends.
struct StoredList {
  const uint8_t* bytes[LexiconBlockSlots] = {};
  uint32_t sizes[LexiconBlockSlots] = {};
  uint32_t starts[LexiconBlockSlots] = {};
  int count = 0;
  uint32_t total = 0;

  void Add(const uint8_t* block, uint32_t size);
  // Copies n bytes from position at on; they lie inside the run.
  void Copy(uint32_t at, std::size_t n, uint8_t* out) const;
};

// True when a line of the list equals word. The list proper starts two bytes after the CR at
// position alphabetEnd; lines end with a CR and the byte after each CR is skipped, whatever it is;
// the last line may also end with the data. word holds no CR and at most MaxScannedWordLength
// bytes.
bool ListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word);

// The two walks ListHoldsLine chooses between: the wide one where the processor has AVX2.
bool PlainListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word);
bool WideListHoldsLine(const StoredList& list, uint32_t alphabetEnd, std::string_view word);
bool WideWalkBuilt();
