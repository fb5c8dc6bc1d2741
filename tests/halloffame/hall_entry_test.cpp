// The entry after a game: who enters, at which place, what is stored and saved, and what is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall_fixture.h"
#include "halloffame/hall_entry.h"
#include "halloffame/hall_line.h"
#include "platform/dos.h"

namespace {

// Set as the machine's clock in the ranking cases, so that the stamp stored with the entry can be
// compared exactly with PackTime of this moment.
constexpr DateTime EntryClock{1994, 3, 3, 14, 5, 8};

// The entry as a game's end makes it: the screen open, the table loaded from its file.
void LoadAndEnter() {
  // The load replaces what is in memory with the file, so a test that prepares Hall writes
  // TableBytes() to Hsc() before it runs this.
  OpenScreen();
  LoadHallOfFame(Hall);
  EnterHallOfFame(Hall, TestPlayer(), TestStyle, TestClock, Result);
}

// Every place's name tells where it stood before the entry: "P7" for place 7 of its mode.
std::string PlaceName(int mode, int place) {
  return "M" + std::to_string(mode) + "P" + std::to_string(place);
}

// Fills a mode's first places with the scores, and every entry's slots with leftovers.
void FillMode(int mode, const std::vector<int32_t>& scores) {
  for (int place = 1; place <= static_cast<int>(scores.size()); ++place) {
    // Places count from 1 and each mode has 100 entries in a row: place 1 of mode 1 is index 100,
    // place 100 of mode 2 is index 299. Places past the last score are left as they were.
    const int i = mode * 100 + place - 1;
    Hall.HallOfFame.score[i] = scores[place - 1];
    std::memset(Hall.HallOfFame.name[i].chars, '.', 30);
    AssignSlot(Hall.HallOfFame.name[i], PlaceName(mode, place));
    Hall.HallOfFame.words[i] = static_cast<uint16_t>(place);
    // Words, date and language carry the place number as well as the name does, so an entry that
    // moves with only some of its fields is noticed.
    Hall.HallOfFame.dateTime[i] = 0x1C000000u + static_cast<uint32_t>(place);
    AssignSlot(Hall.HallOfFame.language[i], "Lang" + std::to_string(place));
  }
}

std::vector<int32_t> Descending(int count, int32_t top, int32_t step) {
  std::vector<int32_t> scores;
  for (int n = 0; n < count; ++n) scores.push_back(top - step * n);
  return scores;
}

// All five fields of entry k as the record holds them.
std::string EntryBytes(const Bytes& record, int k) {
  const auto piece = [&](std::size_t offset, std::size_t size) {
    return std::string(record.begin() + offset, record.begin() + offset + size);
  };
  const std::size_t i = static_cast<std::size_t>(k - 1);
  return piece(4 * i, 4) + piece(1200 + 31 * i, 31) + piece(10500 + 4 * i, 4) +
         piece(11700 + 2 * i, 2) + piece(12300 + 31 * i, 31);
}

// The two pointers select the vector's range constructor: the result is a copy of all 100 scores
// of the mode, empty places included.
std::vector<int32_t> ModeScores(int mode) {
  return {Hall.HallOfFame.score + mode * 100, Hall.HallOfFame.score + mode * 100 + 100};
}

struct RankCase {
  const char* what;
  int mode;
  std::vector<int32_t> scores;  // the mode's table before the game
  int32_t total;
  int place;  // where the new entry lands; 0: it does not enter
};

// GoogleTest finds this by its name and prints the description in place of the raw bytes of the
// case.
void PrintTo(const RankCase& c, std::ostream* out) {
  *out << c.what;
}

class HallRanking : public HallTest, public ::testing::WithParamInterface<RankCase> {};

// Each case plays one entry on a filled table and then checks the played mode place by place, the
// other two modes byte for byte, and the file against the memory.
TEST_P(HallRanking, NewScoreTakesItsPlace) {
  const RankCase& c = GetParam();
  // The other modes are full, with scores down to 9 or more, so a shift that runs over a mode's
  // border would change bytes that are compared below.
  for (int mode = 0; mode < 3; ++mode)
    FillMode(mode, mode == c.mode ? c.scores : Descending(100, 900 + mode, 9));
  WriteBytes(Hsc(), TableBytes());
  const Bytes before = TableBytes();
  std::vector<int32_t> expected = ModeScores(c.mode);
  if (c.place > 0) {
    // The model of an entry: insert at the place and drop the hundredth score, so the mode keeps
    // exactly 100.
    expected.insert(expected.begin() + c.place - 1, c.total);
    expected.pop_back();
  }
  Result.mode = static_cast<int16_t>(c.mode);
  Result.score = c.total;
  Result.words = 12;
  Result.language.Assign("English");
  const std::string script = c.place > 0 ? "type Bob\nkey Enter\nkey Enter\nkey Enter\n"
                                          : "key Space\nkey Enter\nkey Enter\nkey Enter\n";
  MachineOptions options;
  options.clock = EntryClock;
  ASSERT_EQ(Run(script, LoadAndEnter, options), 0);

  EXPECT_EQ(ModeScores(c.mode), expected) << c.what;
  const Bytes after = TableBytes();
  for (int k = 1; k <= 300; ++k) {
    // With mode 1 this skips entries 101 to 200; the played mode is checked separately, since its
    // entries may move.
    if (k > c.mode * 100 && k <= c.mode * 100 + 100) continue;
    EXPECT_EQ(EntryBytes(after, k), EntryBytes(before, k)) << "entry " << k << ", " << c.what;
  }
  // A score that does not enter must leave table and file untouched. The return is needed too:
  // with place 0 the index further down would point before the mode's first entry.
  if (c.place == 0) {
    EXPECT_EQ(after, before) << c.what;
    EXPECT_EQ(ReadBytes(Hsc()), before) << "not saved";
    return;
  }
  const int base = c.mode * 100;
  // Stops at the first score of 0, because the places after the last entry were given no name to
  // compare.
  for (int place = 1; place <= 100 && Hall.HallOfFame.score[base + place - 1] > 0; ++place) {
    // With a new entry at 51, place 50 still holds P50 and place 52 holds what was P51; in a full
    // mode the old P100 is gone.
    const int was = place < c.place ? place : place - 1;  // the place it held before
    const std::string name(SlotText(Hall.HallOfFame.name[base + place - 1]));
    if (place == c.place) {
      EXPECT_EQ(name, "Bob");
    } else {
      EXPECT_EQ(name, PlaceName(c.mode, was)) << place;
      EXPECT_EQ(Hall.HallOfFame.words[base + place - 1], was) << place;
      EXPECT_EQ(SlotText(Hall.HallOfFame.language[base + place - 1]), "Lang" + std::to_string(was));
      EXPECT_EQ(Hall.HallOfFame.dateTime[base + place - 1], 0x1C000000u + was) << place;
    }
  }
  const int i = base + c.place - 1;
  EXPECT_EQ(Hall.HallOfFame.words[i], 12);
  EXPECT_EQ(SlotText(Hall.HallOfFame.language[i]), "English");
  EXPECT_EQ(Hall.HallOfFame.dateTime[i], PackTime(EntryClock));
  EXPECT_EQ(ReadBytes(Hsc()), after) << "saved after the entry";
}

const std::vector<int32_t> FullMode = Descending(100, 1000, 10);  // place 100 holds 10

// The cases sit on the borders. An entry needs more points than the one it displaces, so equals go
// below: 510 ties with place 50 of FullMode and lands at 51, 10 ties with place 100 and stays out,
// 11 gets in. Free places hold 0, so 1 point enters and 0 does not. Index 99 has mode 1 right
// behind it and index 299 is the last of the arrays. Tests are named by index because GoogleTest
// allows no spaces in a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, HallRanking,
    ::testing::Values(RankCase{"empty mode, no points", 1, {}, 0, 0},
                      RankCase{"empty mode, one point", 1, {}, 1, 1},
                      RankCase{"equal to place 100", 1, FullMode, 10, 0},
                      RankCase{"one more than place 100", 1, FullMode, 11, 100},
                      RankCase{"above all", 1, FullMode, 5000, 1},
                      RankCase{"equal to place 50", 1, FullMode, 510, 51},
                      RankCase{"equal to the last of ten", 1, Descending(10, 100, 10), 10, 11},
                      RankCase{"below the last of ten", 1, Descending(10, 100, 10), 5, 11},
                      RankCase{"all equal", 1, std::vector<int32_t>(40, 50), 50, 41},
                      RankCase{"EasyVex place 100 beside WordVex", 0, FullMode, 11, 100},
                      RankCase{"BagoVex above all", 2, FullMode, 1001, 1},
                      RankCase{"BagoVex place 100, the table's end", 2, FullMode, 15, 100},
                      RankCase{"negative score never enters", 1, {}, -5, 0}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return "Case" + std::to_string(info.index); });

