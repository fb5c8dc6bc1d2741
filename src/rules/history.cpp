// The history's lines: tab-separated fields closed by their CRC-32, so that a line cut short by a
// kill, whatever byte it stops at, is told from a whole one.
#include "rules/history.h"

#include <cstdio>

#include "rules/calendar.h"
#include "rules/crc32.h"
#include "rules/text_fields.h"

namespace {

// Writes a finished game as one tab-separated line and reads such lines back. The last field is a
// CRC-32 of the text before its tab; ParseHistoryLine compares it first and only then splits the
// line and checks the fields one by one. ReadHistory applies that to a whole text and counts the
// lines that fail instead of stopping at them. A change to the fields must be made in the writer,
// the reader and this count alike.
constexpr int FieldCount = 10;
// Stands for "no word found", so that the field is never empty; the reader refuses an empty one.
constexpr char NoWord[] = "-";
constexpr std::string_view DailyWord = "daily ";
constexpr std::string_view SeedWord = "seed ";
constexpr std::string_view GameWord = " game ";

// A name as one field: no tab or line end can split the line.
std::string Field(std::string_view text) {
  std::string field(text);
  for (char& ch : field) {
    // Without the cast, bytes of UTF-8 letters from 0x80 up could be negative as char and would
    // turn into spaces.
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
  }
  return field;
}

std::string Hex8(uint32_t value) {
  // Eight digits and the closing zero.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

std::vector<std::string_view> SplitAt(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  // Gives one part more than there are separators, so a tab at the end adds an empty field and
  // changes the count.
  for (std::size_t at = 0;;) {
    const std::size_t end = line.find(separator, at);
    parts.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// YYYY-MM-DDTHH:MM:SSZ of a real date and time of day.
bool IsUtcTime(std::string_view text) {
  long long hour = 0, minute = 0, second = 0;
  // The length is tested first, which keeps the indexes and substr calls after it within the text.
  // The parsed values are dropped; only their ranges matter.
  return text.size() == 20 && text[10] == 'T' && text[13] == ':' && text[16] == ':' &&
         text[19] == 'Z' && DayNumber(text.substr(0, 10)) &&
         ParseNumber(text.substr(11, 2), 0, 23, hour) &&
         ParseNumber(text.substr(14, 2), 0, 59, minute) &&
         ParseNumber(text.substr(17, 2), 0, 59, second);
}

bool ParseBoard(std::string_view text, HistoryEntry& entry) {
  if (text.starts_with(DailyWord)) {
    entry.daily = text.substr(DailyWord.size());
    return DayNumber(entry.daily).has_value();
  }
  // In "seed 7 game 3" GameWord is found at 6: the seed is the one character from 5, and the
  // number starts at 6 + 6 = 12. A missing GameWord is ruled out before its position is used in a
  // length.
  const std::size_t game = text.find(GameWord);
  long long seed = 0, number = 0;
  if (!text.starts_with(SeedWord) || game == std::string_view::npos ||
      !ParseNumber(text.substr(SeedWord.size(), game - SeedWord.size()), 0, UINT32_MAX, seed) ||
      !ParseNumber(text.substr(game + GameWord.size()), 1, UINT32_MAX, number)) {
    return false;
  }
  entry.seed = static_cast<uint32_t>(seed);
  entry.game = static_cast<uint32_t>(number);
  return true;
}

bool ParseCount(std::string_view text, int32_t& value) {
  long long number = 0;
  if (!ParseNumber(text, 0, INT32_MAX, number)) return false;
  value = static_cast<int32_t>(number);
  return true;
}

// The check field: 8 lower-case hex digits.
bool ParseCheck(std::string_view text, uint32_t& check) {
  if (text.size() != 8) return false;
  check = 0;
  for (char ch : text) {
    const int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
    if (digit < 0) return false;
    // Each digit moves the earlier ones up four bits: "0000001f" gives 1, then 1 * 16 + 15 = 31.
    check = check << 4 | static_cast<uint32_t>(digit);
  }
  return true;
}

}  // namespace

std::string FormatHistoryLine(const HistoryEntry& entry) {
  // The mode must be a valid index into ModeTable. The time and the daily date go in as they are,
  // so they must hold no tab or line end.
  std::string line = entry.time + '\t' + Field(entry.language) + '\t' + Field(entry.wordList) +
                     '\t' + ModeTable[entry.mode].label + '\t';
  if (!entry.daily.empty()) {
    line += std::string(DailyWord) + entry.daily;
  } else {
    line += std::string(SeedWord) + std::to_string(entry.seed) + std::string(GameWord) +
            std::to_string(entry.game);
  }
  line += '\t' + std::to_string(entry.score) + '\t' + std::to_string(entry.found) + '\t' +
          std::to_string(entry.total) + '\t' +
          (entry.longest.empty() ? std::string(NoWord) : Field(entry.longest));
  // The checksum covers the line without the tab in front of it, the same span that
  // ParseHistoryLine takes up to its last tab.
  return line + '\t' + Hex8(Crc32(line)) + '\n';
}

bool ParseHistoryLine(std::string_view line, HistoryEntry& entry) {
  const std::size_t lastTab = line.rfind('\t');
  uint32_t check = 0;
  if (lastTab == std::string_view::npos || !ParseCheck(line.substr(lastTab + 1), check) ||
      check != Crc32(line.substr(0, lastTab))) {
    return false;
  }
  const std::vector<std::string_view> fields = SplitAt(line, '\t');
  if (fields.size() != FieldCount) return false;
  // Filled apart from the caller's entry, which stays unchanged when a field turns out bad.
  HistoryEntry read;
  read.time = fields[0];
  read.language = fields[1];
  read.wordList = fields[2];
  read.mode = ModeNamed(fields[3]);
  if (!IsUtcTime(read.time) || read.wordList.empty() || read.mode < 0 ||
      !ParseBoard(fields[4], read) || !ParseCount(fields[5], read.score) ||
      !ParseCount(fields[6], read.found) || !ParseCount(fields[7], read.total) ||
      fields[8].empty()) {
    return false;
  }
  if (fields[8] != NoWord) read.longest = fields[8];
  entry = std::move(read);
  return true;
}

History ReadHistory(std::string_view text) {
  History history;
  const std::vector<std::string_view> lines = SplitAt(text, '\n');
  history.entries.reserve(lines.size());
  for (std::string_view line : lines) {
    // Drops the '\r' of a CRLF line end, which would otherwise be read as part of the check field.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty()) continue;
    HistoryEntry entry;
    if (ParseHistoryLine(line, entry)) {
      history.entries.push_back(std::move(entry));
    } else {
      ++history.skipped;
    }
  }
  return history;
}

std::string LongestFoundWord(const GameState& game) {
  std::string longest;
  // Found words are counted from 1. Only a strictly longer word replaces the one held, so the
  // first of equal length stays.
  for (int n = 1; n <= game.foundCount; ++n) {
    const std::string_view word = game.found[n].letters.View();
    if (word.size() > longest.size()) longest = word;
  }
  return longest;
}
