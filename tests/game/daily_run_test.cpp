// Whole runs of talmero --daily: the board of the day dealt by the game's own generator for a
// range of days and every shipped list, one game and then the result to share, whose numbers are
// the game's; the same board at one instant in every time zone; three days of play by the clock,
// each day's record kept and checked, and --stats reading the streak.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/daily_game.h"
#include "game/game_fixture.h"
#include "halloffame/hall_table.h"
#include "platform/dos.h"
#include "rules/board_words.h"
#include "rules/calendar.h"
#include "rules/daily.h"
#include "rules/daily_result.h"
#include "rules/game_record.h"
#include "rules/history.h"
#include "rules/sha256.h"
#include "support/board_paths.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr char Alphabet[] = "ABCDE";
const std::vector<std::string> Words = {"AB", "BA", "AD", "DA", "BE", "ED", "DE", "ABC", "CAB",
                                        "BAD", "DAB", "BED", "ACE", "BEAD", "ABBA", "DECADE"};

// The board's rows from the top, as the record writes them ("ABCD/EFGH/IJKL"), one by one.
std::vector<std::string> Rows(const Board& board) {
  std::vector<std::string> rows(1);
  for (char ch : BoardRows(board)) {
    if (ch == '/') {
      rows.emplace_back();
    } else {
      rows.back() += ch;
    }
  }
  return rows;
}

class DailyRun : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    WriteLexicon(Alphabet, Words);
    bytes_ = directory.Read("TALTEST.LEX");
    std::string problem;
    list_.emplace(std::move(*WordList::FromBytes(bytes_, problem)));
  }

  DailyBoard DayOf(const std::string& date, int16_t mode = 0) const {
    return DailyBoardFor(date, mode, *list_, Sha256Hex(bytes_));
  }

  // The run in the test's directory (its game directory) with the clock set in the time zone.
  ProgramRun Play(const Script& script, const std::string& clock, const std::string& zone = "UTC0",
                  const std::string& more = "") {
    directory.Write("daily.script", script.text);
    return RunProgram(GameFile("talmero"),
                      "--headless --no-mouse --daily --script=daily.script --clock=" + clock + more,
                      directory.Path(), {{"TZ=" + zone}});
  }

  // Language, EasyVex, "Ready!", a screenshot of the board, the time running out without a word,
  // "Not enough points", the listing: then the share screen, whose key ends the run.
  static Script WithoutAWord() {
    Script script;
    script.Key("Enter").Key("Enter").Key("Enter").Line("screenshot board.png");
    script.Wait(405).Key("Enter").Key("Enter").Line("screenshot share.png").Key("Enter");
    return script;
  }

  GameRecord RecordIn(const std::string& name) const {
    std::vector<GameRecord> games;
    RecordError error;
    EXPECT_TRUE(ParseRecords(directory.Read(name), games, error)) << name << ": " << error.message;
    EXPECT_EQ(games.size(), 1u) << name;
    return games.empty() ? GameRecord{} : games[0];
  }

  std::vector<HistoryEntry> History() const {
    return ReadHistory(directory.Read(HistoryFileName)).entries;
  }

  std::string bytes_;
  std::optional<WordList> list_;
};

}  // namespace

// The board dealt by the machine's generator (as the game deals it: the page, the window and a
// headless run share this code) is the board the rules define for the day, for every shipped list
// and mode over a range of days.
TEST_F(DailyRun, TheGameDealsTheBoardOfTheDayOfEveryShippedList) {
  std::set<std::string> lists;
  for (const auto& entry : fs::directory_iterator(GameFile(""))) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("TAL") && name.ends_with(".LEX")) lists.insert(name);
  }
  ASSERT_GE(lists.size(), 8u);
  const int64_t first = *DayNumber("2027-01-01");
  for (const std::string& name : lists) {
    SCOPED_TRACE(name);
    fs::copy_file(GameFile(name), directory / "TALTEST.LEX", fs::copy_options::overwrite_existing);
    const std::string listBytes = directory.Read("TALTEST.LEX");
    std::string problem;
    const std::optional<WordList> list = WordList::FromBytes(listBytes, problem);
    ASSERT_TRUE(list) << problem;
    const std::string hash = Sha256Hex(listBytes);
    ASSERT_EQ(Run("", [&] {
                for (int64_t day = first; day < first + 40; day += 3) {
                  for (int16_t mode = 0; mode < ModeCount; ++mode) {
                    const DailyBoard board = DailyBoardFor(DateOfDay(day), mode, *list, hash);
                    SeedRandom(board.seed);
                    const Board dealt = FillBoard(session->lexicon, ModeTable[mode].columns,
                                                  ModeTable[mode].rows);
                    EXPECT_EQ(dealt, board.board) << DateOfDay(day) << " " << mode;
                  }
                }
              }),
              0);
  }
}

