// The words missed, after a game when the player asks for them: the screen's text against the
// same lines drawn by hand, its pages, and whole runs with and without --show-missed.
#include "game/missed_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/game_fixture.h"
#include "input/keys.h"
#include "platform/graph.h"
#include "shared/style.h"
#include "support/program_run.h"

namespace {

// Every string of one to length letters of the alphabet.
std::vector<std::string> AllStrings(std::string_view alphabet, std::size_t length) {
  std::vector<std::string> all = {""}, out;
  for (std::size_t n = 1; n <= length; ++n) {
    std::vector<std::string> longer;
    for (const std::string& s : all) {
      for (char letter : alphabet) longer.push_back(s + letter);
    }
    out.insert(out.end(), longer.begin(), longer.end());
    all = longer;
  }
  return out;
}

// A found word in the game, as an accepted submission leaves it.
void Found(GameState& game, std::string_view word) {
  game.found[++game.foundCount].letters.Assign(word);
}

}  // namespace

TEST(MissedWordLinesTest, HeadingsThenTheWordsInColumnsOfTwelve) {
  const std::vector<std::string> missed = {"ABCDEFGHIJ", "ABC", "ABD", "ABE", "ACD",
                                           "ACE",        "ADE", "BCD", "A"};
  EXPECT_EQ(MissedWordLines(missed, 80),
            (std::vector<std::string>{
                "10 letters:", "  ABCDEFGHIJ", "",
                "3 letters:", "  ABC         ABD         ABE         ACD         ACE         ADE",
                "  BCD", "", "1 letter:", "  A"}));
  EXPECT_EQ(MissedWordLines(missed, 40)[4], "  ABC         ABD         ABE");  // 3 to a line
  EXPECT_EQ(MissedWordLines({}, 80), std::vector<std::string>{});
}

class MissedWordsScreen : public GameTest {};

// The screen of a board with nine words of which one was found, beside the same texts drawn by
// hand in the listing's style.
TEST_F(MissedWordsScreen, SaysHowManyWereFoundAndListsTheRestLongestFirst) {
  WriteLexicon("ABCDE", {"AB", "BA", "ABC", "CAB", "DE", "ED", "BEAD", "ABBA", "EEE", "ADDED",
                         "DECADE", "X", "ABCDEABCDEABC"});
  ASSERT_EQ(Run("screenshot shown.png\nkey Enter\nscreenshot expected.png\nkey Enter\n",
                [&] {
                  BeginGame(0, "ABCDEABCDEAB");  // A, B three times; C, D, E twice
                  Found(game, "AB");
                  ShowMissedWords(S(), game);
                  DrawBackdrop(S().style);
                  DrawShadowText(S().style, 10, 60, "You found 1 of 9 words.");
                  DrawShadowText(S().style, 10, 90, "The words you missed:");
                  SetColor(0);
                  SetTextStyle(DefaultFont, HorizDir, 0);
                  const char* const lines[] = {"6 letters:",
                                               "  DECADE",
                                               "",
                                               "4 letters:",
                                               "  ABBA        BEAD",
                                               "",
                                               "3 letters:",
                                               "  ABC         CAB",
                                               "",
                                               "2 letters:",
                                               "  BA          DE          ED"};
                  for (int i = 0; i < static_cast<int>(std::size(lines)); ++i) {
                    OutTextXY(0, 130 + 8 * i, lines[i]);
                  }
                  OutTextXY(0, 472, "Press any key to continue...");
                  ReadKeyCode();
                }),
            0);
  EXPECT_EQ(directory.Read("shown.png"), directory.Read("expected.png"));
}

TEST_F(MissedWordsScreen, AllFoundOrNoWordAtAllIsSaidSo) {
  WriteLexicon("ABCDE", {"AB", "XY"});
  const struct {
    const char* layout;
    bool foundAB;
    const char* message;
  } cases[] = {{"ABCDEABCDEAB", true, "You found all 1 word!"},
               {"CCCCCCCCCCCC", false, "This board held no words."}};
  for (const auto& c : cases) {
    ASSERT_EQ(Run("screenshot shown.png\nkey Enter\nscreenshot expected.png\nkey Enter\n",
                  [&] {
                    BeginGame(0, c.layout);
                    if (c.foundAB) Found(game, "AB");
                    ShowMissedWords(S(), game);
                    DrawBackdrop(S().style);
                    DrawShadowText(S().style, 10, 60, c.message);
                    SetColor(0);
                    SetTextStyle(DefaultFont, HorizDir, 0);
                    OutTextXY(0, 472, "Press any key to continue...");
                    ReadKeyCode();
                  }),
              0);
    EXPECT_EQ(directory.Read("shown.png"), directory.Read("expected.png")) << c.message;
  }
}

