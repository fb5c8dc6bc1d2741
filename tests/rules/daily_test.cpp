// The day's board: the documented seed rule, the same board for the same day, mode and list, a
// new one each day, and the floor of words on the shipped lists for a year of days; a daily game
// checked against its day; the result to share and the record's name.
#include "rules/daily.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "rules/board_words.h"
#include "rules/calendar.h"
#include "rules/daily_result.h"
#include "rules/deal.h"
#include "rules/game_record.h"
#include "rules/record_fixture.h"
#include "rules/sha256.h"
#include "rules/verify.h"

namespace {

// Built on first use and then shared by the tests of this file, which is why it is handed out as
// const.
const RecordFixture& Fixture() {
  static const RecordFixture fixture;
  return fixture;
}

// Binary mode keeps the bytes as they are on disk, which matters because both the hash and the
// word list are made from them.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The text is put together here by hand, with mode 2 written as its label BagoVex and the attempt
// at the end, so a change to the rule in DailySeed shows up as a different seed.
TEST(DailySeed, IsTheDigestOfTheDocumentedText) {
  const std::string hash(64, 'c');
  const std::array<uint8_t, 32> digest =
      Sha256("talmero-daily 1 2027-01-02 BagoVex " + hash + " 3");
  // The seed is the first four digest bytes, lowest first: bytes 01 02 03 04 would give
  // 0x04030201.
  const uint32_t expected = uint32_t{digest[0]} | uint32_t{digest[1]} << 8 |
                            uint32_t{digest[2]} << 16 | uint32_t{digest[3]} << 24;
  EXPECT_EQ(DailySeed("2027-01-02", 2, hash, 3), expected);
  // Changing the date, the mode or the list's hash alone must each lead to another seed.
  EXPECT_NE(DailySeed("2027-01-02", 2, hash, 3), DailySeed("2027-01-03", 2, hash, 3));
  EXPECT_NE(DailySeed("2027-01-02", 2, hash, 3), DailySeed("2027-01-02", 1, hash, 3));
  EXPECT_NE(DailySeed("2027-01-02", 2, hash, 3),
            DailySeed("2027-01-02", 2, std::string(64, 'd'), 3));
}

// Works the choice out a second time from DailySeed, DealtBoardOfGame and WordsOnBoard, then
// compares attempt, seed, board and number of words with what DailyBoardFor returns.
TEST(DailyBoardFor, TakesTheFirstAttemptThatReachesTheFloorElseTheRichest) {
  // The fixture's small list leaves many boards short of the floor, so both ways are seen.
  const RecordFixture& f = Fixture();
  std::set<bool> reached;
  for (const char* date : {"2027-03-14", "2027-03-15", "2027-03-16", "2027-03-17"}) {
    for (int16_t mode = 0; mode < ModeCount; ++mode) {
      // An expected of -1 means that no attempt has reached the floor yet. Because most starts
      // below zero, attempt 0 becomes the richest so far even when its board holds no word.
      int expected = -1, richest = 0, most = -1;
      // Stops at the first attempt that reaches the floor, so later and perhaps richer boards are
      // not considered.
      for (int attempt = 0; attempt < DailyAttempts && expected < 0; ++attempt) {
        const Board dealt =
            DealtBoardOfGame(mode, f.list.Alphabet(), DailySeed(date, mode, f.hash, attempt), 1);
        const int words = static_cast<int>(WordsOnBoard(f.list.Index(), mode, dealt).size());
        if (words >= DailyWordFloor[mode]) expected = attempt;
        // The strict comparison keeps the earliest of equally rich attempts: word counts of 5, 9
        // and 9 choose attempt 1.
        if (words > most) most = words, richest = attempt;
      }
      const DailyBoard day = DailyBoardFor(date, mode, f.list, f.hash);
      EXPECT_EQ(day.attempt, expected >= 0 ? expected : richest) << date << " " << mode;
      EXPECT_EQ(day.seed, DailySeed(date, mode, f.hash, day.attempt));
      EXPECT_EQ(BoardRows(day.board),
                BoardRows(DealtBoardOfGame(mode, f.list.Alphabet(), day.seed, 1)));
      EXPECT_EQ(day.words, static_cast<int>(WordsOnBoard(f.list.Index(), mode, day.board).size()));
      // Collects which of the two ways was taken; a size of 2 at the end proves that neither went
      // untested.
      reached.insert(expected >= 0);
    }
  }
  EXPECT_EQ(reached.size(), 2u) << "the fixture should show both a day that reaches the floor "
                                   "and one that does not";
}

// Deals a board for each list, mode and day of 2027, so its time grows with the number of lists in
// the game directory.
TEST(DailyBoardFor, EveryShippedListHoldsTheFloorForAYearAndChangesDaily) {
  std::set<std::filesystem::path> lists;
  for (const auto& entry : std::filesystem::directory_iterator(TALMERO_GAME_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("TAL") && name.ends_with(".LEX")) lists.insert(entry.path());
  }
  // Without this a wrong or empty directory would pass, as the loops below would have nothing to
  // check.
  ASSERT_GE(lists.size(), 8u);
  const int64_t first = DayNumber("2027-01-01").value();
  for (const auto& path : lists) {
    std::string bytes = ReadFile(path);
    // The hash has to be taken first, because the bytes are moved into the word list two steps
    // later.
    const std::string hash = Sha256Hex(bytes);
    std::string problem;
    const auto list = WordList::FromBytes(std::move(bytes), problem);
    ASSERT_TRUE(list) << path << ": " << problem;
    for (int16_t mode = 0; mode < ModeCount; ++mode) {
      std::set<std::string> boards;
      for (int64_t day = first; day < first + 365; ++day) {
        const DailyBoard board = DailyBoardFor(DateOfDay(day), mode, *list, hash);
        ASSERT_GE(board.words, DailyWordFloor[mode])
            << path.filename() << " " << ModeTable[mode].label << " " << DateOfDay(day);
        boards.insert(BoardRows(board.board));
      }
      // The set drops equal boards, so 365 entries mean that no board came twice in the year for
      // this list and mode.
      EXPECT_EQ(boards.size(), 365u) << path.filename() << " " << ModeTable[mode].label;
    }
  }
}

// A daily game holds only when it was dealt from that day's seed, as the first game of its run.
TEST(VerifyGame, ADailyGameHoldsOnlyOnTheBoardOfItsDay) {
  const RecordFixture& f = Fixture();
  const DailyBoard day = DailyBoardFor("2027-01-02", 1, f.list, f.hash);
  // Played from the day's own seed, so the claim made by the daily field is true.
  GameRecord record = f.Played(1, day.seed, 3);
  record.daily = "2027-01-02";
  EXPECT_TRUE(VerifyGame(record, f.list, f.hash).holds);

  const DailyBoard tomorrow = DailyBoardFor("2027-01-03", 1, f.list, f.hash);
  GameRecord other = f.Played(1, tomorrow.seed, 3);
  other.daily = "2027-01-02";  // another day's board, claimed for this one
  Verification result = VerifyGame(other, f.list, f.hash);
  EXPECT_FALSE(result.holds);
  // No move is to blame when the board itself is wrong, so badMove stays 0.
  EXPECT_EQ(result.badMove, 0);
  EXPECT_EQ(result.reason, "the board is not the board of the day 2027-01-02 (seed " +
                               std::to_string(day.seed) + ", game 1)");
  // A day that does not exist gets its own reason and is not reported as a wrong board.
  record.daily = "2027-02-30";
  EXPECT_EQ(VerifyGame(record, f.list, f.hash).reason, "there is no day 2027-02-30");
  // Without a daily claim the seed need not be that of any day, so the game refused above now
  // holds.
  other.daily.clear();  // the same game as any seeded one holds
  EXPECT_TRUE(VerifyGame(other, f.list, f.hash).holds);
}

// A score of 1 gives "point" and a total of 1 gives "word", while 0 takes the plural. With no
// longest word, the whole last part is left out.
TEST(ShareLine, ReadsWellAloud) {
  DailyResult result{"2027-01-02", 2, "English", 1240, 38, 212, "PLANTED"};
  EXPECT_EQ(ShareLine(result),
            "Talmero 2027-01-02 BagoVex English: 1240 points, 38 of 212 words, longest PLANTED");
  result = {"2027-12-31", 0, "Español", 1, 1, 1, "Ñ"};
  EXPECT_EQ(ShareLine(result), "Talmero 2027-12-31 EasyVex Español: 1 point, 1 of 1 word, longest Ñ");
  result = {"2027-12-31", 1, "Svenska", 0, 0, 20, ""};
  EXPECT_EQ(ShareLine(result), "Talmero 2027-12-31 WordVex Svenska: 0 points, 0 of 20 words");
}

// 36000 seconds into the day is 10:00, which leaves 86400 - 36000 = 50400 seconds, or 14:00:00.
// The hours are not padded, and a full day reads 24:00:00.
TEST(NextBoardText, CountsDownToMidnightUtc) {
  EXPECT_EQ(NextBoardText(SecondsToNextDay(*DayNumber("2027-01-02") * 86400 + 36000)),
            "The next board comes in 14:00:00, at midnight UTC.");
  EXPECT_EQ(NextBoardText(1), "The next board comes in 0:00:01, at midnight UTC.");
  EXPECT_EQ(NextBoardText(86400), "The next board comes in 24:00:00, at midnight UTC.");
}

// The last argument is added as "-2" from the second record on, and the list's ending is dropped
// in either case of letters.
TEST(DailyRecordName, HoldsTheDateTheModeAndTheList) {
  EXPECT_EQ(DailyRecordName("2027-01-02", 2, "TALENG.LEX", 1), "daily-2027-01-02-BagoVex-TALENG.rec");
  EXPECT_EQ(DailyRecordName("2027-01-02", 0, "taleng.lex", 2), "daily-2027-01-02-EasyVex-taleng-2.rec");
  // Each byte that does not suit a file name becomes one underscore. The slash gives one and the
  // two UTF-8 bytes of Ö give two, hence three after "My".
  EXPECT_EQ(DailyRecordName("2027-01-02", 1, "TAL My/Ö.LEX", 1),
            "daily-2027-01-02-WordVex-TAL_My___.rec");
  // Dropping the ending here would leave no name at all, so it stays and only its dot is replaced.
  EXPECT_EQ(DailyRecordName("2027-01-02", 1, ".LEX", 1), "daily-2027-01-02-WordVex-_LEX.rec");
}
