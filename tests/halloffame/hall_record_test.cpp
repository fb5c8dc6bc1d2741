// The table's layout as the file's record, and the listing line built from its fields.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "halloffame/hall_entry.h"
#include "halloffame/hall_line.h"
#include "halloffame/hall_table.h"
#include "platform/dos.h"

namespace {

// Checks two things against fixed expectations: where each array of the record lies in memory, and
// the text that BuildHallLine makes from one entry. The layout tests compare offsets and single
// bytes, because the record's memory image is also the file's contents. The line tests fill one
// entry of this shared table, build its line and compare the whole text or column ranges. The
// table outlives each test, so tests that depend on zeros clear it first.
HallTable Hall;

// The field must lie inside Hall.HallOfFame, since the result is its byte distance from the
// record's start.
std::ptrdiff_t OffsetOf(const void* field) {
  return static_cast<const char*>(field) - reinterpret_cast<const char*>(&Hall.HallOfFame);
}

TEST(HallRecord, ArraysStartAtTheirFileOffsets) {
  // Each array has 300 elements, so every offset is the sum of the sizes before it: 300 * 4 =
  // 1200, then 300 * 31 more gives 10500.
  EXPECT_EQ(offsetof(HallOfFameRecord, score), 0u);
  EXPECT_EQ(offsetof(HallOfFameRecord, name), 1200u);
  EXPECT_EQ(offsetof(HallOfFameRecord, dateTime), 10500u);
  EXPECT_EQ(offsetof(HallOfFameRecord, words), 11700u);
  EXPECT_EQ(offsetof(HallOfFameRecord, language), 12300u);
  EXPECT_EQ(sizeof(HallOfFameRecord), 21600u);
  EXPECT_EQ(sizeof(HallSlot), 31u);
}

TEST(HallRecord, EntryFieldsLieWhereTheFileKeepsThem) {
  // These are the edges of the three blocks of 100 entries and their neighbours, where an index
  // off by one would show.
  for (int k : {1, 2, 100, 101, 200, 201, 299, 300}) {
    const int i = k - 1;
    EXPECT_EQ(OffsetOf(&Hall.HallOfFame.score[i]), 4 * (k - 1)) << k;
    EXPECT_EQ(OffsetOf(&Hall.HallOfFame.name[i]), 1200 + 31 * (k - 1)) << k;
    // The length byte comes first, so the characters start one byte into the slot.
    EXPECT_EQ(OffsetOf(&Hall.HallOfFame.name[i].chars[0]), 1200 + 31 * (k - 1) + 1) << k;
    EXPECT_EQ(OffsetOf(&Hall.HallOfFame.dateTime[i]), 10500 + 4 * (k - 1)) << k;
    EXPECT_EQ(OffsetOf(&Hall.HallOfFame.words[i]), 11700 + 2 * (k - 1)) << k;
    EXPECT_EQ(OffsetOf(&Hall.HallOfFame.language[i]), 12300 + 31 * (k - 1)) << k;
  }
}

TEST(HallRecord, NumbersAreLittleEndianInTheRecord) {
  std::memset(&Hall.HallOfFame, 0, sizeof Hall.HallOfFame);
  Hall.HallOfFame.score[1] = 0x01020304;
  Hall.HallOfFame.words[2] = 0xA1B2;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&Hall.HallOfFame);
  EXPECT_EQ(bytes[4], 0x04);
  EXPECT_EQ(bytes[7], 0x01);
  // words[2] starts at 11700 + 2 * 2 = 11704, low byte first.
  EXPECT_EQ(bytes[11704], 0xB2);
  EXPECT_EQ(bytes[11705], 0xA1);
}

