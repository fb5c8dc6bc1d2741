// The history's lines: the documented text of a line, read back as written, a line cut short at
// any byte or changed anywhere left out with every line before it kept, and the fields' checks.
#include "rules/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/crc32.h"
#include "rules/text_fields.h"
#include "support/history_example.h"

namespace {

// The same example entry that the program for the append's crash test writes.
HistoryEntry DailyGame() { return ExampleDailyEntry(); }

// Takes the fields to their edges: the greatest 32-bit seed, no points, no words found and so no
// longest word, which a line writes as "-".
HistoryEntry SeededGame() {
  return {.time = "2026-12-31T23:59:59Z", .language = "Español", .wordList = "TALESP.LEX",
          .mode = 0, .daily = "", .seed = 4294967295u, .game = 3, .score = 0, .found = 0,
          .total = 61, .longest = ""};
}

// A line whose fields are given, closed by its right check: what a careless writer could make.
std::string Checked(const std::string& fields) {
  // Eight hex digits and the closing zero. The check covers the fields and the tabs between them,
  // but not the tab that sets off the check itself.
  char check[9];
  std::snprintf(check, sizeof check, "%08x", Crc32(fields));
  return fields + "\t" + check;
}

}  // namespace

TEST(Crc32, IsZlibsCheck) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the check value of CRC-32/ISO-HDLC
}

// Compares the written line with text laid out by hand, for a daily and a seeded game, before
// reading it back, so a matching mistake in writer and reader would not go unseen.
TEST(HistoryLine, IsTheDocumentedTextAndReadsBackAsWritten) {
  const std::string line = FormatHistoryLine(DailyGame());
  const std::string fields =
      "2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\tPLANTED";
  EXPECT_EQ(line, Checked(fields) + "\n");
  EXPECT_EQ(FormatHistoryLine(SeededGame()),
            Checked("2026-12-31T23:59:59Z\tEspañol\tTALESP.LEX\tEasyVex\tseed 4294967295 game 3\t0\t0\t61\t-") +
                "\n");
  for (const HistoryEntry& entry : {DailyGame(), SeededGame()}) {
    HistoryEntry read;
    const std::string written = FormatHistoryLine(entry);
    // ParseHistoryLine takes a line without its end, so the last byte is cut off.
    ASSERT_TRUE(ParseHistoryLine(std::string_view(written).substr(0, written.size() - 1), read));
    EXPECT_EQ(read, entry);
  }
}

// A tab or line end inside a name would break the line into other fields or lines. Each one
// becomes a single space, so "Eng", tab, "lish", line end reads back as "Eng lish " with a space
// at its end.
TEST(HistoryLine, TabsAndControlCharactersInNamesBecomeSpaces) {
  HistoryEntry entry = DailyGame();
  entry.language = "Eng\tlish\n";
  entry.wordList = "TAL\rX.LEX";
  const std::string line = FormatHistoryLine(entry);
  // Nine fields and the check make ten columns, parted by nine tabs.
  EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 9);
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  const History history = ReadHistory(line);
  ASSERT_EQ(history.entries.size(), 1u);
  EXPECT_EQ(history.entries[0].language, "Eng lish ");
  EXPECT_EQ(history.entries[0].wordList, "TAL X.LEX");
}

// Whatever byte a kill stops the last line at, the lines before it are all there and the torn one
// is no game; the next line, written after the line end the appender puts first, counts again.
TEST(ReadHistory, ALineCutShortAtAnyByteIsLeftOutAndNothingBeforeItIsLost) {
  const std::string before = FormatHistoryLine(DailyGame()) + FormatHistoryLine(SeededGame());
  const std::string last = FormatHistoryLine(DailyGame());
  // Starts at 1, since a cut at 0 leaves no torn line, and ends where just the line end is lost.
  // In that last case the check is complete and matches, so the game counts.
  for (std::size_t cut = 1; cut < last.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    const std::string torn = last.substr(0, cut);
    History history = ReadHistory(before + torn);
    ASSERT_EQ(history.entries.size(), cut == last.size() - 1 ? 3u : 2u);  // only its line end lost
    EXPECT_EQ(history.skipped, cut == last.size() - 1 ? 0 : 1);
    EXPECT_EQ(history.entries[0], DailyGame());
    EXPECT_EQ(history.entries[1], SeededGame());
    // The line end put first closes the torn line; without it the new game would be joined to the
    // remains and lost with them.
    history = ReadHistory(before + torn + "\n" + FormatHistoryLine(SeededGame()));
    EXPECT_EQ(history.entries.size(), cut == last.size() - 1 ? 4u : 3u);
    EXPECT_EQ(history.entries.back(), SeededGame());
  }
}

