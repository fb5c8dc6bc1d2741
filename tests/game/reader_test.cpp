// What a whole run tells the page's reader, as the headless machine logs it: the menus and the
// keyboard cursor's entry, the board's letters, the word, each verdict and the score, the Hall of
// Fame's prompts and listing. The texts follow the run step by step.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "shell/program.h"

namespace {

class Reader : public GameTest {
 protected:
  std::vector<std::string> Told() const {
    std::ifstream log(directory / "reader.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(Reader, AWholeRunIsToldStepByStep) {
  // Every cell is an A: "A" is a word, "AA" is not.
  WriteLexicon("A", {"A"});
  options.describeLogPath = directory.In("reader.log");
  Script script;
  script.Key("Enter").Key("Down").Key("Enter").Key("Enter");  // the language, WordVex, Ready!
  script.Key("Enter").Key("Enter");                           // "A": accepted, 400 + 350 left
  script.Key("Enter").Key("Enter");                           // "A" again: taken
  script.Key("Backspace").Key("Right").Key("Enter");          // back; the next cell joins
  script.Key("Down").Key("Enter").Key("Enter");               // "AA": curious
  script.Wait(2000).Line("type Bo").Key("Enter").Key("Enter").Key("Esc");
  ASSERT_EQ(RunHeadless(script.text, TalmeroMain, options), 0);

  const std::vector<std::string> told = Told();
  const std::vector<std::string> expected = {
      "screen: Choose a language",
      "menu: Test",
      "current: Test, 1 of 1",
      "screen: Choose a mode",
      "menu: EasyVex / WordVex / BagoVex",
      "current: EasyVex, 1 of 3",
      "current: WordVex, 2 of 3",
      "screen: WordVex: 5 by 3 letters",
      "prompt: Ready!",
      "prompt: ",
      "board: Row 1: A A A A A / Row 2: A A A A A / Row 3: A A A A A",
      "word: Word: none",
      "current: A, row 1, column 1",
      "word: Word: A",
      "current: A, row 1, column 1, in the word",
      "verdict: 'A' accepted",
      "score: Score: 750",
      "word: Word: none",
      "current: A, row 1, column 1",
      "word: Word: A",
      "current: A, row 1, column 1, in the word",
      "verdict: 'A' already taken!",
      "current: A, row 1, column 1, in the word",
      "word: Word: none",
      "current: A, row 1, column 1",
      "current: A, row 1, column 2",
      "word: Word: A",
      "current: A, row 1, column 2, in the word",
      "current: A, row 2, column 2",
      "word: Word: AA",
      "current: A, row 2, column 2, in the word",
      "verdict: Curious word: 'AA'!",
      "current: A, row 2, column 2, in the word",
      "screen: Hall of Fame",
      "prompt: You entered the Hall of Fame! Enter your name:",
      "screen: Hall of Fame: WordVex",
  };
  ASSERT_GE(told.size(), expected.size() + 3);
  EXPECT_EQ(std::vector<std::string>(told.begin(), told.begin() + expected.size()), expected);
  // The listing: its header and the new entry, then the prompts that follow it.
  const std::string& listing = told[expected.size()];
  EXPECT_TRUE(listing.starts_with("listing: No. Name")) << listing;
  EXPECT_NE(listing.find(" /   1 Bo "), std::string::npos) << listing;
  EXPECT_NE(listing.find(" 750 "), std::string::npos) << listing;
  EXPECT_EQ(told[expected.size() + 1], "prompt: Press any key to continue...");
  EXPECT_EQ(told.back(), "prompt: Press ESC to quit or any other key to continue.");
}

}  // namespace
