// The lexicon store: loading into blocks, the alphabet, IsWord and its quirks, refused files.
#include "lexicon/lexicon_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexicon/language_menu.h"
#include "lexicon/lexicon_fixture.h"

namespace {

// Checks the lexicon store by writing small files built byte by byte, loading each in a headless
// run and looking at the blocks, the alphabet bounds and the answers to lookups. Both lookup
// helpers read the shared TestLexicon, so they make sense only inside the check passed to
// LoadAndCheck, after the load. Results needed later are copied into locals captured by reference
// and compared once the run has ended. Files that must be refused are judged by exit code and
// printed message.
bool Word(std::string_view text) {
  CountedString<255> word;
  word.Assign(text);
  return IsWord(TestLexicon, word);
}

// Asks the same question as Word but through the byte-by-byte scan, so a wrong answer from the
// index shows up as a difference between the two.
bool WordByScan(std::string_view text) {
  CountedString<255> word;
  word.Assign(text);
  return IsWordByScan(TestLexicon, word);
}

// A file of exactly size bytes: a valid head, then lines of X up to the size.
std::string FileOfSize(std::size_t size) {
  std::string bytes = LexiconBytes("Test", "ABC", {});
  while (bytes.size() < size) bytes += "XXXXXXX\r\n";
  // The loop adds whole nine-byte lines and may overshoot by up to eight bytes. Cutting back gives
  // the exact size, so the last line can end without its CR LF.
  bytes.resize(size);
  return bytes;
}

// Slots are numbered from 1, so the size of block k lands at index k - 1 of the result.
std::vector<uint16_t> SlotSizes() {
  std::vector<uint16_t> sizes;
  for (int k = 1; k <= LexiconBlockSlots; ++k) sizes.push_back(TestLexicon.LexiconStore[k].size);
  return sizes;
}

std::vector<uint16_t> Slots(std::initializer_list<uint16_t> used) {
  std::vector<uint16_t> sizes(used);
  // Padding with zeros makes a comparison with SlotSizes also prove that the slots after the used
  // ones are free.
  sizes.resize(LexiconBlockSlots, 0);
  return sizes;
}

// A string IsWord is asked about, and what it must answer.
struct Lookup {
  std::string text;
  bool isWord;
  const char* why = "";
};

}  // namespace

// Adds a lookup table check to the bench. Each call to ExpectLookups overwrites the same file and
// starts a new run, so one test can try several files in turn.
class LexiconStoreTest : public LexiconTest {
 protected:
  // Writes bytes as TALTEST.LEX, loads it in a run of its own and asks IsWord for each lookup,
  // and the byte-by-byte scan, which the index must answer as.
  void ExpectLookups(std::string_view bytes, const std::vector<Lookup>& lookups,
                     const std::string& note = "") {
    directory.Write("TALTEST.LEX", bytes);
    EXPECT_EQ(LoadAndCheck("TALTEST.LEX",
                           [&] {
                             for (const Lookup& lookup : lookups) {
                               EXPECT_EQ(Word(lookup.text), lookup.isWord)
                                   << '"' << lookup.text << "\" " << lookup.why << note;
                               EXPECT_EQ(WordByScan(lookup.text), lookup.isWord)
                                   << '"' << lookup.text << "\" by the scan " << lookup.why << note;
                             }
                           }),
              0);
  }
};

TEST_F(LexiconStoreTest, FillsBlocksOf49152BytesAndLeavesTheRestFree) {
  // Sizes sit on and just past the block edges: 49153 bytes spill one byte into a second block,
  // and 100000 is twice 49152 plus 1696. The last case fills all 30 slots, the largest file that
  // loads.
  const struct {
    std::size_t size;
    std::vector<uint16_t> slots;
  } cases[] = {
      {100, Slots({100})},
      {49152, Slots({49152})},
      {49153, Slots({49152, 1})},
      {100000, Slots({49152, 49152, 1696})},
      {30 * 49152, std::vector<uint16_t>(30, 49152)},
  };
  for (const auto& c : cases) {
    directory.Write("TALTEST.LEX", FileOfSize(c.size));
    std::vector<uint16_t> slots;
    std::string bytes;
    EXPECT_EQ(LoadAndCheck("TALTEST.LEX",
                           [&] {
                             slots = SlotSizes();
                             // Stops at the first free slot, whose bytes must not be read, and
                             // after two blocks at most. The expected text is cut to the same two
                             // blocks, while the sizes cover the rest.
                             for (int k = 1; TestLexicon.LexiconStore[k].size != 0 && k <= 2; ++k) {
                               bytes.append(reinterpret_cast<char*>(TestLexicon.LexiconStore[k].bytes),
                                            TestLexicon.LexiconStore[k].size);
                             }
                           }),
              0);
    EXPECT_EQ(slots, c.slots) << c.size << " bytes";
    EXPECT_EQ(bytes, FileOfSize(c.size).substr(0, 2 * 49152)) << "stored as on disk";
  }
}