// 11 points beat the 10 at place 100, the last of the mode, so the slots at index 99 are
// overwritten where they are. The q's after "Al" must survive, while a language of 40 characters
// is cut to the slot's 30.
TEST_F(HallTest, NewNameChangesOnlyTheLengthByteAndItsCharacters) {
  FillMode(0, Descending(100, 1000, 10));
  std::memset(Hall.HallOfFame.name[99].chars, 'q', 30);
  Hall.HallOfFame.name[99].length = 30;
  std::memset(Hall.HallOfFame.language[99].chars, 'r', 30);
  WriteBytes(Hsc(), TableBytes());
  Result.score = 11;
  Result.language.Assign(std::string(40, 'E'));
  ASSERT_EQ(Run("type Al\nkey Enter\nkey Enter\n", LoadAndEnter), 0);
  EXPECT_EQ(Hall.HallOfFame.name[99].length, 2);
  EXPECT_EQ(std::string(Hall.HallOfFame.name[99].chars, 30), "Al" + std::string(28, 'q'));
  EXPECT_EQ(Hall.HallOfFame.language[99].length, 30);
  EXPECT_EQ(std::string(Hall.HallOfFame.language[99].chars, 30), std::string(30, 'E'));
}

// A length byte of 255 exceeds the slot's 30 characters. When the entry moves from place 1 to 2
// the length must be limited to 30, or the copy would reach beyond the slot.
TEST_F(HallTest, DamagedLengthMovesDownAsThirty) {
  FillMode(0, {500});
  std::memset(Hall.HallOfFame.name[0].chars, 'd', 30);
  Hall.HallOfFame.name[0].length = 255;
  // Fills the length byte of the target slot too, so the 30 and the d's found there later can only
  // come from the move.
  std::memset(&Hall.HallOfFame.name[1], 'z', sizeof(HallSlot));
  Result.score = 600;
  ASSERT_EQ(Run("type Al\nkey Enter\nkey Enter\n", [] { EnterHallOfFame(Hall, TestPlayer(), TestStyle, TestClock, Result); }), 0);
  EXPECT_EQ(SlotText(Hall.HallOfFame.name[0]), "Al");
  EXPECT_EQ(Hall.HallOfFame.name[1].length, 30);
  EXPECT_EQ(std::string(Hall.HallOfFame.name[1].chars, 30), std::string(30, 'd'));
  EXPECT_EQ(Hall.HallOfFame.score[1], 500);
}

