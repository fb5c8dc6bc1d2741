// The chosen word list held in heap blocks, its alphabet, and the word lookup.
#include "lexicon/lexicon_store.h"

#include <algorithm>
#include <vector>

#include "lexicon/lexicon_failure.h"
#include "platform/dos.h"

namespace {

// The product is taken in 32 bits. LoadLexicon holds the file size to it, so ReadIntoBlocks cannot
// run past the last slot.
constexpr uint32_t MaxLexiconBytes = uint32_t{LexiconBlockSize} * LexiconBlockSlots;

[[noreturn]] void FailToLoad(Lexicon& lexicon, Clock& clock, const std::string& fileName,
                             const std::string& problem) {
  // Releasing comes before clearing, because clearing drops the pointers that FreeMem needs.
  ReleaseLexiconStore(lexicon);
  ClearLexiconStore(lexicon);
  EndRunForLexicon(clock, "The word list \"" + fileName + "\" " + problem);
}

// Reads the open file into blocks 1, 2, ...; false when it gave fewer bytes than it holds, with
// the status of the read that failed.
bool ReadIntoBlocks(Lexicon& lexicon, DosFile& file, uint32_t remaining, int16_t& status) {
  for (uint16_t k = 1; remaining > 0; ++k) {
    // Only the last block can be shorter: a file of two and a half blocks fills slots 1 and 2
    // whole and half of slot 3.
    const uint32_t part = std::min<uint32_t>(remaining, LexiconBlockSize);
    auto* bytes = static_cast<uint8_t*>(GetMem(part));
    // The slot is filled in before the read, so that a failed read leaves the block where
    // ReleaseLexiconStore finds it.
    lexicon.LexiconStore[k] = {bytes, static_cast<uint16_t>(part)};
    const uint32_t got = FileRead(file, bytes, part);
    status = IOResult();
    // A short read fails even with status 0; the caller tells a network failure from the others by
    // the status.
    if (got != part || status != 0) return false;
    remaining -= part;
  }
  return true;
}

// The host brings the list from a server and could not (the page): said, and nothing is held.
bool SayUnfetched(Lexicon& lexicon, DosFile& file, const std::string& fileName) {
  // The reason is fetched before the close, a file operation of its own that could replace it.
  const std::string reason = FileFailureReason();
  FileClose(file);
  IOResult();
  ReleaseLexiconStore(lexicon);
  ClearLexiconStore(lexicon);
  WriteErrorLine("talmero: the word list \"" + fileName + "\" could not be fetched: " + reason);
  return false;
}

// The filled slots from slot 1, as the bytes they hold.
std::vector<std::string_view> StoredBlocks(const Lexicon& lexicon) {
  std::vector<std::string_view> blocks;
  // Size 0 marks an empty slot and ends the walk. The views copy nothing, so they hold only while
  // the blocks do.
  for (int k = 1; k <= LexiconBlockSlots && lexicon.LexiconStore[k].size != 0; ++k) {
    blocks.emplace_back(reinterpret_cast<const char*>(lexicon.LexiconStore[k].bytes),
                        lexicon.LexiconStore[k].size);
  }
  return blocks;
}

}  // namespace

// Frees nothing: blocks still held must go through ReleaseLexiconStore first.
void ClearLexiconStore(Lexicon& lexicon) {
  for (int k = 1; k <= LexiconBlockSlots; ++k) lexicon.LexiconStore[k] = {};
  lexicon.words.reset();
}

// Returns false only for a network error; any other failure ends the run. The slots must be
// cleared beforehand, since every failure path releases what they hold.
bool LoadLexicon(Lexicon& lexicon, Clock& clock, const std::string& fileName) {
  DosFile file;
  FileOpen(file, fileName, FileAccess::ReadOnly);
  if (IOResult() != 0) FailToLoad(lexicon, clock, fileName, "can no longer be opened.");
  const int32_t size = FileSize(file);
  const int16_t sizeStatus = IOResult();
  if (sizeStatus == dosNetworkError) return SayUnfetched(lexicon, file, fileName);
  // A negative size is caught before the unsigned cast, which would turn -1 into 4294967295 and
  // report it as too large.
  const bool sized = sizeStatus == 0 && size >= 0;
  if (!sized || static_cast<uint32_t>(size) > MaxLexiconBytes) {
    FileClose(file);
    IOResult();
    if (!sized) FailToLoad(lexicon, clock, fileName, "can no longer be read.");
    FailToLoad(lexicon, clock, fileName,
               "is too large: " + std::to_string(size) + " bytes, more than the " +
                   std::to_string(MaxLexiconBytes) + " (" + std::to_string(LexiconBlockSlots) +
                   " blocks of " + std::to_string(LexiconBlockSize) +
                   " bytes) a word list may hold.");
  }
  int16_t readStatus = 0;
  const bool complete = ReadIntoBlocks(lexicon, file, static_cast<uint32_t>(size), readStatus);
  if (readStatus == dosNetworkError) return SayUnfetched(lexicon, file, fileName);
  FileClose(file);
  IOResult();
  if (!complete) FailToLoad(lexicon, clock, fileName, "can no longer be read in full.");
  std::string problem;
  // When no list comes back, problem completes the message that FailToLoad shows.
  lexicon.words = WordList::OverBlocks(StoredBlocks(lexicon), problem);
  if (!lexicon.words) FailToLoad(lexicon, clock, fileName, problem);
  lexicon.AlphabetStart = static_cast<uint16_t>(lexicon.words->AlphabetStart());
  lexicon.AlphabetLength = static_cast<uint16_t>(lexicon.words->Alphabet().size());
  return true;
}

// With no list loaded, no word is found.
bool IsWord(const Lexicon& lexicon, const CountedString<255>& word) {
  return lexicon.words && lexicon.words->IsWord(word.View());
}

// Slots keep their pointers and sizes, so ClearLexiconStore must follow; a second release would
// free the same blocks again.
void ReleaseLexiconStore(Lexicon& lexicon) {
  for (int k = LexiconBlockSlots; k >= 1; --k) {
    if (lexicon.LexiconStore[k].size != 0) {
      FreeMem(lexicon.LexiconStore[k].bytes, lexicon.LexiconStore[k].size);
    }
  }
}

bool IsWordByScan(const Lexicon& lexicon, const CountedString<255>& word) {
  return lexicon.words && lexicon.words->IsWordByScan(word.View());
}

std::string_view AlphabetOf(const Lexicon& lexicon) {
  return lexicon.words ? lexicon.words->Alphabet() : std::string_view();
}

// Joins the blocks in slot order, which gives the file's bytes as they were read.
std::string StoredBytes(const Lexicon& lexicon) {
  std::string bytes;
  for (std::string_view block : StoredBlocks(lexicon)) bytes.append(block);
  return bytes;
}