TEST(MonthNames, TwelveShortNames) {
  const char* expected[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // MonthNames is indexed by the month number from 1, the expected list from 0.
  for (int m = 1; m <= 12; ++m) EXPECT_STREQ(MonthNames[m], expected[m - 1]) << m;
}

TEST(HallSlotText, AssigningAShorterTextKeepsTheLeftovers) {
  HallSlot slot;
  std::memset(&slot, 'x', sizeof slot);
  AssignSlot(slot, "Anna");
  EXPECT_EQ(slot.length, 4);
  EXPECT_EQ(std::string(slot.chars, 30), "Anna" + std::string(26, 'x'));
  // A text longer than the slot is cut to its 30 characters.
  AssignSlot(slot, std::string(40, 'b'));
  EXPECT_EQ(slot.length, 30);
  slot.length = 200;  // only a damaged file holds this
  EXPECT_EQ(SlotText(slot), std::string(30, 'b'));
}

class HallLine : public ::testing::Test {
 protected:
  void SetUp() override { std::memset(&Hall.HallOfFame, 0, sizeof Hall.HallOfFame); }

  // The entry counts from 1 over the whole table, so entry 101 fills index 100.
  static void SetEntry(int entry, int32_t score, const std::string& name, uint16_t words,
                       const DateTime& when, const std::string& language) {
    const int i = entry - 1;
    Hall.HallOfFame.score[i] = score;
    AssignSlot(Hall.HallOfFame.name[i], name);
    Hall.HallOfFame.words[i] = words;
    Hall.HallOfFame.dateTime[i] = PackTime(when);
    AssignSlot(Hall.HallOfFame.language[i], language);
  }
};

TEST_F(HallLine, AnnasLineIsSeventySixCharacters) {
  SetEntry(1, 1234, "Anna", 12, {1994, 3, 3, 14, 5, 8}, "English");
  const std::string line = BuildHallLine(Hall.HallOfFame, 1, 1);
  EXPECT_EQ(line, "  1 Anna" + std::string(26, ' ') + "   1234    12 14:05:08  3 Mar 1994 English");
  EXPECT_EQ(line.size(), 76u);
}

TEST_F(HallLine, PiecesStandUnderTheHeaderWords) {
  SetEntry(101, 7, "Jo", 1, {2026, 12, 22, 9, 0, 0}, "Deutsch");
  const std::string header =
      "No. Name                            Score Words Date                 Language";
  // The place printed and the entry read are separate arguments: place 100 is shown with the data
  // of entry 101.
  const std::string line = BuildHallLine(Hall.HallOfFame, 100, 101);
  EXPECT_EQ(line.substr(0, 3), "100");
  EXPECT_EQ(header.substr(36, 5), "Score");
  // The score is right-aligned in columns 34 to 40, so its last five columns stand under the
  // header word.
  EXPECT_EQ(line.substr(36, 5), "    7");
  EXPECT_EQ(line.substr(42, 5), "    1");
  EXPECT_EQ(line.substr(48, 8), "09:00:00");
  EXPECT_EQ(line.substr(57, 11), "22 Dec 2026");
  EXPECT_EQ(header.find("Language"), 69u);
  EXPECT_EQ(line.substr(69), "Deutsch");
}

TEST_F(HallLine, EmptyNameShowsThirtySpaces) {
  SetEntry(5, 99, "", 3, {2000, 1, 31, 23, 59, 58}, "English");
  EXPECT_EQ(BuildHallLine(Hall.HallOfFame, 5, 5), "  5" + std::string(31, ' ') + "     99     3 23:59:58 31 Jan 2000 English");
}

TEST_F(HallLine, FullNameRunsIntoASevenDigitScore) {
  const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  SetEntry(2, 1234567, name, 65535, {2107, 6, 1, 0, 0, 0}, "Polski");
  // Seven digits fill the score's whole width, which leaves no space after a 30-character name.
  EXPECT_EQ(BuildHallLine(Hall.HallOfFame, 2, 2), "  2 " + name + "1234567 65535 00:00:00  1 Jun 2107 Polski");
}

TEST_F(HallLine, WideNumbersPushTheRestRight) {
  SetEntry(3, 123456789, "Max", 7, {1980, 1, 1, 0, 0, 0}, "");
  // Nine digits are two more than the score's width, so everything after them moves two columns
  // right.
  EXPECT_EQ(BuildHallLine(Hall.HallOfFame, 3, 3),
            "  3 Max" + std::string(27, ' ') + "123456789     7 00:00:00  1 Jan 1980 ");
}

TEST_F(HallLine, DamagedFieldsStayInsideTheirPieces) {
  struct Case {
    uint32_t dateTime;
    const char* when;  // time, day, month and year as the line shows them
  };
  // Bit fields as a foreign file may hold them: month 0 and 13..15, day 0, hour 24..31,
  // minutes 60..63, seconds field 30..31.
  const Case cases[] = {
      {(0u << 25) | (0u << 21) | (0u << 16), "00:00:00  0 ??? 1980"},
      {(5u << 25) | (13u << 21) | (31u << 16) | (31u << 11) | (63u << 5) | 31u,
       "31:63:62 31 ??? 1985"},
      {(127u << 25) | (15u << 21) | (1u << 16) | (24u << 11) | (60u << 5) | 30u,
       "24:60:60  1 ??? 2107"},
      {(14u << 25) | (12u << 21) | (9u << 16), "00:00:00  9 Dec 1994"},
  };
  for (const Case& c : cases) {
    Hall.HallOfFame.score[0] = 1;
    Hall.HallOfFame.dateTime[0] = c.dateTime;
    EXPECT_EQ(BuildHallLine(Hall.HallOfFame, 1, 1).substr(48, 20), c.when) << std::hex << c.dateTime;
  }
}

TEST_F(HallLine, OverlongLengthBytesAreReadAsThirty) {
  Hall.HallOfFame.score[0] = 10;
  std::memset(Hall.HallOfFame.name[0].chars, 'N', 30);
  std::memset(Hall.HallOfFame.language[0].chars, 'L', 30);
  Hall.HallOfFame.name[0].length = 255;
  // 31 is the smallest length that is too long; taken as it stands, it would reach one byte into
  // the next slot.
  Hall.HallOfFame.language[0].length = 31;
  std::memset(&Hall.HallOfFame.name[1], 'Z', sizeof(HallSlot));  // what a read past the slot would meet
  const std::string line = BuildHallLine(Hall.HallOfFame, 1, 1);
  EXPECT_EQ(line.substr(4, 30), std::string(30, 'N'));
  EXPECT_EQ(line.substr(34, 7), "     10");
  EXPECT_EQ(line.substr(69), std::string(30, 'L'));
}

}  // namespace