// The first Enter ends the name with nothing typed, the second leaves the listing. The entry still
// counts, and its name column, 30 wide from column 4, is blank.
TEST_F(HallTest, EmptyNameIsStored) {
  Result.score = 42;
  ASSERT_EQ(Run("key Enter\nkey Enter\n", LoadAndEnter), 0);
  EXPECT_EQ(Hall.HallOfFame.score[0], 42);
  EXPECT_EQ(Hall.HallOfFame.name[0].length, 0);
  EXPECT_EQ(BuildHallLine(Hall.HallOfFame, 1, 1).substr(4, 30), std::string(30, ' '));
}

// A save that fails must neither end the run nor alter the old file, nor leave another file beside
// it.
TEST_F(HallTest, ReadOnlyFileSurvivesAWholeEntry) {
  const Bytes old = PatternBytes(HallRecordSize, 11);
  WriteBytes(Hsc(), old);
  std::filesystem::permissions(Hsc(), std::filesystem::perms::owner_read |
                                          std::filesystem::perms::group_read |
                                          std::filesystem::perms::others_read);
  Result.score = 500;
  ASSERT_EQ(Run("type Bob\nkey Enter\nkey Enter\n", LoadAndEnter), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
  EXPECT_EQ(FileNames(), std::vector<std::string>{HallFile});
  EXPECT_EQ(Hall.HallOfFame.score[0], 500);  // the run goes on with its table in memory
  EXPECT_EQ(SlotText(Hall.HallOfFame.name[0]), "Bob");
}

// The table another game saved while this one played: the loaded table was replaced on disk.
Bytes OtherGamesTable() {
  // Hall serves as the workbench here, so its earlier contents are lost: a caller saves them to
  // disk first. It is cleared again at the end so that the other game's entries can be found only
  // in the returned bytes.
  std::memset(&Hall.HallOfFame, 0, sizeof Hall.HallOfFame);
  FillMode(0, {70});
  FillMode(1, {500, 300, 40});
  FillMode(2, {90});
  AssignSlot(Hall.HallOfFame.name[100], "Other");
  const Bytes other = TableBytes();
  std::memset(&Hall.HallOfFame, 0, sizeof Hall.HallOfFame);
  return other;
}

class HallMerge : public HallTest {
 protected:
  // The entry of a game whose table another game's save replaced on disk after this one loaded it.
  int EnterAfterAnotherGameSaved(const Bytes& other, const std::string& script) {
    directory_.CopyGameFiles(GraphicsFiles);
    return Run(script, [&] {
      // The order is the point: the file changes after the load and before the entry, so the
      // expected result appears only if EnterHallOfFame reads the file again.
      OpenScreen();
      LoadHallOfFame(Hall);
      WriteBytes(Hsc(), other);
      EnterHallOfFame(Hall, TestPlayer(), TestStyle, TestClock, Result);
    });
  }
};

// On the table first loaded, whose best score is 100, 350 points would take place 1. On the other
// game's 500, 300, 40 they take place 2, and the 300 and 40 move down.
TEST_F(HallMerge, TheEntryIsRankedOnTheTableAsAnotherGameLeftIt) {
  FillMode(1, Descending(10, 100, 10));
  WriteBytes(Hsc(), TableBytes());
  const Bytes other = OtherGamesTable();
  Result.mode = 1;
  Result.score = 350;
  ASSERT_EQ(EnterAfterAnotherGameSaved(other, "type Bob\nkey Enter\nscreenshot list.png\nkey Enter\n"), 0);
  std::vector<int32_t> expected{500, 350, 300, 40};
  expected.resize(100, 0);
  EXPECT_EQ(ModeScores(1), expected);
  EXPECT_EQ(SlotText(Hall.HallOfFame.name[100]), "Other");
  EXPECT_EQ(SlotText(Hall.HallOfFame.name[101]), "Bob");
  const Bytes after = TableBytes();
  // Entries 1 and 201 are the first places of the two modes not played, with the other game's 70
  // and 90.
  for (int k : {1, 201}) EXPECT_EQ(EntryBytes(after, k), EntryBytes(other, k)) << "entry " << k;
  EXPECT_EQ(ReadBytes(Hsc()), after);
  // The listing shows the table as saved: four lines, the other game's and this one's.
  const Picture list = ReadIndexedPng(directory_ / "list.png");
  ASSERT_EQ(list.height, 480);
  // Lines are 8 pixels high from y = 40, so four entries fill rows 40 to 71; -1 for rows 72 to 79
  // means that there is no fifth.
  for (int line = 0; line < 4; ++line)
    EXPECT_GT(RightmostOf(list, 0, 40 + 8 * line, 47 + 8 * line), 0) << "line " << line;
  EXPECT_EQ(RightmostOf(list, 0, 72, 79), -1);
}

// The player qualifies on the empty table and types a name, but the fresh one ends at 10 points.
// Going on to a place 101 would hit index 200, the first entry of mode 2, which is why that one
// holds 77.
TEST_F(HallMerge, AScoreThatTheFreshTableLeavesNoPlaceEntersNowhere) {
  WriteBytes(Hsc(), TableBytes());  // an empty table: 5 points enter when the game ends
  FillMode(1, Descending(100, 1000, 10));
  FillMode(2, {77});
  const Bytes other = TableBytes();
  Result.mode = 1;
  Result.score = 5;
  ASSERT_EQ(EnterAfterAnotherGameSaved(other, "type Bob\nkey Enter\nkey Enter\nkey Enter\n"), 0);
  EXPECT_EQ(TableBytes(), other) << "no place of any mode changed, the next mode's first neither";
  EXPECT_EQ(ReadBytes(Hsc()), other);
}

TEST_F(HallTest, PromptsWaitForKeysAlsoWithAMouse) {
  struct Case {
    const char* script;
    int exitCode;
  };
  // Exit code 3 means that the script ended while a key was still awaited. Two keys are needed,
  // one for the prompt after the game and one for the listing; in the second case x answers the
  // first and the click leaves the other waiting.
  const Case cases[] = {
      {"click left\nclick right\nclick left\n", 3},  // clicks never answer a prompt
      {"click left\nkey x\nclick left\n", 3},         // the listing still waits
      {"key x\nclick left\nkey code 328\n", 0},       // any key, an extended one too
  };
  for (const Case& c : cases) {
    // The cases share one Hall, so each starts from a cleared table.
    std::memset(&Hall.HallOfFame, 0, sizeof Hall.HallOfFame);
    Hall.HallOfFame.score[99] = 100;  // a full-looking place 100 that 0 points cannot beat
    MachineOptions options;
    options.mouse = true;
    EXPECT_EQ(Run(c.script, [] {
      OpenScreen();
      EnterHallOfFame(Hall, TestPlayer(), TestStyle, TestClock, Result);
    }, options), c.exitCode) << c.script;
  }
}

}  // namespace
