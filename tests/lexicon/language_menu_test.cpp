// The language menu: which TAL*.LEX files are listed and how, the box, and the pick.
#include "lexicon/language_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "input/mouse.h"
#include "lexicon/lexicon_fixture.h"
#include "lexicon/lexicon_store.h"
#include "platform/graph.h"
#include "support/program_run.h"

namespace {

constexpr int Backdrop = -1;  // any colour but the box's

// The lists in TestLanguages are counted from 1 up to and including LexiconCount, while the
// vectors built here start at 0. Row 1 of the menu is thus element 0 in the tests.
std::vector<std::string> ListedNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= TestLanguages.LexiconCount; ++i) names.emplace_back(TestLanguages.LanguageNames[i].View());
  return names;
}

// The same index joins a file to its name in ListedNames, which is what lets two rows with equal
// names lead to different files.
std::vector<std::string> ListedFiles() {
  std::vector<std::string> files;
  for (int i = 1; i <= TestLanguages.LexiconCount; ++i) files.emplace_back(TestLanguages.LexiconFileNames[i].View());
  return files;
}

bool Word(std::string_view text) {
  CountedString<255> word;
  word.Assign(text);
  return IsWord(TestLexicon, word);
}

}  // namespace

class LanguageMenuTest : public LexiconTest {
 protected:
  void SetUp() override {
    LexiconTest::SetUp();
    directory.CopyGameFiles(GraphicsFiles);
  }

  // Runs the language menu with the script; returns its result (0 when the run ended early).
  int16_t Select(const std::string& script, const std::function<void()>& after = {}) {
    int16_t chosen = 0;
    EXPECT_EQ(Run(
                  [&] {
                    OpenGraphics();
                    ResetMouse(TestMouse);
                    chosen = SelectLanguage(TestLanguages, TestPlayer(), TestStyle, TestClock);
                    // after is called inside the run, once the menu has returned, so it can still
                    // read pixels from the screen and the state that SelectLanguage left. If the
                    // run ends early it isn't called, and the test's variables keep their first
                    // values.
                    if (after) after();
                  },
                  script),
              0);
    return chosen;
  }
};

// The first byte is skipped whatever it is, and the name runs from offset 1 to the CR. With 18
// letters the CR is at offset 19 and the file is listed; with 19 it is at offset 20 and the file
// is left out. A CR at offset 1 gives an empty name, which still counts.
TEST_F(LanguageMenuTest, ListsTheNameFromOffset1UpToTheCr) {
  directory.Write("TALA.LEX", LexiconBytes("Deutsch", "ABC", {"AB"}));
  directory.Write("TALB.LEX", "\x01\r\n\"ABC\r\n");                        // empty: a blank row
  directory.Write("TALC.LEX", "*" + std::string(18, 'N') + "\r\n\"A\r\n");  // the longest name
  directory.Write("TALD.LEX", "*" + std::string(19, 'N') + "\r\n\"A\r\n");  // CR at offset 20
  directory.Write("TALE.LEX", "*AB");                                       // short, no CR
  directory.Write("TALF.LEX", "");
  directory.Write("TALG.LEX", "\r");  // its only CR is the lead byte
  // A directory whose name fits the pattern must not be listed. The file after it has a proper
  // first line but a name that doesn't begin with TAL.
  std::filesystem::create_directory(directory / "TALX.LEX");
  directory.Write("NOTAL.LEX", LexiconBytes("Other", "ABC", {"AB"}));
  std::vector<std::string> names, files;
  std::string current;
  const int16_t chosen = Select("key Down\nkey Enter\n", [&] {
    names = ListedNames();
    files = ListedFiles();
    current = std::string(TestLanguages.CurrentLanguage.View());
  });
  EXPECT_EQ(names, (std::vector<std::string>{"Deutsch", "", std::string(18, 'N')}));
  EXPECT_EQ(files, (std::vector<std::string>{"TALA.LEX", "TALB.LEX", "TALC.LEX"}));
  EXPECT_EQ(chosen, 2) << "the blank row can be picked";
  EXPECT_EQ(current, "");
}