// Changes one byte at a time, be it in the fields, a tab or the check itself; the line end is left
// alone.
TEST(ReadHistory, ALineChangedAnywhereIsLeftOut) {
  const std::string line = FormatHistoryLine(DailyGame());
  for (std::size_t at = 0; at + 1 < line.size(); ++at) {
    std::string changed = line;
    // A 7 becomes 8 and anything else becomes 7, so the byte differs from what it was in every
    // round.
    changed[at] = changed[at] == '7' ? '8' : '7';
    // The sound line that follows shows that damage costs no more than the line it is in.
    const History history = ReadHistory(changed + FormatHistoryLine(SeededGame()));
    ASSERT_EQ(history.entries.size(), 1u) << "byte " << at;
    EXPECT_EQ(history.skipped, 1);
    EXPECT_EQ(history.entries[0], SeededGame());
  }
}

TEST(ReadHistory, BlankLinesAndWindowsLineEndsAreNoFaults) {
  std::string line = FormatHistoryLine(DailyGame());
  // Placed before the line end, so the line closes as on Windows. The extra one added below makes
  // a line of nothing but a carriage return, which must pass as blank.
  line.insert(line.size() - 1, "\r");
  const History history = ReadHistory("\n\n" + line + "\r\n" + FormatHistoryLine(SeededGame()));
  EXPECT_EQ(history.entries.size(), 2u);
  EXPECT_EQ(history.skipped, 0);
  EXPECT_TRUE(ReadHistory("").entries.empty());
}

// One line's fields and what is wrong with them.
struct MalformedCase {
  const char* fields;  // checked rightly: only the fields themselves are wrong
  // Null marks the row that is well formed; otherwise it is shown when the case fails.
  const char* why;
};

// Checked gives each row a matching check, so a refusal can come from the fields alone. The first
// row is good and shows that the shape shared by the others is accepted.
TEST(HistoryLine, FieldsThatDoNotHoldAreRefusedThoughTheCheckMatches) {
  const MalformedCase cases[] = {
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\tPLANTED", nullptr},
      {"2027-01-02T14:05:08\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\tPLANTED", "no Z"},
      {"2027-02-30T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\tPLANTED", "no such day"},
      {"2027-01-02T24:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\tPLANTED", "hour 24"},
      {"2027-01-02T14:05:08Z\tEnglish\t\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\tPLANTED", "no list"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tbagovex\tdaily 2027-01-02\t1240\t38\t212\tPLANTED", "mode"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-1-2\t1240\t38\t212\tPLANTED", "date"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tseed 7\t1240\t38\t212\tPLANTED", "no game"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tseed 7 game 0\t1240\t38\t212\tPLANTED", "game 0"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tseed 4294967296 game 1\t1\t1\t1\tA", "seed"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t-5\t38\t212\tPLANTED", "score"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t+38\t212\tPLANTED", "found"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\t", "no word"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212", "9 fields"},
      {"2027-01-02T14:05:08Z\tEnglish\tTALENG.LEX\tBagoVex\tdaily 2027-01-02\t1240\t38\t212\tA\tB", "11"},
  };
  for (const MalformedCase& c : cases) {
    HistoryEntry entry;
    EXPECT_EQ(ParseHistoryLine(Checked(c.fields), entry), c.why == nullptr) << (c.why ? c.why : "good");
  }
}

// ABCD and DCBA are equally long, and the one found first wins; BCA between them is shorter and
// changes nothing. A game without found words gives an empty text.
TEST(LongestFoundWord, IsTheFirstFoundOfTheGreatestLength) {
  GameState game;
  EXPECT_EQ(LongestFoundWord(game), "");
  for (const char* word : {"AB", "ABCD", "BCA", "DCBA", "A"}) {
    // Found words are numbered from 1, so the count is raised before it is used as the index.
    game.found[++game.foundCount].letters.Assign(word);
  }
  EXPECT_EQ(LongestFoundWord(game), "ABCD");
}

// A number is plain digits that fill the whole text and lie within the limits given: a sign, a
// space or a hex prefix is refused, as is 101 when 100 is the highest.
TEST(TextFields, NumbersInRangeAndModesByTheirLabels) {
  long long value = 0;
  EXPECT_TRUE(ParseNumber("42", 0, 100, value));
  EXPECT_EQ(value, 42);
  for (const char* bad : {"", "+1", "101", "-1", "4 2", "0x1"}) {
    EXPECT_FALSE(ParseNumber(bad, 0, 100, value)) << bad;
  }
  // Labels must match in upper and lower case too; -1 says that no mode has the label.
  EXPECT_EQ(ModeNamed("WordVex"), 1);
  EXPECT_EQ(ModeNamed("wordvex"), -1);
}
