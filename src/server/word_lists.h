// The word lists the server judges games with, loaded once from a directory of TAL*.LEX files, and
// the day's boards dealt from them, each dealt once and kept.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "rules/daily.h"
#include "rules/word_list.h"

struct ServedList {
  std::string language;  // the file's name without ".LEX": what the API's paths name, "TALENG"
  std::string fileName;  // "TALENG.LEX"
  std::string hash;      // SHA-256 of the file's bytes
  WordList list;
};

class WordLists {
 public:
  // Every TAL*.LEX file of directory. nullopt with the file and the reason when the directory
  // cannot be read, a list cannot be loaded, or there is none.
  static std::optional<WordLists> Load(const std::string& directory, std::string& problem);

  const ServedList* Find(std::string_view language) const;
  const std::map<std::string, std::unique_ptr<ServedList>, std::less<>>& All() const {
    return lists_;
  }

 private:
  std::map<std::string, std::unique_ptr<ServedList>, std::less<>> lists_;
};

// The mode of a name of the mode table ("BagoVex"), or -1.
int16_t ModeOfName(std::string_view name);

// The day's boards as they are asked for: dealing one takes the solver up to DailyAttempts times,
// so each is dealt once, by the first request that needs it, and kept; at most a bounded number.
class DayBoards {
 public:
  explicit DayBoards(std::size_t room) : room_(room) {}
  std::shared_ptr<const DailyBoard> Board(std::string_view date, int16_t mode,
                                          const ServedList& list);

 private:
  struct Entry {
    std::once_flag dealt;
    std::shared_ptr<const DailyBoard> board;
  };
  std::size_t room_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Entry>, std::less<>> entries_;
};
