// The day's board: the documented seed rule, the same board for the same day, mode and list, a
// new one each day, and the floor of words on the shipped lists for a year of days.
#include "rules/daily.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "rules/board_words.h"
#include "rules/calendar.h"
#include "rules/deal.h"
#include "rules/game_record.h"
#include "rules/record_fixture.h"
#include "rules/sha256.h"

namespace {

const RecordFixture& Fixture() {
  static const RecordFixture fixture;
  return fixture;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(DailySeed, IsTheDigestOfTheDocumentedText) {
  const std::string hash(64, 'c');
  const std::array<uint8_t, 32> digest =
      Sha256("talmero-daily 1 2027-01-02 BagoVex " + hash + " 3");
  const uint32_t expected = uint32_t{digest[0]} | uint32_t{digest[1]} << 8 |
                            uint32_t{digest[2]} << 16 | uint32_t{digest[3]} << 24;
  EXPECT_EQ(DailySeed("2027-01-02", 2, hash, 3), expected);
  EXPECT_NE(DailySeed("2027-01-02", 2, hash, 3), DailySeed("2027-01-03", 2, hash, 3));
  EXPECT_NE(DailySeed("2027-01-02", 2, hash, 3), DailySeed("2027-01-02", 1, hash, 3));
  EXPECT_NE(DailySeed("2027-01-02", 2, hash, 3),
            DailySeed("2027-01-02", 2, std::string(64, 'd'), 3));
}

TEST(DailyBoardFor, TakesTheFirstAttemptThatReachesTheFloorElseTheRichest) {
  // The fixture's small list leaves many boards short of the floor, so both ways are seen.
  const RecordFixture& f = Fixture();
  std::set<bool> reached;
  for (const char* date : {"2027-03-14", "2027-03-15", "2027-03-16", "2027-03-17"}) {
    for (int16_t mode = 0; mode < ModeCount; ++mode) {
      int expected = -1, richest = 0, most = -1;
      for (int attempt = 0; attempt < DailyAttempts && expected < 0; ++attempt) {
        const Board dealt =
            DealtBoardOfGame(mode, f.list.Alphabet(), DailySeed(date, mode, f.hash, attempt), 1);
        const int words = static_cast<int>(WordsOnBoard(f.list.Index(), mode, dealt).size());
        if (words >= DailyWordFloor[mode]) expected = attempt;
        if (words > most) most = words, richest = attempt;
      }
      const DailyBoard day = DailyBoardFor(date, mode, f.list, f.hash);
      EXPECT_EQ(day.attempt, expected >= 0 ? expected : richest) << date << " " << mode;
      EXPECT_EQ(day.seed, DailySeed(date, mode, f.hash, day.attempt));
      EXPECT_EQ(BoardRows(day.board),
                BoardRows(DealtBoardOfGame(mode, f.list.Alphabet(), day.seed, 1)));
      EXPECT_EQ(day.words, static_cast<int>(WordsOnBoard(f.list.Index(), mode, day.board).size()));
      reached.insert(expected >= 0);
    }
  }
  EXPECT_EQ(reached.size(), 2u) << "the fixture should show both a day that reaches the floor "
                                   "and one that does not";
}

TEST(DailyBoardFor, EveryShippedListHoldsTheFloorForAYearAndChangesDaily) {
  std::set<std::filesystem::path> lists;
  for (const auto& entry : std::filesystem::directory_iterator(TALMERO_GAME_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("TAL") && name.ends_with(".LEX")) lists.insert(entry.path());
  }
  ASSERT_GE(lists.size(), 8u);
  const int64_t first = DayNumber("2027-01-01").value();
  for (const auto& path : lists) {
    std::string bytes = ReadFile(path);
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
      EXPECT_EQ(boards.size(), 365u) << path.filename() << " " << ModeTable[mode].label;
    }
  }
}