// 336 missed words take 64 lines: 40 on the first page (from y 130), the rest on a second.
TEST_F(MissedWordsScreen, ALongListTakesTwoPagesAndTwoKeys) {
  WriteLexicon("ABCD", AllStrings("ABCD", 4));
  bool returned = false;
  EXPECT_EQ(Run("key Enter\nkey Enter\n",
                [&] {
                  BeginGame(0, "ABCDABCDABCD");
                  ShowMissedWords(S(), game);
                  returned = true;
                  ReadKeyCode();  // the script is used up: the run ends here
                }),
            3);
  EXPECT_TRUE(returned) << "the screen waited for a third key";
}

namespace {

// Whole runs of the program on a list whose boards hold many words, two games in EasyVex: the
// first with words found and a name for the Hall of Fame, the second without a word.
class MissedWordsRun : public GameTest {
 protected:
  struct Outcome {
    int exitCode;
    std::vector<std::string> screens;  // the screenshots, in the order taken
    std::string hallFile, speakerLog;
  };

  // missedPages: the keys the missed words' screen of each game takes; none without the option.
  Outcome Play(bool showMissed, const std::vector<int>& missedPages) {
    std::string script = "key Enter\nkey Enter\n";  // language, mode
    int shot = 0;
    auto screenshot = [&] { script += "screenshot s" + std::to_string(shot++) + ".png\n"; };
    for (int gameNumber = 0; gameNumber < 2; ++gameNumber) {
      script += "key Enter\n";  // "Ready!"
      if (gameNumber == 0) {    // the first two cells of row 1, then three of row 2: BC, CDC
        script +=
            "key Enter\nkey Right\nkey Enter\nkey Enter\n"
            "key Left\nkey Down\nkey Enter\nkey Right\nkey Enter\nkey Right\nkey Enter\n"
            "key Enter\n";
      }
      screenshot();
      script += "wait 3000\n";
      for (int page = 0; showMissed && page < missedPages[gameNumber]; ++page) {
        script += "screenshot missed" + std::to_string(gameNumber) + std::to_string(page) +
                  ".png\nkey Enter\n";
      }
      screenshot();  // the Hall of Fame's message
      script += gameNumber == 0 ? "type Ann\nkey Enter\n" : "key Enter\n";
      screenshot();  // the listing
      script += "key Enter\n";
      screenshot();  // the prompt
      script += gameNumber == 0 ? "key Space\n" : "key Esc\n";
    }
    directory.Write("game.script", script);
    std::filesystem::remove(directory / "TALMERO.HSC");
    const ProgramRun run = RunProgram(
        GameFile("talmero"),
        std::string(
            "--headless --script=game.script --no-mouse --seed=11 --speaker-log=speaker.log "
            "--clock=2026-12-24T09:00:00") +
            (showMissed ? " --show-missed" : ""),
        directory.Path());
    Outcome outcome{run.exitCode, {}, directory.Read("TALMERO.HSC"), directory.Read("speaker.log")};
    for (int i = 0; i < shot; ++i)
      outcome.screens.push_back(directory.Read("s" + std::to_string(i) + ".png"));
    return outcome;
  }
};

}  // namespace

// The option adds the missed words' screens and changes nothing else: the same script, with the
// keys for those screens added, gives the same screens, Hall of Fame file and speaker log. That
// the run without the option is the game as it always was, the other whole-run tests hold.
TEST_F(MissedWordsRun, TheOptionAddsItsScreensAndNothingElse) {
  directory.CopyGameFiles(DriverFiles);
  WriteLexicon("ABCD", AllStrings("ABCD", 4));
  const Outcome without = Play(false, {});
  ASSERT_EQ(without.exitCode, 0);
  // The boards of seed 11 hold 260 and 110 words: 258 missed take two pages, 110 one.
  const Outcome with = Play(true, {2, 1});
  ASSERT_EQ(with.exitCode, 0);
  EXPECT_EQ(with.screens, without.screens);
  EXPECT_EQ(with.hallFile, without.hallFile);
  EXPECT_EQ(with.speakerLog, without.speakerLog);
  EXPECT_FALSE(without.speakerLog.empty());
  EXPECT_EQ(without.hallFile.size(), 21600u);
  // The missed words' screens are screens of their own, none like the Hall of Fame's.
  for (const char* page : {"missed00.png", "missed01.png", "missed10.png"}) {
    EXPECT_NE(directory.Read(page), with.screens[1]) << page;
    EXPECT_NE(directory.Read(page), with.screens[5]) << page;
  }
}
