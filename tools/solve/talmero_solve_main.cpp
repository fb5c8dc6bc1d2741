// talmero-solve: every word of a board, given as letters or dealt as the game deals it for a seed.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <new>

#include "platform/ascii_case.h"
#include "rules/board_words.h"
#include "rules/calendar.h"
#include "rules/cp437.h"
#include "rules/daily.h"
#include "rules/deal.h"
#include "rules/rules.h"
#include "word_list_file.h"

namespace {

// Turns a command line into one board of letters and prints that board with the words the word
// list allows on it. The arguments are first parsed into a SolveOptions and checked as a whole;
// only then is the word list loaded, because its alphabet is needed both to deal a board and to
// accept a typed one. Letters are held in code page 437 and become UTF-8 on the way out. Results
// go to standard output, complaints to standard error, and the constants here become the exit
// code.
constexpr int Done = 0;
// Besides an unusable word list, this covers running out of memory and a standard output that
// cannot be written.
constexpr int CannotBeDone = 1;
constexpr int BadCommandLine = 2;
constexpr char VersionLine[] = "talmero-solve 1.0\n";
// The number range and mode names written here are repeated in the checks and messages of
// CommandLine::Option, so a change to one needs the other.
constexpr char Usage[] =
    "usage: talmero-solve --mode=MODE (--board=ROWS | --seed=N [--game=K] | --daily=DATE) LEXICON\n"
    "\n"
    "Prints every word of the word list LEXICON (a TAL*.LEX file) that can be built on a board\n"
    "under the mode's rule, each cell used once and at most 10 letters: longest first, with the\n"
    "number of words of each length. A LEXICON without a directory is looked for as the game\n"
    "looks for its word lists: here, in the player's directory, in the installation.\n"
    "\n"
    "  --mode=MODE   EasyVex (4 x 3, any cell), WordVex (5 x 3, a cell touching the word edge to\n"
    "                edge) or BagoVex (5 x 7, a neighbour of the last cell, diagonals too)\n"
    "  --board=ROWS  the board's letters, row by row from the top, rows separated by '/' or a\n"
    "                line end: letters of the word list's alphabet, in UTF-8, either case\n"
    "  --seed=N      the board the game deals with --seed=N (0 to 4294967295) ...\n"
    "  --game=K      ... for its K-th game in the run (default 1)\n"
    "  --daily=DATE  the board of the day DATE (YYYY-MM-DD) for the word list and the mode\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "\n"
    "Exit codes: 0 done; 1 the word list cannot be used; 2 a bad command line.\n";

// Absence has to stay visible until CommandLine::Finish runs: mode -1 and an empty lexicon mean
// not given, and the optionals keep a given seed of 0 apart from no seed.
struct SolveOptions {
  int16_t mode = -1;
  std::optional<std::string> board;  // UTF-8 rows
  std::optional<uint32_t> seed;
  std::optional<uint32_t> game;
  std::optional<std::string> daily;  // YYYY-MM-DD
  std::string lexicon;
};

// Accepts the text only if the number fills it completely: "12x" stops at the x, so end falls
// short and the result is false. A number too large for 64 bits is reported through problem and
// refused too.
bool ParseWhole(std::string_view text, uint64_t& value) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size();
}

class CommandLine {
 public:
  // Keeps a reference, so the options must outlive this object. Parse fills them as it goes, which
  // leaves them partly set after an error.
  explicit CommandLine(SolveOptions& options) : options_(options) {}

