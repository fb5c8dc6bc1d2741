// The recorded game's text: what is written reads back the same, several games follow one
// another, and each kind of malformed line is named with its number.
#include "rules/game_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/record_fixture.h"

namespace {

// Made on the first call and kept for the rest of the run.
const RecordFixture& Fixture() {
  static const RecordFixture fixture;
  return fixture;
}

// Compares field by field, so that a failure names the field that differs; the boards are compared
// as their rows of text.
void ExpectSame(const GameRecord& a, const GameRecord& b) {
  EXPECT_EQ(a.wordList, b.wordList);
  EXPECT_EQ(a.wordListHash, b.wordListHash);
  EXPECT_EQ(a.language, b.language);
  EXPECT_EQ(a.mode, b.mode);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.game, b.game);
  EXPECT_EQ(a.daily, b.daily);
  EXPECT_EQ(BoardRows(a.board), BoardRows(b.board));
  // Line numbers cannot be part of this comparison: both copies read back below must equal the
  // same record, although their moves stand on different lines.
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.words, b.words);
  EXPECT_EQ(a.name, b.name);
}

std::string Head() {
  return "talmero-record 1\nlist TALENG.LEX " + std::string(64, 'a') +
         "\nmode EasyVex\nseed 7\ngame 1\nboard ABCD/EFGH/IJKL\n";
}

}  // namespace

// Writes a record whose fields go beyond a plain game, then reads the text twice over and expects
// the same record both times.
TEST(GameRecord, ReadsBackWhatItWrites) {
  GameRecord record = Fixture().Played(2, 11, 5);
  record.daily = "2027-01-02";
  // The literal is split because a hex escape takes in all hex digits that follow: without the
  // break, the "a" of "ais" would become part of it. The name below is split for the same reason.
  record.language =
      "Fran\x87"
      "ais";  // c-cedilla in code page 437
  record.name =
      "\x8e"
      "ber \x94l";
  // Adds a take-back to the picks; it has no reading time, since the format allows "read" for a
  // pick only.
  record.moves.push_back({{Move::Kind::TakeBack, {}}, 300, std::nullopt, 0x0123456789abcdefu, 0});
  record.display = "640 480 16";
  const std::string text = FormatRecord(record);
  // In the record the language is in code page 437, but the text is UTF-8, so the single byte for
  // the c-cedilla must come out converted.
  EXPECT_NE(text.find("language Français\n"), std::string::npos) << text;
  std::vector<GameRecord> read;
  RecordError error;
  // The two games follow each other with nothing between them; the "talmero-record" line alone
  // starts the second.
  ASSERT_TRUE(ParseRecords(text + text, read, error)) << error.line << ": " << error.message;
  ASSERT_EQ(read.size(), 2u);
  ExpectSame(read[0], record);
  ExpectSame(read[1], record);
  // Moves keep the line they were read from, counted through the whole text and not anew for each
  // game.
  EXPECT_GT(read[1].moves.front().line, read[0].moves.back().line);
}

// Most texts are faulty in their last line, so the expected number is also their count of lines:
// six from Head, a move as the seventh and a late "seed" as the eighth. The seed 4294967296 is
// 2^32, one more than 32 bits hold.
TEST(GameRecord, NamesTheFirstMalformedLine) {
  const struct {
    std::string text;
    // Counted from 1; 0 stands for a text without any line to blame.
    int line;
    // Only a part of the message, so its other wording can change without breaking the case.
    const char* message;
  } cases[] = {
      {"", 0, "no recorded game in it"},
      {"hello\n", 1, "not a recorded game"},
      {"talmero-record 2\n", 1, "version '2'"},
      {Head() + "colour blue\n", 7, "unknown field 'colour'"},
      {Head() + "seed 8\n", 7, "a second 'seed' line"},
      {"talmero-record 1\nmode Nope\n", 2, "unknown mode 'Nope'"},
      {"talmero-record 1\nseed -1\n", 2, "seed: '-1' is not a number"},
      {"talmero-record 1\nseed 4294967296\n", 2, "seed: '4294967296'"},
      {"talmero-record 1\nlist TALENG.LEX 12\n", 2, "64 hex digits"},
      {"talmero-record 1\nboard ABCD/EFGH/IJKL\n", 2, "the mode comes first"},
      {"talmero-record 1\nmode EasyVex\nboard ABCD/EFGH\n", 3, "EasyVex has 3 rows"},
      {"talmero-record 1\nmode EasyVex\nboard ABCD/EFGH/IJK\n", 3, "row 3 is not 4 letters"},
      {"talmero-record 1\ndaily 2027-1-2\n", 2, "daily: a date"},
      {"talmero-record 1\nmode EasyVex\nmove 1 back\n", 3, "no 'list' line"},
      {Head() + "move x pick 1 1\n", 7, "the tick"},
      {Head() + "move 1 pick 0 1\n", 7, "the column"},
      {Head() + "move 1 pick 1 11\n", 7, "the row"},
      {Head() + "move 1 jump\n", 7, "'TICK pick COLUMN ROW' or 'TICK back'"},
      {Head() + "move 1 pick 1 1 clock 5\n", 7, "only 'read TICKS' (a pick) and 'screen"},
      {Head() + "move 1 back read 5\n", 7, "only 'read TICKS' (a pick)"},
      {Head() + "move 1 pick 1 1 read 5 read 6\n", 7, "once each"},
      {Head() + "move 1 pick 1 1 screen 12\n", 7, "'screen CHECKSUM'"},
      {Head() + "display 640 480\n", 7, "display: the width, the height and the colours"},
      {Head() + "move 1 pick 1 1\nseed 3\n", 8, "'seed' after the moves"},
      {Head() + "result 10 1\nmove 1 back\n", 8, "a move after the result"},
      {Head() + "result 10\n", 7, "the score and the number of words"},
      {Head() + "name Ann\n", 7, "'name' comes after the result"},
      {Head() + "result 1 1\nname Ann\nname Bob\n", 9, "'name' comes after the result, once"},
      {Head() + "result 1 1\nname \xff\n", 8, "name: not text"},
  };
  for (const auto& c : cases) {
    // A fresh list and error for each case, so nothing left by the case before can satisfy the
    // checks.
    std::vector<GameRecord> read;
    RecordError error;
    EXPECT_FALSE(ParseRecords(c.text, read, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text << "\n" << error.message;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << "\n" << error.message;
  }
}

TEST(GameRecord, TakesCommentsBlankLinesAndLineEndsWithCarriageReturns) {
  std::string text = "# a game\n\n" + Head() + "move 5 pick 1 1\r\nresult 0 0\n";
  std::vector<GameRecord> read;
  RecordError error;
  ASSERT_TRUE(ParseRecords(text, read, error)) << error.message;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].moves.size(), 1u);
  EXPECT_EQ(read[0].moves[0].line, 9);
}
