// The chosen word list held in heap blocks, its alphabet, and the word lookup.
#include "lexicon/lexicon_store.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lexicon/language_menu.h"
#include "lexicon/lexicon_failure.h"
#include "platform/dos.h"

LexiconBlock LexiconStore[LexiconBlockSlots + 1];
uint16_t AlphabetStart;
uint16_t AlphabetLength;
WordIndex LexiconIndex;

namespace {

constexpr uint8_t CarriageReturn = 0x0D;
constexpr uint8_t DoubleQuote = 0x22;
constexpr uint32_t MaxLexiconBytes = uint32_t{LexiconBlockSize} * LexiconBlockSlots;

// A slot index past the last one counts as a free slot: the data has ended there.
uint16_t SlotSize(uint16_t block) {
  return block >= 1 && block <= LexiconBlockSlots ? LexiconStore[block].size : 0;
}

[[noreturn]] void FailToLoad(const std::string& fileName, const std::string& problem) {
  ReleaseLexiconStore();
  ClearLexiconStore();
  EndRunForLexicon("The word list \"" + fileName + "\" " + problem);
}

// Reads the open file into blocks 1, 2, ...; false when it gave fewer bytes than it holds, with
// the status of the read that failed.
bool ReadIntoBlocks(DosFile& file, uint32_t remaining, int16_t& status) {
  for (uint16_t k = 1; remaining > 0; ++k) {
    const uint32_t part = std::min<uint32_t>(remaining, LexiconBlockSize);
    auto* bytes = static_cast<uint8_t*>(GetMem(part));
    LexiconStore[k] = {bytes, static_cast<uint16_t>(part)};
    const uint32_t got = FileRead(file, bytes, part);
    status = IOResult();
    if (got != part || status != 0) return false;
    remaining -= part;
  }
  return true;
}

// The host brings the list from a server and could not (the page): said, and nothing is held.
bool SayUnfetched(DosFile& file, const std::string& fileName) {
  const std::string reason = FileFailureReason();
  FileClose(file);
  IOResult();
  ReleaseLexiconStore();
  ClearLexiconStore();
  WriteErrorLine("talmero: the word list \"" + fileName + "\" could not be fetched: " + reason);
  return false;
}

// The alphabet follows the first double quote of block 1 and runs up to the next CR.
void FindAlphabet(const std::string& fileName) {
  const LexiconBlock& first = LexiconStore[1];
  const uint8_t* begin = first.bytes;
  const uint8_t* end = begin + first.size;
  const auto* quote = first.size
                          ? static_cast<const uint8_t*>(std::memchr(begin, DoubleQuote, first.size))
                          : nullptr;
  if (quote == nullptr) {
    FailToLoad(fileName, "has no alphabet line: no double quote in its first " +
                             std::to_string(LexiconBlockSize) + " bytes.");
  }
  const uint8_t* letters = quote + 1;
  const auto* lineEnd =
      static_cast<const uint8_t*>(std::memchr(letters, CarriageReturn, end - letters));
  if (lineEnd == nullptr) {
    FailToLoad(fileName, "has no end to its alphabet line within its first " +
                             std::to_string(LexiconBlockSize) + " bytes.");
  }
  if (lineEnd == letters)
    FailToLoad(fileName, "has an empty alphabet: no letter after its double quote.");
  AlphabetStart = static_cast<uint16_t>(letters - begin);
  AlphabetLength = static_cast<uint16_t>(lineEnd - letters);
}

}  // namespace

void ClearLexiconStore() {
  for (int k = 1; k <= LexiconBlockSlots; ++k) LexiconStore[k] = {};
  LexiconIndex.Clear();
}

bool LoadLexicon(int16_t index) {
  const std::string fileName(LexiconFileNames[index].View());
  DosFile file;
  FileOpen(file, fileName, FileAccess::ReadOnly);
  if (IOResult() != 0) FailToLoad(fileName, "can no longer be opened.");
  const int32_t size = FileSize(file);
  const int16_t sizeStatus = IOResult();
  if (sizeStatus == dosNetworkError) return SayUnfetched(file, fileName);
  const bool sized = sizeStatus == 0 && size >= 0;
  if (!sized || static_cast<uint32_t>(size) > MaxLexiconBytes) {
    FileClose(file);
    IOResult();
    if (!sized) FailToLoad(fileName, "can no longer be read.");
    FailToLoad(fileName, "is too large: " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(MaxLexiconBytes) + " (" +
                             std::to_string(LexiconBlockSlots) + " blocks of " +
                             std::to_string(LexiconBlockSize) + " bytes) a word list may hold.");
  }
  int16_t readStatus = 0;
  const bool complete = ReadIntoBlocks(file, static_cast<uint32_t>(size), readStatus);
  if (readStatus == dosNetworkError) return SayUnfetched(file, fileName);
  FileClose(file);
  IOResult();
  if (!complete) FailToLoad(fileName, "can no longer be read in full.");
  FindAlphabet(fileName);
  BuildLexiconIndex();
  return true;
}

void AdvancePosition(uint16_t& block, uint16_t& offset) {
  ++offset;
  if (offset == SlotSize(block)) {
    offset = 0;
    ++block;
  }
}

bool IsWord(const CountedString<255>& word) { return LexiconIndex.Holds(word.View()); }

void ReleaseLexiconStore() {
  for (int k = LexiconBlockSlots; k >= 1; --k) {
    if (LexiconStore[k].size != 0) FreeMem(LexiconStore[k].bytes, LexiconStore[k].size);
  }
}

void BuildLexiconIndex() {
  std::string_view blocks[LexiconBlockSlots];
  int count = 0;
  for (uint16_t k = 1; SlotSize(k) != 0; ++k) {
    blocks[count++] = {reinterpret_cast<const char*>(LexiconStore[k].bytes), LexiconStore[k].size};
  }
  LexiconIndex.Build({blocks, static_cast<std::size_t>(count)}, AlphabetStart + AlphabetLength);
}

bool IsWordByScan(const CountedString<255>& word) {
  if (SlotSize(1) == 0) return false;  // nothing loaded
  uint16_t block = 1;
  uint16_t offset = AlphabetStart + AlphabetLength;  // the CR that ends the alphabet line
  AdvancePosition(block, offset);
  if (SlotSize(block) != 0) AdvancePosition(block, offset);
  while (SlotSize(block) != 0) {
    CountedString<255> entry;
    uint8_t b = 0;
    do {
      b = LexiconStore[block].bytes[offset];
      if (b != CarriageReturn) entry.Append(static_cast<char>(b));
      AdvancePosition(block, offset);
    } while (b != CarriageReturn && SlotSize(block) != 0);
    AdvancePosition(block, offset);  // the byte after the CR, whatever it is
    if (entry == word) return true;
  }
  return false;
}
