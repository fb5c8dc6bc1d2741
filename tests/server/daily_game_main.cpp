// talmero-daily-game: writes a recorded daily game for trying the score server by hand and for
// its load test, made by the tests' own player (tests/server/daily_game.h).
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "rules/calendar.h"
#include "rules/cp437.h"
#include "rules/sha256.h"
#include "server/daily_game.h"

namespace {

// Turns command line options into a DailyGamePlay, loads the named word list and prints the record
// that DailyGame makes from both. The options are read in one pass, a later one replacing an
// earlier one of the same name. The list is then read, hashed and parsed, and a record is printed
// only once all of that has succeeded. Failures go through Fail to standard error with exit code
// 2, so a redirected record holds no error text.
constexpr char Usage[] =
    "usage: talmero-daily-game --list=FILE.LEX --date=YYYY-MM-DD [--mode=BagoVex] [--words=N]\n"
    "                          [--ticks=FEWEST-MOST] [--variation=N] [--name=TEXT]\n"
    "Writes a recorded daily game of that day's board on standard output: N of its words\n"
    "(default 8) laid cell by cell, FEWEST to MOST ticks a move (default 3-8).\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "talmero-daily-game: %s\n", message.c_str());
  return 2;
}

// Takes the whole text or nothing: from_chars stops at the first character that does not fit, so
// "12x" leaves end short of the text's end and is refused. An empty text, a number too large for
// long long and a negative one are refused too, but after "-3" value already holds -3, so use it
// only when the result is true.
bool Number(std::string_view text, long long& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string listPath;
  DailyGamePlay play;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    // Without '=' the whole argument is the name and the value is empty, so "--date" alone fails
    // its check while "--name" alone sets an empty name.
    const std::string_view value = equals == arg.npos ? "" : arg.substr(equals + 1);
    long long number = 0, most = 0;
    if (name == "--help") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (name == "--list") {
      listPath = value;
    } else if (name == "--date" && DayNumber(value)) {
      play.date = value;
    } else if (name == "--mode" && (value == "EasyVex" || value == "WordVex" || value == "BagoVex")) {
      play.mode = static_cast<int16_t>(value == "EasyVex" ? 0 : value == "WordVex" ? 1 : 2);
    } else if (name == "--words" && Number(value, number)) {
      play.words = static_cast<std::size_t>(number);
    } else if (name == "--variation" && Number(value, number)) {
      play.variation = static_cast<uint32_t>(number);
    } else if (name == "--ticks" && value.find('-') != value.npos &&
               Number(value.substr(0, value.find('-')), number) &&
               Number(value.substr(value.find('-') + 1), most) && number >= 1 && most >= number) {
      // The range is split at its first '-': "3-8" gives 3 and 8, while "8-3" and "0-4" are
      // refused. "5-5" is allowed and makes a steady pace, as the spread in DailyGame is then 1.
      play.fewestTicks = static_cast<int32_t>(number);
      play.mostTicks = static_cast<int32_t>(most);
    } else if (name == "--name") {
      play.name = Utf8ToCp437(value);
    } else {
      // Each value's check is part of its branch's condition, so a known option with a bad value
      // ends here just like an unknown one.
      return Fail("bad option '" + std::string(arg) + "'\n" + Usage);
    }
  }
  if (listPath.empty() || play.date.empty()) return Fail(std::string("--list and --date, please\n") + Usage);
  // Binary mode keeps the bytes as they are on disk, since the record carries their SHA-256.
  std::ifstream in(listPath, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string hash = Sha256Hex(bytes);
  std::string problem;
  const auto list = WordList::FromBytes(bytes, problem);
  // Asked before the list's own problem: a file that cannot be opened yields no bytes, and
  // FromBytes would then blame a missing alphabet line.
  if (!in.good() && !in.eof()) return Fail(listPath + ": cannot be read");
  if (!list) return Fail(listPath + ": " + problem);
  // With no '/' in the path, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the
  // whole text.
  const std::string fileName = listPath.substr(listPath.find_last_of('/') + 1);
  std::fputs(FormatRecord(DailyGame(*list, fileName, hash, play)).c_str(), stdout);
  return 0;
}