// A daily game: its board is the day's, the run ends after the share screen without a prompt,
// and the share line says what the Hall of Fame, the record, the history and the solver say.
TEST_F(DailyRun, OneGameOnTheDaysBoardEndsOnItsResultToShare) {
  const std::string date = "2027-01-02";
  const DailyBoard day = DayOf(date);
  const std::vector<std::string> rows = Rows(day.board);
  const std::vector<std::string> onBoard = WordsOnBoard(list_->Index(), 0, day.board);
  ASSERT_GE(onBoard.size(), 2u);
  const std::vector<std::string> played = {onBoard[0], onBoard.back()};  // the longest, a short one
  Script script;
  script.Key("Enter").Key("Enter").Key("Enter");
  for (const std::string& word : played) {
    const auto path = PathFor(0, rows, word);
    ASSERT_TRUE(path) << word;
    for (const BoardPlace& cell : *path) script.KeyChoose(cell.column, cell.row);
    script.KeyChoose(path->front().column, path->front().row);  // its first cell again submits it
  }
  script.Wait(1200).Line("type Ann").Key("Enter").Key("Enter").Line("screenshot share.png");
  script.Key("Enter");
  const ProgramRun run = Play(script, date + "T10:00:00");
  ASSERT_EQ(run.exitCode, 0) << run.Said();

  const std::string hall = directory.Read(HallFile);
  ASSERT_EQ(hall.size(), HallRecordSize);
  HallOfFameRecord table{};
  std::memcpy(&table, hall.data(), HallRecordSize);
  const int32_t score = table.score[0];
  EXPECT_GT(score, 0);
  EXPECT_EQ(table.words[0], 2);
  const ProgramRun solved = RunProgram(GameFile("talmero-solve"),
                                       "--mode=EasyVex --daily=" + date + " TALTEST.LEX",
                                       directory.Path());
  ASSERT_EQ(solved.exitCode, 0) << solved.Said();
  const std::string total = std::to_string(onBoard.size());
  EXPECT_TRUE(solved.out.ends_with("\n" + total + " words\n")) << solved.out;
  const std::string shareLine = "Talmero " + date + " EasyVex Test: " + std::to_string(score) +
                                " points, 2 of " + total + " words, longest " + played[0];
  // 1200 ticks of the script's waits passed: 65 seconds after ten.
  EXPECT_TRUE(run.out.starts_with(shareLine + "\nThe next board comes in 13:58:5")) << run.out;
  EXPECT_TRUE(run.out.ends_with(", at midnight UTC.\n")) << run.out;

  const GameRecord record = RecordIn("daily-2027-01-02-EasyVex-TALTEST.rec");
  EXPECT_EQ(record.daily, date);
  EXPECT_EQ(record.seed, day.seed);
  EXPECT_EQ(record.game, 1u);
  EXPECT_EQ(BoardRows(record.board), BoardRows(day.board));
  EXPECT_EQ(record.score, score);
  EXPECT_EQ(record.name, "Ann");
  const ProgramRun verified = RunProgram(GameFile("talmero-verify"),
                                         "daily-2027-01-02-EasyVex-TALTEST.rec TALTEST.LEX",
                                         directory.Path());
  EXPECT_EQ(verified.exitCode, 0) << verified.Said();
  EXPECT_NE(verified.out.find("the board of the day 2027-01-02): holds\n  2 words, " +
                              std::to_string(score) + " points"),
            std::string::npos)
      << verified.out;

  const std::vector<HistoryEntry> history = History();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].daily, date);
  EXPECT_EQ(history[0].score, score);
  EXPECT_EQ(history[0].found, 2);
  EXPECT_EQ(history[0].total, static_cast<int32_t>(onBoard.size()));
  EXPECT_EQ(history[0].longest, played[0]);
  EXPECT_TRUE(history[0].time.starts_with("2027-01-02T10:0")) << history[0].time;

  // Watching the record plays the same game back on the machine.
  const ProgramRun replayed = RunProgram(
      GameFile("talmero"), "--headless --replay=daily-2027-01-02-EasyVex-TALTEST.rec",
      directory.Path());
  EXPECT_EQ(replayed.exitCode, 0) << replayed.Said();
  EXPECT_NE(replayed.out.find("2 words, " + std::to_string(score) + " points"), std::string::npos)
      << replayed.out;
  EXPECT_EQ(History().size(), 1u) << "a game watched is no game of the player's";
}

