// The chosen word list held in heap blocks, its alphabet, and the word lookup.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/counted_string.h"
#include "rules/word_list.h"
#include "shared/clock.h"

constexpr uint16_t LexiconBlockSize = 49152;
constexpr int LexiconBlockSlots = 30;

struct LexiconBlock {
  uint8_t* bytes = nullptr;
  uint16_t size = 0;  // 0 marks a free slot
};

// The loaded list: its bytes in the heap's blocks, where its alphabet lies, and the lookup over
// the blocks.
struct Lexicon {
  LexiconBlock LexiconStore[LexiconBlockSlots + 1];  // slots 1..30; slot 0 is not used
  uint16_t AlphabetStart = 0;                        // offset in block 1
  uint16_t AlphabetLength = 0;
  std::optional<WordList> words;  // once loaded
};

void ClearLexiconStore(Lexicon& lexicon);  // all 30 slots free, slot 1 first
// Loads the file into the store; a file that cannot be used ends the run (the clock given back).
// False when the host could not bring it from its server (the page): said on standard error, and
// nothing is loaded, so that the player can choose again.
bool LoadLexicon(Lexicon& lexicon, Clock& clock, const std::string& fileName);
bool IsWord(const Lexicon& lexicon, const CountedString<255>& word);
void ReleaseLexiconStore(Lexicon& lexicon);  // slots 30 down to 1
// The lookup as one walk over the stored bytes from the start of the list, a byte at a time: what
// the index must answer, kept for the tests to hold it to.
bool IsWordByScan(const Lexicon& lexicon, const CountedString<255>& word);
// The letters a board is dealt from.
std::string_view AlphabetOf(const Lexicon& lexicon);
// The bytes of the loaded file, block after block.
std::string StoredBytes(const Lexicon& lexicon);
