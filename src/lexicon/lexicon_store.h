// The chosen word list held in heap blocks, its alphabet, and the word lookup.
#pragma once
#include <cstdint>

#include "rules/word_index.h"
#include "rules/counted_string.h"

constexpr uint16_t LexiconBlockSize = 49152;
constexpr int LexiconBlockSlots = 30;

struct LexiconBlock {
  uint8_t* bytes = nullptr;
  uint16_t size = 0;  // 0 marks a free slot
};
extern LexiconBlock LexiconStore[LexiconBlockSlots + 1];  // slots 1..30; slot 0 is not used
extern uint16_t AlphabetStart;                             // offset in block 1
extern uint16_t AlphabetLength;

void ClearLexiconStore();  // all 30 slots free, slot 1 first
void LoadLexicon(int16_t index);
void AdvancePosition(uint16_t& block, uint16_t& offset);
bool IsWord(const CountedString<255>& word);
void ReleaseLexiconStore();  // slots 30 down to 1

// The lines of the loaded list as a tree, which IsWord and the solver ask: LoadLexicon builds it
// from the store, and ClearLexiconStore empties it.
extern WordIndex LexiconIndex;
void BuildLexiconIndex();
// The lookup as one walk over the stored bytes from the start of the list, a byte at a time: what
// the index must answer, kept for the tests to hold it to.
bool IsWordByScan(const CountedString<255>& word);