// One instant, three time zones: the same UTC date, the same board; an hour later in UTC terms
// the next day's.
TEST_F(DailyRun, OneInstantGivesOneBoardInEveryTimeZone) {
  struct Zone {
    const char* tz;
    const char* clock;  // the machine's local time at the instant
    const char* day;    // the UTC date
  };
  const Zone zones[] = {
      {"UTC0", "2027-01-01T23:30:00", "2027-01-01"},
      {"JST-9", "2027-01-02T08:30:00", "2027-01-01"},
      {"NZST-12NZDT,M9.5.0,M4.1.0/3", "2027-01-02T12:30:00", "2027-01-01"},  // summer: UTC+13
      {"PST8", "2027-01-01T15:30:00", "2027-01-01"},
      {"PST8", "2027-01-01T16:30:00", "2027-01-02"},
  };
  std::string firstBoard;
  for (const Zone& zone : zones) {
    SCOPED_TRACE(std::string(zone.tz) + " " + zone.clock);
    const ProgramRun run = Play(WithoutAWord(), zone.clock, zone.tz);
    ASSERT_EQ(run.exitCode, 0) << run.Said();
    const std::string record = "daily-" + std::string(zone.day) + "-EasyVex-TALTEST.rec";
    EXPECT_EQ(BoardRows(RecordIn(record).board), BoardRows(DayOf(zone.day).board));
    EXPECT_TRUE(run.out.starts_with("Talmero " + std::string(zone.day) + " EasyVex Test: 0 points"))
        << run.out;
    const std::string board = directory.Read("board.png");
    if (firstBoard.empty()) firstBoard = board;
    EXPECT_EQ(board == firstBoard, std::string(zone.day) == "2027-01-01");
    const std::vector<HistoryEntry> history = History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].time.substr(0, 16),
              std::string(zone.day) == "2027-01-01" ? "2027-01-01T23:30" : "2027-01-02T00:30");
    fs::remove(directory / record);
    fs::remove(directory / HistoryFileName);
  }
}

// Three days of play by the machine's clock, and a second game on the third: each day its own
// board and record, the second game's record beside the first, the streak in --stats.
TEST_F(DailyRun, ThreeDaysByTheClockMakeAStreak) {
  std::set<std::string> boards;
  for (const char* date : {"2027-01-01", "2027-01-02", "2027-01-03", "2027-01-03"}) {
    const ProgramRun run = Play(WithoutAWord(), std::string(date) + "T20:00:00");
    ASSERT_EQ(run.exitCode, 0) << run.Said();
    boards.insert(directory.Read("board.png"));
    EXPECT_EQ(BoardRows(RecordIn("daily-" + std::string(date) + "-EasyVex-TALTEST.rec").board),
              BoardRows(DayOf(date).board));
  }
  EXPECT_EQ(boards.size(), 3u) << "each day a board of its own";
  const GameRecord second = RecordIn("daily-2027-01-03-EasyVex-TALTEST-2.rec");
  EXPECT_EQ(second.daily, "2027-01-03");
  EXPECT_EQ(History().size(), 4u);
  const ProgramRun stats = RunProgram(GameFile("talmero"), "--stats --clock=2027-01-04T09:00:00",
                                      directory.Path(), {{"TZ=UTC0"}});
  EXPECT_EQ(stats.exitCode, 0) << stats.Said();
  EXPECT_NE(stats.out.find("Test, EasyVex: 4 games\n"), std::string::npos) << stats.out;
  EXPECT_NE(stats.out.find("daily streak: 3 days (the longest 3 days, 4 daily games)"),
            std::string::npos)
      << stats.out;
}

TEST_F(DailyRun, TheShareScreenSaysTheResultAndTheTimeToTheNextBoard) {
  const ProgramRun run = Play(WithoutAWord(), "2027-01-02T23:59:30");
  ASSERT_EQ(run.exitCode, 0) << run.Said();
  // The game of 405 ticks and the keys after it took 22 seconds: 8 seconds to midnight.
  EXPECT_EQ(run.out, "Talmero 2027-01-02 EasyVex Test: 0 points, 0 of " +
                         std::to_string(WordsOnBoard(list_->Index(), 0, DayOf("2027-01-02").board)
                                            .size()) +
                         " words\nThe next board comes in 0:00:08, at midnight UTC.\n");
  const ProgramRun midnight = Play(WithoutAWord(), "2027-01-03T00:00:00");
  ASSERT_EQ(midnight.exitCode, 0);
  EXPECT_NE(midnight.out.find("The next board comes in 23:59:38,"), std::string::npos)
      << midnight.out;
}

TEST_F(DailyRun, ShareLinesBreakAfterTheirCommas) {
  const std::string line = "Talmero 2027-01-02 BagoVex Nederlands: 12400 points, 138 of 1212 "
                           "words, longest ABCDEFGHIJ";
  EXPECT_EQ(ShareLines(line, 78), (std::vector<std::string>{
                                      "Talmero 2027-01-02 BagoVex Nederlands: 12400 points, 138 of "
                                      "1212 words,",
                                      "longest ABCDEFGHIJ"}));
  EXPECT_EQ(ShareLines(line, 200), std::vector<std::string>{line});
  EXPECT_EQ(ShareLines("a, b, c", 1), (std::vector<std::string>{"a,", "b,", "c"}));
}