TEST_F(LanguageMenuTest, SameNameTwiceBothListedAndThePickTakesTheRowsFile) {
  directory.Write("TALONE.LEX", LexiconBytes("Same", "ENOTW", {"ONE"}));
  directory.Write("TALTWO.LEX", LexiconBytes("Same", "ENOTW", {"TWO"}));
  // Both start as the opposite of what is expected, so the test can't pass if the lambda isn't
  // reached. The two files share their name and their letters and differ in their one word, which
  // makes that word the proof of which file was loaded.
  bool one = true, two = false;
  std::string current;
  const int16_t chosen = Select("key Down\nkey Enter\n", [&] {
    current = std::string(TestLanguages.CurrentLanguage.View());
    LoadLexicon(TestLexicon, TestClock, std::string(TestLanguages.LexiconFileNames[2].View()));
    one = Word("ONE");
    two = Word("TWO");
  });
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(current, "Same");
  EXPECT_FALSE(one);
  EXPECT_TRUE(two);
}

TEST_F(LanguageMenuTest, MousePicksTheRowUnderThePointer) {
  options.mouse = true;
  for (const char* name : {"TALA.LEX", "TALB.LEX", "TALC.LEX"}) {
    directory.Write(name, LexiconBytes(std::string(name, 4), "ABC", {"AB"}));
  }
  // Row 2 spans y = 120 to 149 for the mouse; x from 5 to 195.
  std::string current;
  // From 0, 0 the move ends at 190, 121, near the right end of the row and just below its upper
  // edge. Rows on the screen are counted from 0 there but the result from 1, so row 2 comes back
  // as 3.
  const int16_t chosen = Select("mouse move 190 121\nclick left\n",
                                [&] { current = std::string(TestLanguages.CurrentLanguage.View()); });
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(current, "TALC");
}

TEST_F(LanguageMenuTest, BoxGrowsBy30PixelsForEachLanguage) {
  for (int k = 1; k <= 3; ++k) {
    for (int i = 0; i < 3; ++i) {
      const std::string file = "TAL" + std::to_string(i) + ".LEX";
      if (i < k) {
        directory.Write(file, LexiconBytes("Lang" + std::to_string(i), "ABC", {"AB"}));
      } else {
        // Removing a file that isn't there is no error, so this also holds in the first round,
        // when the directory has none of them yet.
        std::filesystem::remove(directory / file);
      }
    }
    // One language puts the bottom line at y = 100, two at 130 and three at 160. The spots beside
    // it are given relative to bottom, so they move along with it.
    const int bottom = 30 * k + 70;
    struct Spot {
      int x, y, colour;
    };
    // clang-format off
    const std::vector<Spot> spots = {
        {0, 40, 14}, {200, 40, 14}, {0, bottom, 14}, {200, bottom, 14},          // outer frame
        {100, 40, 14}, {100, bottom, 14},
        {2, 42, 14}, {198, bottom - 2, 14}, {100, 42, 14}, {100, bottom - 2, 14},  // inner frame
        {1, 41, 0}, {100, 41, 0}, {199, bottom - 1, 0}, {1, bottom - 1, 0},        // between them
        {100, 39, Backdrop}, {201, 50, Backdrop}, {100, bottom + 1, Backdrop},   // outside
    };
    // clang-format on
    std::vector<unsigned> seen;
    // The search covers the row of the last language, from y = 50 for one language and from y =
    // 110 for three. One white pixel there is enough, so the test doesn't depend on the shape of
    // the letters.
    bool nameDrawn = false;
    Select("key Enter\n", [&] {
      for (const Spot& spot : spots) seen.push_back(GetPixel(spot.x, spot.y));
      // Each name in white in its row, from y = 30i + 20 on.
      for (int x = 10; x < 190 && !nameDrawn; ++x) {
        for (int y = 30 * k + 20; y < 30 * k + 45; ++y)
          nameDrawn = nameDrawn || GetPixel(x, y) == 15;
      }
    });
    // If the run ended early, seen is empty, and the loop below would read past its end.
    ASSERT_EQ(seen.size(), spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
      // The exact colour outside the box doesn't matter here, so the check is that it is neither
      // the frame's 14 nor the 0 between the frames.
      if (spots[i].colour == Backdrop) {
        EXPECT_NE(seen[i], 14u) << k << " languages, (" << spots[i].x << ", " << spots[i].y << ")";
        EXPECT_NE(seen[i], 0u) << k << " languages, (" << spots[i].x << ", " << spots[i].y << ")";
      } else {
        EXPECT_EQ(seen[i], static_cast<unsigned>(spots[i].colour))
            << k << " languages, (" << spots[i].x << ", " << spots[i].y << ")";
      }
    }
    EXPECT_TRUE(nameDrawn) << "the last name, " << k << " languages";
  }
}

