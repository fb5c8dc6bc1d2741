// talmero-solve as a player runs it: its command line, its output, and a seeded game played
// headless in which the game accepts every word it lists and none it does not.
#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "halloffame/hall_table.h"
#include "rules/cp437.h"
#include "support/board_paths.h"
#include "support/lexicon_bytes.h"
#include "support/program_run.h"
#include "support/test_directory.h"

namespace {

const char* const ModeNames[] = {"EasyVex", "WordVex", "BagoVex"};

// What talmero-solve printed: the board's rows and the words, in the game's letters.
struct Solved {
  std::vector<std::string> rows;
  std::vector<std::string> words;
};

Solved Parse(const std::string& out) {
  Solved solved;
  std::istringstream lines(out);
  std::string line;
  bool inBoard = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("Board (")) {
      inBoard = true;
    } else if (line.starts_with("  ") && inBoard) {
      const std::string letters = Utf8ToCp437(line);
      std::string row;
      for (std::size_t i = 2; i < letters.size(); i += 2) row += letters[i];  // "  A B C"
      solved.rows.push_back(row);
    } else if (line.starts_with("  ")) {
      solved.words.push_back(Utf8ToCp437(line.substr(2)));
    } else {
      inBoard = false;
    }
  }
  return solved;
}

// Keys that walk the keyboard cursor from one cell to another.
std::string CursorKeys(BoardPlace& cursor, BoardPlace to) {
  std::string keys;
  for (; cursor.column < to.column; ++cursor.column) keys += "key Right\n";
  for (; cursor.column > to.column; --cursor.column) keys += "key Left\n";
  for (; cursor.row < to.row; ++cursor.row) keys += "key Down\n";
  for (; cursor.row > to.row; --cursor.row) keys += "key Up\n";
  return keys;
}

class SolveProgramTest : public ::testing::Test {
 protected:
  ProgramRun Solve(const std::string& arguments) {
    return RunProgram(GameFile("talmero-solve"), arguments, directory.Path());
  }

  TestDirectory directory{"solve"};
};

}  // namespace

