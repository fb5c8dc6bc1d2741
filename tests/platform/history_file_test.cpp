// Appending to the history: whole lines after whatever the file held, a line end before a torn
// last line, never through a link nor into a pipe, and many processes appending at once losing
// none; --stats of the real program.
#include "platform/history_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "rules/history.h"
#include "support/program_run.h"

namespace {

// Builds history entries that can be told apart by player and game number, appends them as
// formatted lines and reads the file back with ReadHistory. Since GameNumber gives the same entry
// for the same arguments, a test can rebuild what it expects instead of storing it. The tests go
// from one writer, through paths that are no plain file, to eight processes sharing one file. The
// last runs the real program on such a history and compares its words.
HistoryEntry GameNumber(int player, int n) {
  HistoryEntry entry;
  entry.time = "2027-01-02T10:00:00Z";
  entry.language = "Player " + std::to_string(player);
  entry.wordList = "TALTEST.LEX";
  entry.mode = 1;
  entry.seed = static_cast<uint32_t>(player);
  entry.game = static_cast<uint32_t>(n + 1);
  entry.score = n;
  entry.total = 10;
  return entry;
}

// Folds the result into one string, empty on success and the reason otherwise, so that a failed
// comparison prints why the append was refused.
std::string Append(const std::string& path, const std::string& line) {
  std::string reason;
  return AppendLineToFile(path, line, reason) ? "" : reason;
}

}  // namespace

TEST(AppendLineToFile, AddsWholeLinesAfterWhatTheFileHeld) {
  ScratchDirectory scratch;
  const std::string path = scratch.In("TALMERO.HIS");
  const std::string first = FormatHistoryLine(GameNumber(1, 0));
  const std::string second = FormatHistoryLine(GameNumber(1, 1));
  EXPECT_EQ(Append(path, first), "");
  EXPECT_EQ(Append(path, second), "");
  EXPECT_EQ(scratch.Read("TALMERO.HIS"), first + second);
  // A line cut short by a kill: the next one starts on a line of its own.
  scratch.Write("TALMERO.HIS", first + second.substr(0, 20));
  EXPECT_EQ(Append(path, second), "");
  // The torn piece is kept and closed with a line end. Without that the new line would be glued to
  // it and both would be lost; here only the torn one counts as skipped.
  EXPECT_EQ(scratch.Read("TALMERO.HIS"), first + second.substr(0, 20) + "\n" + second);
  const History history = ReadHistory(scratch.Read("TALMERO.HIS"));
  EXPECT_EQ(history.entries.size(), 2u);
  EXPECT_EQ(history.skipped, 1);
}

TEST(AppendLineToFile, NeverWritesThroughALinkNorWaitsOnAPipe) {
  ScratchDirectory scratch;
  scratch.Write("elsewhere.txt", "kept\n");
  std::filesystem::create_symlink(scratch / "elsewhere.txt", scratch / "TALMERO.HIS");
  EXPECT_NE(Append(scratch.In("TALMERO.HIS"), "line\n"), "");
  EXPECT_EQ(scratch.Read("elsewhere.txt"), "kept\n");
  // Nobody has this pipe open for reading, so a plain blocking open for writing would wait for
  // ever; the append has to return with a reason instead.
  ASSERT_EQ(::mkfifo(scratch.In("PIPE.HIS").c_str(), 0600), 0);
  EXPECT_EQ(Append(scratch.In("PIPE.HIS"), "line\n"), "it is not a plain file");
  std::filesystem::create_directory(scratch / "DIR.HIS");
  EXPECT_NE(Append(scratch.In("DIR.HIS"), "line\n"), "");
}

// Processes that end their games at the same moment, again and again: every line lands whole,
// each player's in its order.
TEST(AppendLineToFile, GamesEndingAtOnceAllLand) {
  constexpr int Players = 8, Games = 150;
  ScratchDirectory scratch;
  const std::string path = scratch.In("TALMERO.HIS");
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> players;
  for (int player = 0; player < Players; ++player) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      char go = 0;
      ::close(start[1]);
      // The read returns 0 only once every copy of the write end is closed. That is why each child
      // first closes the copy it inherited: keeping it would leave the child waiting on itself.
      if (::read(start[0], &go, 1) != 0) ::_exit(3);  // every player starts when the pipe closes
      std::string reason;
      for (int n = 0; n < Games; ++n) {
        // _exit ends the child at once with a code for the parent, without running the test
        // program's own exit handlers in the copy.
        if (!AppendLineToFile(path, FormatHistoryLine(GameNumber(player, n)), reason)) ::_exit(1);
      }
      ::_exit(0);
    }
    players.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t pid : players) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const History history = ReadHistory(scratch.Read("TALMERO.HIS"));
  EXPECT_EQ(history.skipped, 0);
  // 8 players with 150 games each make 1200 lines. The size is asserted before the entries are
  // walked.
  ASSERT_EQ(history.entries.size(), static_cast<std::size_t>(Players * Games));
  std::vector<int> next(Players, 0);
  for (const HistoryEntry& entry : history.entries) {
    // GameNumber stored the player's number as the seed, which tells whose line this is.
    const int player = static_cast<int>(entry.seed);
    // next holds the game expected from each player: lines of different players may mix freely,
    // but a lost, doubled or swapped line of one player breaks the comparison.
    EXPECT_EQ(entry, GameNumber(player, next[player]++));
  }
  for (int player = 0; player < Players; ++player) EXPECT_EQ(next[player], Games);
}

TEST(TalmeroStats, PrintsTheSummaryOfTheGameDirectorysHistoryWithoutAWindow) {
  ScratchDirectory scratch;
  // One whole game with score 5, then a fragment without a line end. The summary must count one
  // game and one damaged line, and with a single game the best score and the median are both 5.
  scratch.Write("TALMERO.HIS", FormatHistoryLine(GameNumber(1, 5)) + "torn\t");
  const ProgramRun run = RunProgram(GameFile("talmero"), "--stats --game-dir=" + scratch.Dir() +
                                                             " --clock=2027-01-02T12:00:00",
                                    scratch.Path(), {{"DISPLAY", "WAYLAND_DISPLAY"}});
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("History file: " + scratch.In("TALMERO.HIS") +
                                  "\nThe history holds 1 game (1 damaged line left out).\n\n"
                                  "Player 1, WordVex: 1 game\n  best score 5, median 5\n"))
      << run.out;

  std::filesystem::remove(scratch / "TALMERO.HIS");
  // A directory under the history's name exists but cannot be read as a file, so the program must
  // report it and exit with 1 instead of showing an empty history.
  std::filesystem::create_directory(scratch / "TALMERO.HIS");
  const ProgramRun unreadable =
      RunProgram(GameFile("talmero"), "--stats --game-dir=" + scratch.Dir(), scratch.Path());
  EXPECT_EQ(unreadable.exitCode, 1);
  EXPECT_EQ(unreadable.err, "talmero: --stats: cannot read the history " +
                                scratch.In("TALMERO.HIS") + ": it cannot be read as a plain file\n");
}