TEST_F(LanguageMenuTest, ListsTheFirstFiftyUsableFiles) {
  for (int i = 0; i <= 50; ++i) {
    char name[16];
    // Two digits make the order of the names the same as the order of the numbers. With one digit,
    // TAL10.LEX would come before TAL2.LEX and the places checked below would be wrong.
    std::snprintf(name, sizeof name, "TAL%02d.LEX", i);
    directory.Write(name, LexiconBytes("L" + std::to_string(i), "ABC", {"AB"}));
  }
  directory.Write("TAL10X.LEX", "*no line end");  // not usable: doesn't count
  int16_t count = 0;
  std::vector<std::string> files;
  EXPECT_EQ(Select("key Enter\n",
                   [&] {
                     count = TestLanguages.LexiconCount;
                     files = ListedFiles();
                   }),
            1);
  EXPECT_EQ(count, 50);
  ASSERT_EQ(files.size(), 50u);
  // TAL10X.LEX falls between TAL10.LEX and TAL11.LEX. Finding TAL11.LEX right after TAL10.LEX, and
  // TAL49.LEX in the fiftieth place, shows that the unusable file took up no row.
  EXPECT_EQ(files[11], "TAL11.LEX");
  EXPECT_EQ(files[49], "TAL49.LEX") << "TAL50.LEX, the 51st, is left out";
}

// The game itself, run in a game directory of its own with its graphics files and the given
// lexicon files. The text screen's line is the game's own; standard error says where it looked and
// what it found.
class NoLexiconTest : public LexiconTest {
 protected:
  // The program is started in the test's directory, so the relative game directory and script name
  // both lead there. It can be called again within a test, after the lexicon files have been
  // changed.
  ProgramRun RunGame() {
    directory.CopyGameFiles(GraphicsFiles);
    directory.Write("run.script", "key Enter\nkey Enter\n");
    return RunProgram(GameFile("talmero"), "--headless --game-dir=. --script=run.script",
                      directory.Path());
  }
  static constexpr char Line[] =
      "No \"TAL*.LEX\" word list was found in the current directory: the game needs at least one "
      "to play.\n";
};

TEST_F(NoLexiconTest, NoFileAtAllEndsTheRunWithAMessage) {
  const ProgramRun run = RunGame();
  EXPECT_EQ(run.exitCode, 1) << run.Said();
  EXPECT_EQ(run.out, Line);
  // Standard error names the directory by its full path although the option was just a dot.
  // Standard output carries the fixed text of Line alone, and both are compared whole, including
  // the line end.
  EXPECT_EQ(run.err, "talmero: no word list: the game directory " + directory.Path().string() +
                         " holds no \"TAL*.LEX\" file\n");
}

TEST_F(NoLexiconTest, OnlyDamagedFilesEndTheRunWithAMessageThatNamesTheFirst) {
  // Three entries match the pattern and none can be used: a directory, a file that ends too soon,
  // and one without a CR. TALX.LEX comes first by name, so the message gives its reason and counts
  // the other two.
  std::filesystem::create_directory(directory / "TALX.LEX");
  directory.Write("TALY.LEX", "*short");
  directory.Write("TALZ.LEX", "*no line end in the first twenty bytes");
  const ProgramRun run = RunGame();
  EXPECT_EQ(run.exitCode, 1) << run.Said();
  EXPECT_EQ(run.out, Line);
  EXPECT_EQ(run.err, "talmero: no word list: " + directory.In("TALX.LEX") +
                         " is a directory, nor can 2 more \"TAL*.LEX\" entries be used\n");
  std::filesystem::remove(directory / "TALX.LEX");
  std::filesystem::remove(directory / "TALZ.LEX");
  // With TALY.LEX left as the sole match, the message gives the reason for that file and has no
  // part about further entries.
  EXPECT_EQ(RunGame().err, "talmero: no word list: " + directory.In("TALY.LEX") +
                               " has no language name in its first line\n");
}
