// A word list file as the game holds it: its bytes in blocks of the store, its alphabet, and the
// lookup of a word, built from the bytes alone, without a machine.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/word_index.h"

constexpr uint32_t WordListBlockSize = 49152;
constexpr int WordListBlockCount = 30;
constexpr uint32_t MaxWordListBytes = WordListBlockSize * WordListBlockCount;

class WordList {
 public:
  // A word list over blocks that stay where they are while the list is used (the game's heap
  // blocks): each but the last one block of WordListBlockSize bytes. nullopt with the reason,
  // in the game's words ("has no alphabet line: ..."), when the blocks hold no alphabet.
  static std::optional<WordList> OverBlocks(std::vector<std::string_view> blocks,
                                            std::string& problem);
  // A word list that holds its bytes itself, cut into blocks as the game's store cuts them.
  // nullopt with the reason when the bytes are too many for the store or hold no alphabet.
  static std::optional<WordList> FromBytes(std::string bytes, std::string& problem);

  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;
  WordList(WordList&&) = default;
  WordList& operator=(WordList&&) = default;

  // The letters a board is dealt from: those after the first double quote of block 1, up to the
  // CR that ends that line; at this offset in block 1.
  std::string_view Alphabet() const { return alphabet_; }
  uint32_t AlphabetStart() const { return alphabetStart_; }
  // The language's name as the menu shows it: the first line from its second byte, when the
  // first 20 bytes hold its end; empty otherwise.
  std::string LanguageName() const;
  const std::vector<std::string_view>& Blocks() const { return blocks_; }

  // True when a line of the list equals word, byte for byte: the index's answer.
  bool IsWord(std::string_view word) const { return index_.Holds(word); }
  // The same, as one walk over the stored bytes from the start of the list, a byte at a time:
  // what the index must answer, kept for the tests to hold it to.
  bool IsWordByScan(std::string_view word) const;
  const WordIndex& Index() const { return index_; }

 private:
  WordList() = default;
  bool Prepare(std::string& problem);
  uint32_t BlockSize(std::size_t block) const;

  std::unique_ptr<const std::string> owned_;  // FromBytes: the bytes the blocks point into
  std::vector<std::string_view> blocks_;
  std::string_view alphabet_;
  uint32_t alphabetStart_ = 0;
  WordIndex index_;
};
