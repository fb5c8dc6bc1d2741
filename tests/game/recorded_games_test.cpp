// The collection of recorded games (tests/records/): each holds as talmero-verify recomputes it,
// with the words and the score its scenario gives by the rules, and a headless replay of it plays
// the same game to the same Hall of Fame entry, its screens as they were recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_directory.h"

namespace {

const std::filesystem::path Records = std::filesystem::path(TALMERO_SOURCE_DIR) / "tests/records";

// What a record's scenario means to give, from its "# expect" lines.
struct Expected {
  std::string words;  // the accepted words, in order, separated by spaces
  std::string score;
  std::string hall;  // the name entered, empty when the score did not enter
};

Expected ExpectedOf(const std::filesystem::path& record) {
  Expected expected;
  std::ifstream in(record);
  for (std::string line; std::getline(in, line);) {
    for (auto [field, value] : {std::pair{"# expect words ", &expected.words},
                                {"# expect score ", &expected.score},
                                {"# expect hall ", &expected.hall}}) {
      if (line.starts_with(field)) *value = line.substr(std::string_view(field).size());
    }
  }
  return expected;
}

std::vector<std::filesystem::path> RecordFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(Records)) {
    if (entry.path().extension() == ".rec") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::size_t WordCount(const std::string& words) {
  std::istringstream in(words);
  std::size_t count = 0;
  for (std::string word; in >> word;) ++count;
  return count;
}

std::string Counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + (n == 1 ? one : many);
}

class RecordedGames : public ::testing::Test {
 protected:
  void SetUp() override {
    directory.CopyGameFiles(GraphicsFiles);
    std::filesystem::copy_file(Records / "TALREC.LEX", directory / "TALREC.LEX");
  }
  TestDirectory directory{"records"};
};

}  // namespace

TEST_F(RecordedGames, EveryRecordHoldsWithTheWordsAndScoreOfItsScenario) {
  const std::vector<std::filesystem::path> files = RecordFiles();
  ASSERT_GE(files.size(), 6u);
  for (const auto& record : files) {
    SCOPED_TRACE(record.filename().string());
    const Expected expected = ExpectedOf(record);
    ASSERT_FALSE(expected.score.empty()) << "no '# expect score' line";
    const ProgramRun run = RunProgram(GameFile("talmero-verify"),
                                      record.string() + " TALREC.LEX", directory.Path());
    EXPECT_EQ(run.exitCode, 0) << run.Said();
    const std::size_t words = WordCount(expected.words);
    EXPECT_NE(run.out.find("  " + Counted(words, " word, ", " words, ") +
                           Counted(std::stoul(expected.score), " point", " points") +
                           (words > 0 ? ": " + expected.words : "") + "\n"),
              std::string::npos)
        << run.out;
  }
}

TEST_F(RecordedGames, AHeadlessReplayPlaysEachToTheSameResultAndScreens) {
  for (const auto& record : RecordFiles()) {
    SCOPED_TRACE(record.filename().string());
    const Expected expected = ExpectedOf(record);
    const ProgramRun run = RunProgram(GameFile("talmero"),
                                      "--headless --game-dir=. --replay=" + record.string(),
                                      directory.Path());
    EXPECT_EQ(run.exitCode, 0) << run.Said();
    EXPECT_EQ(run.err, "") << "the replay came out as recorded, screens and all";
    const std::size_t words = WordCount(expected.words);
    std::string line = Counted(words, " word, ", " words, ") +
                       Counted(std::stoul(expected.score), " point", " points");
    if (!expected.hall.empty()) line += "; in the Hall of Fame as " + expected.hall;
    EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << run.out;
  }
  // Watching changes no file: no Hall of Fame is made, none is saved.
  EXPECT_FALSE(std::filesystem::exists(directory / "TALMERO.HSC"));
}

TEST_F(RecordedGames, AReplayWhoseMoveNoLongerFitsItsScreenSaysSoAndEndsWith1) {
  // The first recorded screen of a game changed: the replay plays on, and says where it differs.
  const std::filesystem::path record = Records / "wordvex-edges.rec";
  std::string text = ReadFileText(record);
  const std::size_t at = text.find(" screen ");
  ASSERT_NE(at, std::string::npos);
  text[at + 8] = text[at + 8] == '0' ? '1' : '0';
  directory.Write("changed.rec", text);
  const ProgramRun run =
      RunProgram(GameFile("talmero"), "--headless --game-dir=. --replay=changed.rec",
                 directory.Path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the screen after move 1 is not the recorded one"), std::string::npos)
      << run.err;
}

TEST_F(RecordedGames, ARecordChangedInOneMoveFailsThereWithItsLine) {
  // Each change makes one move of a recorded game wrong; talmero-verify names it and exits 1.
  const std::string text = ReadFileText(Records / "bagovex-long-words-mouse.rec");
  const auto lineOf = [&](const std::string& start) {
    const std::size_t at = text.find(start);
    return std::make_pair(at, text.find('\n', at + 1));
  };
  const auto [firstAt, firstEnd] = lineOf("\nmove ");
  ASSERT_NE(firstAt, std::string::npos);
  const std::string firstMove = text.substr(firstAt + 1, firstEnd - firstAt - 1);
  const int firstLine = static_cast<int>(std::count(text.begin(), text.begin() + firstAt + 1, '\n')) + 1;
  const struct {
    const char* what;
    std::string move;  // the first move as changed
    const char* reason;
  } cases[] = {
      {"a cell off the board", "move 0 pick 6 1", "is not on the board"},
      {"a tick after the time was up", "move 9000 pick 2 3", "after the time was up"},
  };
  for (const auto& c : cases) {
    std::string changed = text;
    changed.replace(firstAt + 1, firstMove.size(), c.move);
    directory.Write("changed.rec", changed);
    const ProgramRun run =
        RunProgram(GameFile("talmero-verify"), "changed.rec TALREC.LEX", directory.Path());
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_NE(run.err.find("game 1, move 1 (line " + std::to_string(firstLine) + "): "),
              std::string::npos)
        << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
  }
  directory.Write("broken.rec", text.substr(0, firstEnd) + " sideways\n");
  const ProgramRun broken =
      RunProgram(GameFile("talmero-verify"), "broken.rec TALREC.LEX", directory.Path());
  EXPECT_EQ(broken.exitCode, 2);
  EXPECT_NE(broken.err.find("line " + std::to_string(firstLine) + ":"), std::string::npos)
      << broken.err;
}