  // 0 to solve, 1 after --help or --version, 2 on an error (message says why).
  int Parse(const std::vector<std::string_view>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string_view arg = args[i];
      if (!arg.starts_with("--")) {
        if (!options_.lexicon.empty())
          return Fail("one word list, please: '" + std::string(arg) + "'");
        options_.lexicon = arg;
        continue;
      }
      // The split is at the first equals sign, so any later one belongs to the value.
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(0, equals);
      std::optional<std::string_view> value;
      if (equals != std::string_view::npos) value = arg.substr(equals + 1);
      // Acts at once, so arguments after --help are not looked at, while an error in an earlier
      // argument has already ended the parse.
      if (name == "--help" || name == "--version") {
        if (value) return Fail(std::string(name) + " takes no value");
        std::fputs(name == "--help" ? Usage : VersionLine, stdout);
        return 1;
      }
      // Names are checked before a value is fetched, so an unknown option does not swallow the
      // next argument. Option relies on this too: what it has not matched by its end must be
      // --game.
      if (name != "--mode" && name != "--board" && name != "--seed" && name != "--game" &&
          name != "--daily") {
        return Fail("unknown option '" + std::string(name) + "' (see --help)");
      }
      // Allows "--seed 7" as well as "--seed=7"; the increment keeps the 7 from being read again
      // as the word list. A following argument that begins with "--" is not taken, and "--seed="
      // counts as a value, an empty one, which the next line refuses.
      if (!value && i + 1 < args.size() && !args[i + 1].starts_with("--")) value = args[++i];
      if (!value || value->empty()) return Fail(std::string(name) + " needs a value");
      if (const int result = Option(name, *value); result != 0) return result;
    }
    return Finish();
  }

  const std::string& Message() const { return message_; }

 private:
  // Returns the error code so that a caller can record the message and leave in one statement.
  int Fail(const std::string& what) {
    message_ = what;
    return BadCommandLine;
  }

  int Option(std::string_view name, std::string_view value) {
    if (name == "--board") {
      options_.board = std::string(value);
      return 0;
    }
    if (name == "--daily") {
      // The day number only proves that the date is valid; the text itself is kept, since
      // DailyBoardFor takes the date in that form.
      if (!DayNumber(value)) return Fail("--daily: '" + std::string(value) + "' is no date YYYY-MM-DD");
      options_.daily = std::string(value);
      return 0;
    }
    if (name == "--mode") {
      for (int16_t mode = 0; mode < ModeCount; ++mode) {
        if (EqualIgnoringCase(value, ModeTable[mode].label)) options_.mode = mode;
      }
      if (options_.mode >= 0) return 0;
      return Fail("--mode: unknown mode '" + std::string(value) +
                  "' (EasyVex, WordVex or BagoVex)");
    }
    // Wider than the stored 32 bits, so that 4294967296 is still read correctly and then refused
    // by the range check instead of wrapping to 0.
    uint64_t number = 0;
    if (name == "--seed") {
      if (!ParseWhole(value, number) || number > UINT32_MAX) {
        return Fail("--seed: '" + std::string(value) + "' is not a number from 0 to 4294967295");
      }
      options_.seed = static_cast<uint32_t>(number);
      return 0;
    }
    if (!ParseWhole(value, number) || number < 1 || number > 1000000) {
      return Fail("--game: '" + std::string(value) + "' is not a number from 1 to 1000000");
    }
    options_.game = static_cast<uint32_t>(number);
    return 0;
  }

  // Holds the rules that involve several options. They can be judged only after the last argument,
  // which lets the options come in any order.
  int Finish() {
    if (options_.mode < 0) return Fail("--mode is needed: EasyVex, WordVex or BagoVex");
    // Counts which sources were given, not their values, so --seed=0 counts as one. Solve depends
    // on exactly one being set.
    const int boards = (options_.board ? 1 : 0) + (options_.seed ? 1 : 0) + (options_.daily ? 1 : 0);
    if (boards > 1) return Fail("--board, --seed and --daily: one of them");
    if (boards == 0) return Fail("--board=ROWS, --seed=N or --daily=DATE is needed");
    if (options_.game && !options_.seed) return Fail("--game needs --seed");
    if (options_.lexicon.empty()) return Fail("a word list is needed (see --help)");
    if (options_.lexicon.size() > 255) return Fail("the word list's path is longer than 255 bytes");
    return 0;
  }

  SolveOptions& options_;
  std::string message_;
};

// A letter of the board as the word list has it: itself when the alphabet holds it, else its
// capital (boards may be typed in small letters).
std::optional<uint8_t> BoardLetter(char32_t typed, std::string_view alphabet) {
  // The typed form is tried first, so a small letter that the alphabet itself contains is not
  // turned into its capital.
  for (char32_t ch : {typed, CapitalOf(typed)}) {
    const int letter = UnicodeToCp437(ch);
    // A negative result means the character has no code; it must be ruled out before the cast,
    // which could otherwise turn it into some valid letter.
    if (letter >= 0 && alphabet.find(static_cast<char>(letter)) != std::string_view::npos) {
      return static_cast<uint8_t>(letter);
    }
  }
  return std::nullopt;
}

// The rows of the text as the mode's board; false with the reason when they do not fit it.
bool BoardFromText(const std::string& text, int16_t mode, std::string_view alphabet, Board& board,
                   std::string& problem) {
  const ModeRow& shape = ModeTable[mode];
  // Starts with one empty row so that rows.back() exists from the first character on. "ABC/DEF"
  // gives two rows, and carriage returns are dropped so that both styles of line end work.
  std::vector<std::string> rows(1);
  for (char ch : text) {
    if (ch == '/' || ch == '\n') {
      rows.emplace_back();
    } else if (ch != '\r') {
      rows.back() += ch;
    }
  }
  // "ABC/DEF/" leaves an empty third row behind, which is removed here. Only one is removed, so a
  // further empty row still counts as a wrong number of rows.
  if (rows.size() > 1 && rows.back().empty()) rows.pop_back();  // a last line end
  if (rows.size() != static_cast<std::size_t>(shape.rows)) {
    problem = std::string(shape.label) + " has " + std::to_string(shape.rows) + " rows, not " +
              std::to_string(rows.size());
    return false;
  }
  board.columns = shape.columns;
  board.rows = shape.rows;
  // The board is indexed from 1, column first, while rows and letters count from 0, hence the r -
  // 1 and c - 1 below.
  for (int16_t r = 1; r <= shape.rows; ++r) {
    // The length is compared after decoding, because an accented letter takes more than one byte
    // in UTF-8 but fills one cell.
    const std::u32string letters = Utf8ToUnicode(rows[r - 1]);
    if (letters.size() != static_cast<std::size_t>(shape.columns)) {
      problem = "row " + std::to_string(r) + " '" + rows[r - 1] + "' is not " +
                std::to_string(shape.columns) + " letters";
      return false;
    }
    for (int16_t c = 1; c <= shape.columns; ++c) {
      const std::optional<uint8_t> letter = BoardLetter(letters[c - 1], alphabet);
      if (!letter) {
        std::string shown;
        AppendUtf8(shown, letters[c - 1]);
        problem = "'" + shown + "' is not a letter of the word list's alphabet";
        return false;
      }
      board.letters[c][r] = *letter;
    }
  }
  return true;
}

