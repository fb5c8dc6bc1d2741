// talmero-solve: every word of a board, given as letters or dealt as the game deals it for a seed.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board.h"
#include "rules/board_words.h"
#include "rules/rules.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "platform/ascii_case.h"
#include "rules/cp437.h"
#include "platform/dos.h"
#include "platform/machine.h"

namespace {

constexpr int BadCommandLine = 2;
constexpr char VersionLine[] = "talmero-solve 1.0\n";
constexpr char Usage[] =
    "usage: talmero-solve --mode=MODE (--board=ROWS | --seed=N [--game=K]) LEXICON\n"
    "\n"
    "Prints every word of the word list LEXICON (a TAL*.LEX file) that can be built on a board\n"
    "under the mode's rule, each cell used once and at most 10 letters: longest first, with the\n"
    "number of words of each length.\n"
    "\n"
    "  --mode=MODE   EasyVex (4 x 3, any cell), WordVex (5 x 3, a cell touching the word edge to\n"
    "                edge) or BagoVex (5 x 7, a neighbour of the last cell, diagonals too)\n"
    "  --board=ROWS  the board's letters, row by row from the top, rows separated by '/' or a\n"
    "                line end: letters of the word list's alphabet, in UTF-8\n"
    "  --seed=N      the board the game deals with --seed=N (0 to 4294967295) ...\n"
    "  --game=K      ... for its K-th game in the run (default 1)\n"
    "  --help        show this text\n"
    "  --version     show the version\n"
    "\n"
    "Exit codes: 0 done; 1 the word list cannot be used; 2 a bad command line.\n";

struct SolveOptions {
  int16_t mode = -1;
  std::optional<std::string> board;  // UTF-8 rows
  std::optional<uint32_t> seed;
  std::optional<uint32_t> game;
  std::string lexicon;
};

bool ParseWhole(std::string_view text, uint64_t& value) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  return problem == std::errc() && end == text.data() + text.size();
}

class CommandLine {
 public:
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
      const std::size_t equals = arg.find('=');
      const std::string_view name = arg.substr(0, equals);
      std::optional<std::string_view> value;
      if (equals != std::string_view::npos) value = arg.substr(equals + 1);
      if (name == "--help" || name == "--version") {
        if (value) return Fail(std::string(name) + " takes no value");
        std::fputs(name == "--help" ? Usage : VersionLine, stdout);
        return 1;
      }
      if (name != "--mode" && name != "--board" && name != "--seed" && name != "--game") {
        return Fail("unknown option '" + std::string(name) + "' (see --help)");
      }
      if (!value && i + 1 < args.size() && !args[i + 1].starts_with("--")) value = args[++i];
      if (!value || value->empty()) return Fail(std::string(name) + " needs a value");
      if (const int result = Option(name, *value); result != 0) return result;
    }
    return Finish();
  }

  const std::string& Message() const { return message_; }

 private:
  int Fail(const std::string& what) {
    message_ = what;
    return BadCommandLine;
  }

  int Option(std::string_view name, std::string_view value) {
    if (name == "--board") {
      options_.board = std::string(value);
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

  int Finish() {
    if (options_.mode < 0) return Fail("--mode is needed: EasyVex, WordVex or BagoVex");
    if (options_.board && options_.seed) return Fail("--board and --seed: one or the other");
    if (!options_.board && !options_.seed) return Fail("--board=ROWS or --seed=N is needed");
    if (options_.game && !options_.seed) return Fail("--game needs --seed");
    if (options_.lexicon.empty()) return Fail("a word list is needed (see --help)");
    if (options_.lexicon.size() > 255) return Fail("the word list's path is longer than 255 bytes");
    return 0;
  }

  SolveOptions& options_;
  std::string message_;
};

[[noreturn]] void FailOnBoard(const std::string& what) {
  std::fprintf(stderr, "talmero-solve: --board: %s\n", what.c_str());
  Halt(BadCommandLine);
}

bool InAlphabet(uint8_t letter) {
  const uint8_t* alphabet = LexiconStore[1].bytes + AlphabetStart;
  for (uint16_t i = 0; i < AlphabetLength; ++i) {
    if (alphabet[i] == letter) return true;
  }
  return false;
}

// The rows of the text as the mode's board; ends the run when they do not fit it.
Board BoardFromText(const std::string& text, int16_t mode) {
  const ModeRow& shape = ModeTable[mode];
  std::vector<std::string> rows(1);
  for (char ch : text) {
    if (ch == '/' || ch == '\n') {
      rows.emplace_back();
    } else if (ch != '\r') {
      rows.back() += ch;
    }
  }
  if (rows.size() > 1 && rows.back().empty()) rows.pop_back();  // a last line end
  if (rows.size() != static_cast<std::size_t>(shape.rows)) {
    FailOnBoard(std::string(shape.label) + " has " + std::to_string(shape.rows) + " rows, not " +
                std::to_string(rows.size()));
  }
  Board board;
  board.columns = shape.columns;
  board.rows = shape.rows;
  for (int16_t r = 1; r <= shape.rows; ++r) {
    bool ok = true;
    const std::string letters = Utf8ToCp437(rows[r - 1], &ok);
    if (!ok || letters.size() != static_cast<std::size_t>(shape.columns)) {
      FailOnBoard("row " + std::to_string(r) + " '" + rows[r - 1] + "' is not " +
                  std::to_string(shape.columns) + " letters of the game");
    }
    for (int16_t c = 1; c <= shape.columns; ++c) {
      const auto letter = static_cast<uint8_t>(letters[c - 1]);
      if (!InAlphabet(letter)) {
        std::string what = Cp437ToUtf8(std::string(1, static_cast<char>(letter)));
        what.insert(what.begin(), '\'');
        what += "' is not a letter of the word list's alphabet";
        FailOnBoard(what);
      }
      board.letters[c][r] = letter;
    }
  }
  return board;
}

// The board of the game-th game of a run seeded with seed: the run draws random numbers only to
// fill each game's board, so the boards before it are dealt and dropped.
Board DealtBoard(int16_t mode, uint32_t game) {
  Randomize();
  Board board;
  for (uint32_t k = 1; k <= game; ++k)
    board = FillBoard(ModeTable[mode].columns, ModeTable[mode].rows);
  return board;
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

void Solve(const SolveOptions& options) {
  LexiconFileNames[1].Assign(options.lexicon);
  LexiconCount = 1;
  LoadLexicon(1);  // a word list the game could not use ends the run here, as in the game
  const ModeRow& mode = ModeTable[options.mode];
  std::string heading = std::string("Board (") + mode.label;
  Board board;
  if (options.seed) {
    const uint32_t game = options.game.value_or(1);
    board = DealtBoard(options.mode, game);
    heading += ", seed " + std::to_string(*options.seed) + ", game " + std::to_string(game);
  } else {
    board = BoardFromText(*options.board, options.mode);
  }
  PrintBoard(board, heading + "):");
  PrintWords(WordsOnBoard(LexiconIndex, options.mode, board));
  ReleaseLexiconStore();
}

}  // namespace

int main(int argc, char** argv) {
  SolveOptions options;
  CommandLine commandLine(options);
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (commandLine.Parse(args)) {
    case 0:
      break;
    case 1:
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    default:
      std::fprintf(stderr, "talmero-solve: %s\n", commandLine.Message().c_str());
      return BadCommandLine;
  }
  // The game's own loading and dealing run on a machine without a screen: no script, no waits.
  MachineOptions machine;
  machine.headless = true;
  machine.seed = options.seed;
  const int code = RunMachine(machine, [&] { Solve(options); });
  if (code == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) return 1;
  return code;
}
