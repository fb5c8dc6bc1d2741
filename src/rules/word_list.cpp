// A word list from its bytes: the blocks, the alphabet line, the index, and the defined scan.
#include "rules/word_list.h"

#include <cstring>

namespace {

constexpr char CarriageReturn = 0x0D;
constexpr char DoubleQuote = 0x22;
constexpr std::size_t NameHeadBytes = 20;

}  // namespace

std::optional<WordList> WordList::OverBlocks(std::vector<std::string_view> blocks,
                                             std::string& problem) {
  WordList list;
  list.blocks_ = std::move(blocks);
  if (!list.Prepare(problem)) return std::nullopt;
  return list;
}

std::optional<WordList> WordList::FromBytes(std::string bytes, std::string& problem) {
  if (bytes.size() > MaxWordListBytes) {
    problem = "is too large: " + std::to_string(bytes.size()) + " bytes, more than the " +
              std::to_string(MaxWordListBytes) + " (" + std::to_string(WordListBlockCount) +
              " blocks of " + std::to_string(WordListBlockSize) + " bytes) a word list may hold.";
    return std::nullopt;
  }
  WordList list;
  list.owned_ = std::make_unique<const std::string>(std::move(bytes));
  const std::string_view all(*list.owned_);
  for (std::size_t at = 0; at < all.size(); at += WordListBlockSize) {
    list.blocks_.push_back(all.substr(at, WordListBlockSize));
  }
  if (!list.Prepare(problem)) return std::nullopt;
  return list;
}

// The alphabet follows the first double quote of block 1 and runs up to the next CR.
bool WordList::Prepare(std::string& problem) {
  const std::string_view first = blocks_.empty() ? std::string_view() : blocks_.front();
  const std::size_t quote = first.find(DoubleQuote);
  if (quote == std::string_view::npos) {
    problem = "has no alphabet line: no double quote in its first " +
              std::to_string(WordListBlockSize) + " bytes.";
    return false;
  }
  const std::size_t lineEnd = first.find(CarriageReturn, quote + 1);
  if (lineEnd == std::string_view::npos) {
    problem = "has no end to its alphabet line within its first " +
              std::to_string(WordListBlockSize) + " bytes.";
    return false;
  }
  if (lineEnd == quote + 1) {
    problem = "has an empty alphabet: no letter after its double quote.";
    return false;
  }
  alphabetStart_ = static_cast<uint32_t>(quote + 1);
  alphabet_ = first.substr(quote + 1, lineEnd - quote - 1);
  index_.Build(blocks_, static_cast<uint32_t>(lineEnd));
  return true;
}

std::string WordList::LanguageName() const {
  const std::string_view head =
      blocks_.empty() ? std::string_view() : blocks_.front().substr(0, NameHeadBytes);
  const std::size_t lineEnd =
      head.size() < 2 ? std::string_view::npos : head.find(CarriageReturn, 1);
  return lineEnd == std::string_view::npos ? std::string()
                                           : std::string(head.substr(1, lineEnd - 1));
}

// A block index past the last one counts as an empty block: the data has ended there.
uint32_t WordList::BlockSize(std::size_t block) const {
  return block < blocks_.size() ? static_cast<uint32_t>(blocks_[block].size()) : 0;
}

bool WordList::IsWordByScan(std::string_view word) const {
  if (BlockSize(0) == 0) return false;
  std::size_t block = 0;
  uint32_t offset = alphabetStart_ + static_cast<uint32_t>(alphabet_.size());  // its CR
  const auto advance = [&] {
    if (++offset == BlockSize(block)) {
      offset = 0;
      ++block;
    }
  };
  advance();
  if (BlockSize(block) != 0) advance();
  constexpr std::size_t LineRoom = 255;  // a line is compared by its first 255 bytes
  while (BlockSize(block) != 0) {
    std::string entry;
    char b = 0;
    do {
      b = blocks_[block][offset];
      if (b != CarriageReturn && entry.size() < LineRoom) entry += b;
      advance();
    } while (b != CarriageReturn && BlockSize(block) != 0);
    advance();  // the byte after the CR, whatever it is
    if (entry == word) return true;
  }
  return false;
}