TEST_F(SolveProgramTest, BadCommandLinesNameTheOptionAndExitWith2) {
  directory.Write("TALTEST.LEX", LexiconBytes("Test", "ABCD", {"AB"}));
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"TALTEST.LEX", "--mode is needed"},
      {"--mode=SpeedVex --seed=1 TALTEST.LEX", "--mode: unknown mode 'SpeedVex'"},
      {"--mode=EasyVex TALTEST.LEX", "--board=ROWS, --seed=N or --daily=DATE is needed"},
      {"--mode=EasyVex --seed=-1 TALTEST.LEX", "--seed: '-1' is not a number"},
      {"--mode=EasyVex --seed=4294967296 TALTEST.LEX", "--seed: '4294967296'"},
      {"--mode=EasyVex --seed=1 --game=0 TALTEST.LEX", "--game: '0'"},
      {"--mode=EasyVex --game=2 --board=ABCD/ABCD/ABCD TALTEST.LEX", "--game needs --seed"},
      {"--mode=EasyVex --seed=1 --board=ABCD/ABCD/ABCD TALTEST.LEX", "--board, --seed and --daily"},
      {"--mode=EasyVex --daily=2027-01-02 --seed=1 TALTEST.LEX", "--board, --seed and --daily"},
      {"--mode=EasyVex --daily=2027-02-30 TALTEST.LEX", "--daily: '2027-02-30' is no date"},
      {"--mode=EasyVex --seed=1", "a word list is needed"},
      {"--mode=EasyVex --seed=1 TALTEST.LEX OTHER.LEX", "one word list, please"},
      {"--mode=EasyVex TALTEST.LEX --seed", "--seed needs a value"},
      {"--colour=red TALTEST.LEX", "unknown option '--colour'"},
      {"--help=me", "--help takes no value"},
      {"--mode=EasyVex --board=ABCD/ABCD TALTEST.LEX", "--board: EasyVex has 3 rows, not 2"},
      {"--mode=WordVex --board=ABCD/ABCD/ABCD TALTEST.LEX", "--board: row 1 'ABCD' is not 5"},
      {"--mode=EasyVex --board=ABCD/ABCE/ABCD TALTEST.LEX", "'E' is not a letter of the word"},
      {"--mode=EasyVex --board=abce/ABCD/ABCD TALTEST.LEX", "'e' is not a letter of the word"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Solve(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

TEST_F(SolveProgramTest, HelpAndVersionExitWith0) {
  const ProgramRun help = Solve("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("usage: talmero-solve --mode=MODE")) << help.out;
  const ProgramRun version = Solve("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "talmero-solve 1.0\n");
}

TEST_F(SolveProgramTest, AWordListThatCannotBeUsedIsSaidOnStandardErrorWithItsReasonAnd1) {
  directory.Write("TALBAD.LEX", "*Test\r\nno alphabet here\r\n");
  const struct {
    const char* file;
    std::string message;
  } cases[] = {
      {"TALBAD.LEX", "The word list \"TALBAD.LEX\" has no alphabet line"},
      {"TALGONE.LEX", "there is no word list \"TALGONE.LEX\" in the current directory"},
      {"TALGONE.LEX", "in " + (directory / "home/talmero").string()},
      {"./TALGONE.LEX", "The word list \"./TALGONE.LEX\" cannot be read: No such file"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(GameFile("talmero-solve"),
                                      std::string("--mode=EasyVex --seed=1 ") + c.file,
                                      directory.Path(),
                                      {.environment = {"XDG_DATA_HOME=" + (directory / "home").string()}});
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.file;
  }
}

TEST_F(SolveProgramTest, APlainNameIsLookedForAsTheGameLooksForItsWordLists) {
  // Not here, but in the player's own directory.
  std::filesystem::create_directories(directory / "home/talmero");
  std::filesystem::create_directories(directory / "elsewhere");
  std::ofstream(directory / "home/talmero/TALMINE.LEX", std::ios::binary)
      << LexiconBytes("Mine", "ABCD", {"AB"});
  const ProgramRun run = RunProgram(
      GameFile("talmero-solve"), "--mode=EasyVex --board=abcd/ABCD/AbCd TALMINE.LEX",
      directory / "elsewhere", {.environment = {"XDG_DATA_HOME=" + (directory / "home").string()}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Board (EasyVex):\n  A B C D\n  A B C D\n  A B C D\n2 letters: 1\n  AB\n1 word\n")
      << "a board in small letters is the board in capitals";
}

TEST_F(SolveProgramTest, PrintsTheBoardAndTheWordsByLengthInUtf8) {
  // The alphabet and the words in code page 437: 8E is Ä.
  directory.Write("TALTEST.LEX", LexiconBytes("Test", "AB\x8E",
                                              {"\x8E"
                                               "B",
                                               "BAB", "A", "ABBA", "BBB",
                                               "\x8E\x8E\x8E"
                                               "A"}));
  const ProgramRun run = Solve("--mode=WordVex --board=ÄBAAA/ÄAAAB/AAAAB TALTEST.LEX");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "Board (WordVex):\n"
            "  Ä B A A A\n"
            "  Ä A A A B\n"
            "  A A A A B\n"
            "4 letters: 1\n"
            "  ABBA\n"
            "3 letters: 1\n"
            "  BAB\n"
            "2 letters: 1\n"
            "  ÄB\n"
            "1 letter: 1\n"
            "  A\n"
            "4 words\n");
}

// The seeded game as talmero plays it: its second game in each mode on a shipped list. One run
// submits every listed word, and the Hall of Fame counts them all; another submits strings that
// can be built on the board but are not listed, and the game takes none of them.
TEST_F(SolveProgramTest, TheGameAcceptsEveryListedWordOfASeededGameAndNoOther) {
  const char* const lists[] = {"TALENG.LEX", "TALFRA.LEX", "TALDEU.LEX"};  // by mode
  int played = 0;
  for (int mode = 0; mode < 3; ++mode) {
    if (!std::filesystem::exists(GameFile(lists[mode]))) continue;
    ++played;
    SCOPED_TRACE(std::string(ModeNames[mode]) + " on " + lists[mode]);
    directory.CopyGameFiles(DriverFiles);
    directory.CopyGameFile(lists[mode]);
    const ProgramRun solved =
        Solve(std::string("--mode=") + ModeNames[mode] + " --seed=4242 --game=2 " + lists[mode]);
    ASSERT_EQ(solved.exitCode, 0) << solved.err;
    const Solved board = Parse(solved.out);
    ASSERT_FALSE(board.words.empty());
    const std::set<std::string> listed(board.words.begin(), board.words.end());
    // Strings along random paths of the mode that the list does not hold.
    std::mt19937 random(static_cast<unsigned>(mode));
    std::vector<std::string> unlisted;
    for (int tries = 0; unlisted.size() < 40 && tries < 10000; ++tries) {
      std::vector<BoardPlace> path;
      std::string text;
      const std::size_t length = 2 + random() % 5;
      for (int steps = 0; path.size() < length && steps < 1000; ++steps) {
        const BoardPlace cell{1 + static_cast<int>(random() % board.rows[0].size()),
                              1 + static_cast<int>(random() % board.rows.size())};
        if (!MayFollow(mode, path, cell)) continue;
        path.push_back(cell);
        text += board.rows[cell.row - 1][cell.column - 1];
      }
      if (path.size() == length && !listed.count(text)) unlisted.push_back(text);
    }
    // Returns the score and the word count of the mode's first place in the Hall of Fame.
    auto play = [&](const std::vector<std::string>& words,
                    bool accepted) -> std::pair<int32_t, int> {
      // The language and the mode; the first game runs out, its Hall of Fame is passed ("not
      // enough points", the listing) and the prompt goes on to the second game.
      std::string script = "key Enter\n";
      for (int m = 0; m < mode; ++m) script += "key Down\n";
      script += "key Enter\nkey Enter\nwait 405\nkey Enter\nkey Enter\nkey Space\nkey Enter\n";
      BoardPlace cursor{1, 1};
      for (const std::string& word : words) {
        const auto path = PathFor(mode, board.rows, word);
        EXPECT_TRUE(path) << Cp437ToUtf8(word);
        if (!path) continue;
        for (const BoardPlace& cell : *path) script += CursorKeys(cursor, cell) + "key Enter\n";
        script += "key Enter\n";  // the last cell again: submitted
        // A curious word stays chosen: its letters are taken back.
        for (std::size_t k = 0; !accepted && k < word.size(); ++k) script += "key Backspace\n";
      }
      script += "wait 6000\n";
      // A name for the Hall of Fame, or the key after "not enough points"; the listing; Esc.
      script += accepted ? "type Solver\nkey Enter\n" : "key Enter\n";
      script += "key Enter\nkey Esc\n";
      directory.Write("game.script", script);
      std::filesystem::remove(directory / "TALMERO.HSC");
      const ProgramRun run =
          RunProgram(GameFile("talmero"), "--headless --script=game.script --no-mouse --seed=4242",
                     directory.Path());
      EXPECT_EQ(run.exitCode, 0) << run.Said();
      HallOfFameRecord hall{};
      const std::string file = directory.Read("TALMERO.HSC");
      EXPECT_EQ(file.size(), sizeof hall);
      if (file.size() != sizeof hall) return {-1, -1};
      std::memcpy(&hall, file.data(), sizeof hall);
      return {hall.score[mode * 100], hall.words[mode * 100]};
    };
    const auto [score, words] = play(board.words, true);
    EXPECT_GT(score, 0);
    EXPECT_EQ(words, static_cast<int>(board.words.size())) << "the words accepted of those listed";
    EXPECT_EQ(play(unlisted, false).first, 0) << "an unlisted string was accepted";
    std::filesystem::remove(directory / lists[mode]);
  }
  if (played == 0) GTEST_SKIP() << "no shipped lexicon was built";
}