void PrintBoard(const Board& board, const std::string& heading) {
  std::printf("%s\n", heading.c_str());
  for (int16_t r = 1; r <= board.rows; ++r) {
    std::string row = " ";
    for (int16_t c = 1; c <= board.columns; ++c) {
      row += ' ';
      row += static_cast<char>(board.letters[c][r]);
    }
    std::printf("%s\n", Cp437ToUtf8(row).c_str());
  }
}

// Needs the words sorted longest first: next runs through the list once and each length takes its
// count from there. With two words of 5 letters and three of 4, the first heading covers words 0
// and 1, the second 2 to 4.
void PrintWords(const std::vector<std::string>& words) {
  const std::vector<int> counts = CountByLength(words);
  std::size_t next = 0;
  for (int length = MaxLetters; length >= 1; --length) {
    if (counts[length] == 0) continue;
    std::printf("%d letter%s: %d\n", length, length == 1 ? "" : "s", counts[length]);
    for (int n = 0; n < counts[length]; ++n) {
      std::printf("  %s\n", Cp437ToUtf8(words[next++]).c_str());
    }
  }
  std::printf("%zu word%s\n", words.size(), words.size() == 1 ? "" : "s");
}

int Solve(const SolveOptions& options) {
  std::string message;
  const std::optional<LoadedWordList> loaded = LoadWordListFile(options.lexicon, message);
  if (!loaded) {
    std::fprintf(stderr, "talmero-solve: %s\n", message.c_str());
    return CannotBeDone;
  }
  // Refers to data reached through loaded, which therefore has to stay in scope until the words
  // are printed.
  const WordList& list = *loaded->list;
  const ModeRow& mode = ModeTable[options.mode];
  // The bracket stays open so that the branches can add the seed or game; the closing one is added
  // when the board is printed.
  std::string heading = std::string("Board (") + mode.label;
  Board board;
  if (options.seed) {
    const uint32_t game = options.game.value_or(1);
    board = DealtBoardOfGame(options.mode, list.Alphabet(), *options.seed, game);
    heading += ", seed " + std::to_string(*options.seed) + ", game " + std::to_string(game);
  } else if (options.daily) {
    const DailyBoard day = DailyBoardFor(*options.daily, options.mode, list, loaded->hash);
    board = day.board;
    heading = "Board of the day " + *options.daily + " (" + mode.label + ", seed " +
              std::to_string(day.seed);
  } else if (std::string problem; !BoardFromText(*options.board, options.mode, list.Alphabet(),
                                                 board, problem)) {
    // The typed board can be checked only against the loaded alphabet, so this command line error
    // surfaces late. The board may be partly filled by then and is not used.
    std::fprintf(stderr, "talmero-solve: --board: %s\n", problem.c_str());
    return BadCommandLine;
  }
  PrintBoard(board, heading + "):");
  PrintWords(WordsOnBoard(list.Index(), options.mode, board));
  return Done;
}

}  // namespace

int main(int argc, char** argv) {
  SolveOptions options;
  CommandLine commandLine(options);
  // Skips the program name; with argc 0 there is none, and the range must then be empty instead of
  // starting past its end.
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (commandLine.Parse(args)) {
    case 0:
      break;
    case 1:
      // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
      // that failed earlier.
      if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return Done;
      std::fputs("talmero-solve: cannot write the standard output\n", stderr);
      return CannotBeDone;
    default:
      std::fprintf(stderr, "talmero-solve: %s\n", commandLine.Message().c_str());
      return BadCommandLine;
  }
  try {
    const int code = Solve(options);
    // Checked only after success, so that an error code from Solve is passed on unchanged.
    if (code == Done && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
      std::fputs("talmero-solve: cannot write the standard output\n", stderr);
      return CannotBeDone;
    }
    return code;
  } catch (const std::bad_alloc&) {
    std::fputs("talmero-solve: out of memory\n", stderr);
    return CannotBeDone;
  }
}
