// Loading the served word lists, and keeping the boards dealt from them.
#include "server/word_lists.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "rules/sha256.h"

namespace {

// The length test asks for at least one character between the two parts: "TAL.LEX" has 7 and is
// refused. Case matters.
bool IsListName(const std::string& name) {
  return name.size() > 7 && name.starts_with("TAL") && name.ends_with(".LEX");
}

}  // namespace

std::optional<WordLists> WordLists::Load(const std::string& directory, std::string& problem) {
  std::error_code error;
  std::filesystem::directory_iterator entries(directory, error);
  if (error) {
    problem = directory + ": " + error.message();
    return std::nullopt;
  }
  WordLists lists;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (!IsListName(name) || !entry.is_regular_file(error)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failbit set, so it is neither good nor at its end.
    if (!in.good() && !in.eof()) {
      problem = entry.path().string() + ": cannot be read";
      return std::nullopt;
    }
    // Taken before FromBytes, which is given the bytes by move.
    const std::string hash = Sha256Hex(bytes);
    std::string why;
    std::optional<WordList> list = WordList::FromBytes(std::move(bytes), why);
    if (!list) {
      problem = entry.path().string() + ": " + why;
      return std::nullopt;
    }
    // Drops ".LEX": the 10 characters of "TALENG.LEX" leave "TALENG".
    const std::string language = name.substr(0, name.size() - 4);
    // Each list has its own heap object, so pointers from Find stay valid when the WordLists is
    // moved, as long as its lists live.
    lists.lists_.emplace(language, std::make_unique<ServedList>(
                                       ServedList{language, name, hash, std::move(*list)}));
  }
  if (lists.lists_.empty()) {
    problem = directory + ": holds no word list (TAL*.LEX)";
    return std::nullopt;
  }
  return lists;
}

const ServedList* WordLists::Find(std::string_view language) const {
  const auto found = lists_.find(language);
  return found == lists_.end() ? nullptr : found->second.get();
}

int16_t ModeOfName(std::string_view name) {
  for (int16_t mode = 0; mode < ModeCount; ++mode) {
    if (name == ModeTable[mode].label) return mode;
  }
  return -1;
}

std::shared_ptr<const DailyBoard> DayBoards::Board(std::string_view date, int16_t mode,
                                                   const ServedList& list) {
  std::string key(date);
  key.append(" ").append(ModeTable[mode].label).append(" ").append(list.hash);
  std::shared_ptr<Entry> entry;
  {
    // The lock covers only the map; dealing happens after it is released, so a slow board does not
    // hold up requests for others.
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      // Emptying the map is harmless to requests under way, as each holds its entry by shared_ptr.
      if (entries_.size() >= room_) entries_.clear();  // boards are dealt again as needed
      found = entries_.emplace(key, std::make_shared<Entry>()).first;
    }
    entry = found->second;
  }
  // Requests for the same entry wait here for the first to finish dealing. If dealing throws, the
  // flag stays unset and the next caller tries again.
  std::call_once(entry->dealt, [&] {
    entry->board = std::make_shared<const DailyBoard>(DailyBoardFor(date, mode, list.list, list.hash));
  });
  return entry->board;
}