TEST_F(LexiconStoreTest, AlphabetRunsFromTheFirstQuoteToTheNextCr) {
  // Free text before the opener is skipped; a second quote and a space are letters.
  directory.Write("TALTEST.LEX", "*Test\r\nsome free text\r\n\"AB\" C\r\nABC\r\n");
  std::string alphabet;
  EXPECT_EQ(LoadAndCheck("TALTEST.LEX",
                         [&] {
                           // AlphabetStart counts from 0 within block 1 and points just past the
                           // opening quote. Here the quote is byte 23, so the alphabet starts at
                           // 24 and is five bytes long.
                           alphabet.assign(
                               reinterpret_cast<char*>(TestLexicon.LexiconStore[1].bytes) + TestLexicon.AlphabetStart,
                               TestLexicon.AlphabetLength);
                           EXPECT_TRUE(Word("ABC"));
                         }),
            0);
  EXPECT_EQ(alphabet, "AB\" C");
}

TEST_F(LexiconStoreTest, FindsTheLastWordWhateverEndsTheFile) {
  // With an empty end, the last word is closed by the end of the data; with a lone CR, there is no
  // byte left to skip after it.
  for (const std::string_view end : {"\r\n", "\r", ""}) {
    ExpectLookups(LexiconBytes("Test", "ABCDEFGH", {"BEAD", "CAFE", "FACED"}, end),
                  {{"BEAD", true}, {"CAFE", true}, {"FACED", true}, {"FACE", false},
                   {"FACEDX", false}},
                  "(the file's last line ended by " + std::to_string(end.size()) + " bytes)");
  }
}

TEST_F(LexiconStoreTest, MatchesWholeLinesByteForByte) {
  ExpectLookups(LexiconBytes("Test", "ABCDEFGHI", {"HAUS", "BAD ", "", "Ache", "ACHE"}),
                {
                    {"HAUS", true},
                    {"haus", false, "case counts"},
                    {"HAU", false},
                    {"AUS", false},
                    {"BAD", false, "the line has a trailing space"},
                    {"BAD ", true},
                    {"", true, "the empty line"},
                    {"Ache", true},
                    {"ACHE\r", false},
                });
}

TEST_F(LexiconStoreTest, EmptyStringIsAWordOnlyWithAnEmptyLine) {
  // The CR LF after BA must not count as the start of one more, empty line.
  ExpectLookups(LexiconBytes("Test", "AB", {"AB", "BA"}), {{"", false}});
}

// The list would start at byte 13, which is also the file's size. The alphabet's own letters must
// not be found as a line either.
TEST_F(LexiconStoreTest, ListWithNoLinesHoldsNoWord) {
  ExpectLookups("*Test\r\n\"ABC\r\n", {{"", false}, {"A", false}, {"ABC", false}});
}

TEST_F(LexiconStoreTest, LineEndsOtherThanCrLf) {
  // The byte after a CR is skipped whatever it is; LF alone ends nothing.
  ExpectLookups("*Test\r\n\"ABC\r\nONE\rTWO\r\nSIX\nTEN\r\nAB\r\r\rCD\r\n",
                {
                    {"ONE", true},
                    {"WO", true, "a CR alone costs the next line its first byte"},
                    {"TWO", false},
                    {"SIX\nTEN", true},
                    {"SIX", false},
                    {"TEN", false},
                    {"AB", true},
                    {"", true, "the third CR ends an empty line"},
                    {"D", true, "its CR's skipped byte is the C"},
                    {"CD", false},
                });
}

TEST_F(LexiconStoreTest, LastLineAfterASkippedCr) {
  // The second CR is the byte skipped after the first, so the last line is XY, to the end.
  ExpectLookups("*Test\r\n\"ABC\r\nEND\r\rXY",
                {{"END", true}, {"XY", true}, {"Y", false}, {"", false}});
}

TEST_F(LexiconStoreTest, FindsAWordThatStraddlesTwoBlocks) {
  // STRADDLE's bytes run from 49150 to 49157: block 1 ends inside it.
  std::string bytes = LexiconBytes("Test", "ADELRST", {});
  while (bytes.size() < 49150 - 20) bytes += "XXXXXXX\r\n";
  // The loop stops between 49130 and 49138 bytes, so this filler line takes 10 to 18 Ys and its CR
  // LF brings the total to exactly 49150.
  bytes += std::string(49150 - 2 - bytes.size(), 'Y') + "\r\n";
  ASSERT_EQ(bytes.size(), 49150u);
  bytes += "STRADDLE\r\nLAST\r\n";
  directory.Write("TALTEST.LEX", bytes);
  EXPECT_EQ(LoadAndCheck("TALTEST.LEX",
                         [&] {
                           ASSERT_EQ(TestLexicon.LexiconStore[2].size, bytes.size() - 49152);
                           EXPECT_TRUE(Word("STRADDLE"));
                           EXPECT_TRUE(Word("LAST"));
                           // ST is the part of the word in block 1 and RADDLE the part in block 2;
                           // neither may pass for a line of its own.
                           EXPECT_FALSE(Word("ST"));
                           EXPECT_FALSE(Word("RADDLE"));
                         }),
            0);
}

