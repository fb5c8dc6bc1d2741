// talmero-verify: recomputes recorded games from the rules alone, against the word list they
// name, and says whether they hold.
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cp437.h"
#include "rules/game_record.h"
#include "rules/verify.h"
#include "word_list_file.h"

namespace {

// These become the process exit status, so their numbers must stay in step with the Usage text and
// with the literal 0 and 1 in main.
constexpr int Holds = 0;
constexpr int DoesNotHold = 1;
constexpr int Malformed = 2;
// 64 times 1,048,576, or 67,108,864. It limits the record file only; the word list is loaded
// without it.
constexpr std::size_t LargestRecord = 64u << 20;
constexpr char VersionLine[] = "talmero-verify 1.0\n";
constexpr char Usage[] =
    "usage: talmero-verify RECORD LEXICON\n"
    "\n"
    "Recomputes every game of the recorded games RECORD (written by talmero --record=FILE) from\n"
    "the game's rules alone, with the word list LEXICON (a TAL*.LEX file): the board its seed\n"
    "deals, each move under the mode's chaining rule and the clock, the words accepted and the\n"
    "score. Prints each game's words and score.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "Exit codes: 0 every game holds; 1 a move does not hold (it is named), or a file cannot be\n"
    "read; 2 a bad command line or a malformed record (its line is named).\n";

// Hands the code back so that a caller can report and leave in one return statement. Messages go
// to stderr, which keeps stdout for results.
int Fail(const std::string& line, int code) {
  std::fprintf(stderr, "talmero-verify: %s\n", line.c_str());
  return code;
}

// Expects a game that holds: record.mode indexes ModeTable directly, so it must already be in
// range.
void PrintResult(std::size_t number, const GameRecord& record, const Verification& result) {
  const std::string day = record.daily.empty() ? "" : ", the board of the day " + record.daily;
  std::printf("game %zu (%s, seed %u, game %u of its run, %s%s): holds%s\n", number,
              ModeTable[record.mode].label, record.seed, record.game, record.wordList.c_str(),
              day.c_str(), result.ended ? "" : ", not played to its end");
  std::printf("  %zu word%s, %d point%s", result.words.size(), result.words.size() == 1 ? "" : "s",
              result.score, result.score == 1 ? "" : "s");
  // The colon comes with the first word, so a game without words ends its line after the points.
  // Words are kept in CP437 and converted only for printing.
  for (std::size_t k = 0; k < result.words.size(); ++k) {
    std::printf("%s%s", k == 0 ? ": " : " ", Cp437ToUtf8(result.words[k]).c_str());
  }
  std::printf("\n");
}

// Parses the whole record before loading the word list, so a malformed record gives 2 even when
// the list is unreadable too. The first game that fails ends the run, with the results of earlier
// games already printed.
int Verify(const std::string& recordPath, const std::string& lexiconName) {
  std::string text, why;
  if (!ReadWholeFile(recordPath, LargestRecord, text, why)) {
    return Fail(recordPath + ": " + why, DoesNotHold);
  }
  std::vector<GameRecord> records;
  RecordError error;
  if (!ParseRecords(text, records, error)) {
    return Fail(recordPath + ": line " + std::to_string(error.line) + ": " + error.message,
                Malformed);
  }
  std::string message;
  const std::optional<LoadedWordList> loaded = LoadWordListFile(lexiconName, message);
  if (!loaded) return Fail(message, DoesNotHold);
  for (std::size_t k = 0; k < records.size(); ++k) {
    const Verification result = VerifyGame(records[k], *loaded->list, loaded->hash);
    if (!result.holds) {
      std::string where = recordPath + ": game " + std::to_string(k + 1);
      // A badMove of 0 means the failure belongs to no single move, so only the game is named.
      if (result.badMove > 0) {
        where += ", move " + std::to_string(result.badMove) + " (line " +
                 std::to_string(result.line) + ")";
      }
      return Fail(where + ": " + result.reason, DoesNotHold);
    }
    PrintResult(k + 1, records[k], result);
  }
  return Holds;
}

}  // namespace

int main(int argc, char** argv) {
  // Skips the program name; with an argc of 0 the range is empty rather than reversed.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::vector<std::string> files;
  for (std::string_view arg : args) {
    // Arguments are taken in order: "a --help" prints the usage, while "--foo --help" stops at the
    // unknown option.
    if (arg == "--help" || arg == "--version") {
      std::fputs(arg == "--help" ? Usage : VersionLine, stdout);
      // Output is buffered, so a full disk or closed pipe may show only at the flush.
      return std::fflush(stdout) == 0 && !std::ferror(stdout)
                 ? 0
                 : Fail("cannot write the standard output", 1);
    }
    // A single dash does not count as an option: "-x" is taken as a file name.
    if (arg.starts_with("--"))
      return Fail("unknown option '" + std::string(arg) + "' (see --help)", Malformed);
    files.emplace_back(arg);
  }
  if (files.size() != 2)
    return Fail("a recorded game and its word list, please (see --help)", Malformed);
  try {
    const int code = Verify(files[0], files[1]);
    // A failed write replaces whatever code Verify gave, so 0 is never returned for results that
    // did not get out.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
      return Fail("cannot write the standard output", 1);
    return code;
  } catch (const std::bad_alloc&) {
    return Fail("out of memory", DoesNotHold);
  }
}
