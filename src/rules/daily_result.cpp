// The share line, the countdown to the next board and the daily record's name.
#include "rules/daily_result.h"

#include <cstdio>

#include "rules/rules.h"

namespace {

// Only a count of exactly 1 takes the singular; 0 reads "0 words".
std::string Counted(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Works on single bytes, so a UTF-8 letter outside ASCII fails once for each of its bytes and
// becomes several underscores in a record's name.
bool IsNameCharacter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '-' || ch == '_';
}

}  // namespace

std::string ShareLine(const DailyResult& result) {
  std::string line = "Talmero " + result.date + " " + ModeTable[result.mode].label + " " +
                     result.language + ": " + Counted(result.score, "point", "points") + ", " +
                     std::to_string(result.found) + " of " +
                     Counted(result.total, "word", "words");
  if (!result.longest.empty()) line += ", longest " + result.longest;
  return line;
}

std::string NextBoardText(int64_t seconds) {
  char clock[32];
  // Hours are neither padded nor wrapped at 24: 35646 seconds give 9:54:06, and a full day gives
  // 24:00:00.
  std::snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return std::string("The next board comes in ") + clock + ", at midnight UTC.";
}

std::string DailyRecordName(std::string_view date, int16_t mode, std::string_view wordList,
                            int copy) {
  std::string_view list = wordList;
  // The size test keeps the unsigned subtraction from wrapping when the name is shorter than four
  // characters.
  std::string ending(list.substr(list.size() > 4 ? list.size() - 4 : 0));
  // Only this copy is put in capitals, so taleng.lex loses its ending too but keeps its small
  // letters.
  for (char& ch : ending) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  // A name that is nothing but .LEX is kept, and comes out as _LEX.
  if (list.size() > 4 && ending == ".LEX") list.remove_suffix(4);
  std::string name = "daily-" + std::string(date) + "-" + ModeTable[mode].label + "-";
  for (char ch : list) name += IsNameCharacter(ch) ? ch : '_';
  if (copy > 1) name += "-" + std::to_string(copy);
  return name + ".rec";
}