TEST_F(LexiconStoreTest, LinesAreComparedByTheirFirst255Bytes) {
  // Every line is made of one letter, so only length tells them apart. The 45 bytes past the limit
  // are dropped, yet the line still runs to its CR, or QQQ after it would be missed.
  const std::string line(300, 'Q');
  ExpectLookups(LexiconBytes("Test", "Q", {"QQ", line, "QQQ"}),
                {{line.substr(0, 255), true},
                 {line.substr(0, 254), false},
                 {line.substr(0, 62), false},
                 {"QQQ", true}});
}

// Eight bytes come before the first A: *Test, CR LF and the quote. The As therefore fill bytes 8
// to 49150.
TEST_F(LexiconStoreTest, AlphabetLineEndingAtTheLastByteOfBlock1) {
  // The alphabet's CR is byte 49151; its LF opens block 2, and the words follow.
  std::string bytes = "*Test\r\n\"" + std::string(49151 - 8, 'A') + "\r\nAA\r\nAAA\r\n";
  directory.Write("TALTEST.LEX", bytes);
  EXPECT_EQ(LoadAndCheck("TALTEST.LEX",
                         [] {
                           EXPECT_EQ(TestLexicon.AlphabetStart + TestLexicon.AlphabetLength, 49151);
                           EXPECT_TRUE(Word("AA"));
                           EXPECT_TRUE(Word("AAA"));
                           EXPECT_FALSE(Word("A"));
                         }),
            0);
}

TEST_F(LexiconStoreTest, ReleaseFreesEveryBlockAndKeepsTheSlots) {
  directory.Write("TALTEST.LEX", FileOfSize(100000));
  std::vector<uint16_t> after;
  EXPECT_EQ(LoadAndCheck("TALTEST.LEX",
                         [&] {
                           ReleaseLexiconStore(TestLexicon);
                           // Only the sizes are read here, since the blocks themselves have been
                           // given back.
                           after = SlotSizes();
                         }),
            0);
  EXPECT_EQ(after, Slots({49152, 49152, 1696}));
}

TEST_F(LexiconStoreTest, ExhaustedHeapEndsTheRunWith203) {
  // Must be set before LoadAndCheck, which hands the options to the machine. One block of 49152
  // bytes fits under this limit, but two do not.
  options.heapLimit = 60000;
  directory.Write("TALTEST.LEX", FileOfSize(100000));
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadAndCheck("TALTEST.LEX", [] { ADD_FAILURE() << "loaded past the heap"; }), 203);
  testing::internal::GetCapturedStderr();
}

// Files the game can't play with end the run with code 1 and a message naming the file.
TEST_F(LexiconStoreTest, RefusesFilesWithoutAnAlphabetOrTooLarge) {
  // In the case with 49152 As the quote is byte 49159, beyond block 1, and counts as absent. The
  // last case is one byte more than 30 full blocks can hold.
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {"*Test\r\nABC\r\nDEF\r\n", "no double quote"},
      {"*Test\r\n\"ABCDEF", "no end to its alphabet line"},
      {"*Test\r\n\"\r\nABC\r\n", "empty alphabet"},
      {"", "no double quote"},
      {"*Test\r\n" + std::string(49152, 'A') + "\"ABC\r\nABC\r\n", "no double quote"},
      {FileOfSize(30 * 49152 + 1), "too large: 1474561 bytes"},
  };
  for (const auto& c : cases) {
    directory.Write("TALBAD.LEX", c.bytes);
    testing::internal::CaptureStdout();
    // The check fails the test if it is ever reached, because a refused file has to end the run
    // during loading.
    const int code = LoadAndCheck("TALBAD.LEX", [] { ADD_FAILURE() << "loaded"; });
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1) << c.problem;
    EXPECT_NE(shown.find("\"TALBAD.LEX\""), std::string::npos) << shown;
    EXPECT_NE(shown.find(c.problem), std::string::npos) << shown;
  }
}

// The file is never written. LoadAndCheck puts the name straight into the table, so the load meets
// a listed lexicon that is not on disk.
TEST_F(LexiconStoreTest, RefusesAFileThatIsGone) {
  testing::internal::CaptureStdout();
  const int code = LoadAndCheck("TALGONE.LEX", [] { ADD_FAILURE() << "loaded"; });
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 1);
  EXPECT_NE(shown.find("\"TALGONE.LEX\" can no longer be opened"), std::string::npos) << shown;
}
