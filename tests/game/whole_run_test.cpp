// Whole runs of the talmero program: the clock's beeps in a game from the speaker log, a bonus
// that ends a beep, and the prompt after the game (Esc ends the run, any other key plays on); the
// history beside the Hall of Fame, which changes nothing else.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/game_fixture.h"
#include "rules/rules.h"
#include "halloffame/hall_line.h"
#include "halloffame/hall_table.h"
#include "rules/history.h"
#include "support/program_run.h"

namespace {

class WholeRun : public GameTest {
 protected:
  // Runs the program in the test's directory; returns its exit code.
  int RunGame(const Script& script, const std::string& seed = "7", bool mouse = false,
              const std::string& more = "") {
    directory.Write("game.script", script.text);
    run_ = RunProgram(GameFile("talmero"),
                       std::string("--headless --script=game.script --speaker-log=speaker.log ") +
                           (mouse ? "" : "--no-mouse ") + "--clock=1994-03-03T14:05:08 --seed=" +
                           seed + more,
                       directory.Path());
    return run_.exitCode;
  }
  std::vector<std::string> SpeakerLog() {
    std::ifstream file(directory / "speaker.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }
  std::string Output() const { return run_.Said(); }

  ProgramRun run_;
};

// The speaker log of a game whose clock starts after tick `start` with `ticks` to go and is set
// idle before tick start + ticks + 1: nine four-tick beeps 18 ticks apart from 165 left, then the
// tone from 3 left until the first tick of the idle clock.
std::vector<std::string> BeepsOfAGame(int start, int ticks) {
  std::vector<std::string> log;
  const int firstBeep = start + ticks - 165;
  for (int beep = 0; beep < 9; ++beep) {
    log.push_back(std::to_string(firstBeep + 18 * beep) + " on 1000");
    log.push_back(std::to_string(firstBeep + 18 * beep + 4) + " off");
  }
  log.push_back(std::to_string(start + ticks - 3) + " on 1000");
  log.push_back(std::to_string(start + ticks + 1) + " off");
  return log;
}

// Language, mode, "Ready!".
Script& StartAGame(Script& script) { return script.Key("Enter").Key("Enter").Key("Enter"); }

}  // namespace

TEST_F(WholeRun, AGameWithoutWordsBeepsThroughItsLastTenSeconds) {
  WriteLexicon("A", {"AA"});
  Script script;
  StartAGame(script).Wait(400).Wait(5);  // the clock runs out, then five idle ticks
  script.Key("Enter").Key("Enter").Key("Esc");
  ASSERT_EQ(RunGame(script), 0) << Output();
  EXPECT_EQ(SpeakerLog(), BeepsOfAGame(0, 400));
  EXPECT_EQ(SpeakerLog().front(), "235 on 1000");
}

TEST_F(WholeRun, ABonusLiftingTheClockOutOfABeepEndsItAtTheNextTick) {
  WriteLexicon("A", {"A"});
  Script script;
  StartAGame(script).Wait(237);               // 163 left: inside the first beep
  script.Key("Enter").Key("Enter");           // "A": 200 more, 363 left
  script.Wait(363).Wait(5);
  script.Line("type Ann").Key("Enter").Key("Enter").Key("Esc");
  ASSERT_EQ(RunGame(script), 0) << Output();
  std::vector<std::string> expected = {"235 on 1000", "238 off"};
  const std::vector<std::string> rest = BeepsOfAGame(237, 363);
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(SpeakerLog(), expected);
}

TEST_F(WholeRun, OnlyEscAtThePromptEndsTheRun) {
  WriteLexicon("A", {"AA"});
  for (const std::string key : {"Esc", "Up", "q", "Enter"}) {
    SCOPED_TRACE("prompt answered with " + key);
    Script script;
    StartAGame(script).Wait(400).Wait(5);
    script.Key("Enter").Key("Enter").Key(key);
    if (key != "Esc") {
      script.Key("Enter").Wait(400).Wait(5);  // the next game, in the same mode: no menus
      script.Key("Enter").Key("Enter").Key("Esc");
    }
    ASSERT_EQ(RunGame(script), 0) << Output();
    std::vector<std::string> expected = BeepsOfAGame(0, 400);
    if (key != "Esc") {
      const std::vector<std::string> second = BeepsOfAGame(405, 400);
      expected.insert(expected.end(), second.begin(), second.end());
    }
    EXPECT_EQ(SpeakerLog(), expected);
  }
}

TEST_F(WholeRun, ThePromptWaitsForAKey) {
  WriteLexicon("A", {"AA"});
  Script script;
  StartAGame(script).Wait(400).Wait(5);
  script.Key("Enter").Key("Enter");
  EXPECT_EQ(RunGame(script), 3) << Output();
}

TEST_F(WholeRun, TheSameSeedGivesTheSameBoards) {
  WriteLexicon("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"AA"});
  auto boardsOfSeed = [&](const std::string& seed) {
    Script script;
    StartAGame(script).Line("screenshot first.png").Wait(400).Wait(5);
    script.Key("Enter").Key("Enter").Key("Space");
    script.Key("Enter").Line("screenshot second.png").Wait(400).Wait(5);
    script.Key("Enter").Key("Enter").Key("Esc");
    EXPECT_EQ(RunGame(script, seed), 0) << Output();
    return std::vector<std::string>{directory.Read("first.png"), directory.Read("second.png")};
  };
  const std::vector<std::string> boards = boardsOfSeed("1234567");
  ASSERT_FALSE(boards[0].empty());
  EXPECT_NE(boards[0], boards[1]);  // each game has a board of its own
  EXPECT_EQ(boardsOfSeed("1234567"), boards);
  EXPECT_NE(boardsOfSeed("1234568"), boards);
}

TEST_F(WholeRun, EachModeIsPlayedToTheHallOfFameWithTheKeyboardAndTheMouse) {
  // Every cell an A: two words are accepted, two are taken already, one is curious, and letters
  // are taken back on the way ("AAA" would be curious); the cells are chosen so that every mode's
  // rule admits them.
  WriteLexicon("A", {"A", "AA"});
  for (int mode = 0; mode < ModeCount; ++mode) {
    for (bool mouse : {false, true}) {
      SCOPED_TRACE(std::string(ModeTable[mode].label) + (mouse ? " with the mouse" : " keys"));
      std::filesystem::remove(directory / HallFile);
      Script script;
      auto choose = [&](int c, int r) {
        if (mouse) {
          script.MouseChoose(c, r);
        } else {
          script.KeyChoose(c, r);
        }
      };
      auto takeBack = [&] {
        if (mouse) {
          script.MouseChoose(3, 3, "right");  // the pointer's cell does not matter
        } else {
          script.Key("Backspace");
        }
      };
      if (mouse) {
        script.PointerTo(50, 70).Click();                  // the language
        script.PointerTo(60, 83 + 31 * mode).Click().Click();  // the mode, "Ready!"
      } else {
        script.Key("Enter");
        for (int k = 0; k < mode; ++k) script.Key("Down");
        script.Key("Enter").Key("Enter");
      }
      script.Wait(100);
      choose(1, 1);
      choose(1, 1);  // "A", with 300 ticks left
      choose(1, 1);
      choose(2, 1);
      choose(3, 1);
      takeBack();
      choose(1, 1);  // "AA", submitted by its first cell
      choose(2, 2);
      choose(2, 2);  // "A" again: taken
      choose(1, 2);
      choose(1, 2);  // "AA" again: taken
      takeBack();
      takeBack();
      takeBack();  // on an empty word: nothing
      for (int c = 1; c <= 4; ++c) choose(c, 1);
      choose(4, 2);
      choose(2, 1);  // "AAAAA": curious
      const int32_t first = ModeTable[mode].startBonus, second = DecayedBonus(first);
      const int32_t ticks = 400 + first + second;
      script.Wait(ticks - 100).Wait(5);
      script.Line("type Ann").Key("Enter").Key("Enter").Key("Esc");
      ASSERT_EQ(RunGame(script, "7", mouse), 0) << Output();

      EXPECT_EQ(SpeakerLog(), BeepsOfAGame(0, ticks));
      HallOfFameRecord table{};
      const std::string file = directory.Read(HallFile);
      ASSERT_EQ(file.size(), HallRecordSize);
      std::memcpy(&table, file.data(), HallRecordSize);
      const int place1 = mode * 100;
      EXPECT_EQ(table.score[place1], (300 + first) + (300 + first + second));
      EXPECT_EQ(table.words[place1], 2);
      EXPECT_EQ(SlotText(table.name[place1]), "Ann");
      EXPECT_EQ(SlotText(table.language[place1]), "Test");
      // Stamped when the name was in: the run's clock went on with the game's ticks.
      DateTime stamp;
      UnpackTime(table.dateTime[place1], stamp);
      EXPECT_EQ(stamp.year * 10000 + stamp.month * 100 + stamp.day, 19940303);
      const int seconds = (stamp.hour * 60 + stamp.min) * 60 + stamp.sec - (14 * 60 + 5) * 60 - 8;
      EXPECT_NEAR(seconds, (ticks + 5) / 18.2, 2.0);
      for (int entry = 0; entry < HallEntries; ++entry) {
        if (entry != place1) {
          EXPECT_EQ(table.score[entry], 0) << "entry " << entry + 1;
        }
      }
    }
  }
}

// What a whole run leaves: the Hall of Fame, the speaker log, the recorded game and two screens.
struct RunOutcome {
  std::string hall, speaker, record, afterWord, listing;
  friend bool operator==(const RunOutcome&, const RunOutcome&) = default;
};

class WholeRunByHand : public WholeRun {
 protected:
  // One BagoVex game on a board of A's: the language and the mode, "Ready!", the word made by
  // play, the screen, the time out, a name, the listing's screen, Esc.
  RunOutcome Play(bool mouse, const std::string& more, const std::function<void(Script&)>& play) {
    std::filesystem::remove(directory / HallFile);
    Script script;
    if (mouse) {
      script.PointerTo(50, 70).Click().PointerTo(60, 83 + 31 * 2).Click().Click();
    } else {
      script.Key("Enter").Key("Down").Key("Down").Key("Enter").Key("Enter");
    }
    script.Wait(50);
    play(script);
    script.Line("screenshot word.png").Wait(700).Line("type Ann").Key("Enter");
    script.Line("screenshot listing.png").Key("Enter").Key("Esc");
    EXPECT_EQ(RunGame(script, "7", mouse, " --record=game.rec" + more), 0) << Output();
    return {directory.Read(HallFile), directory.Read("speaker.log"), directory.Read("game.rec"),
            directory.Read("word.png"), directory.Read("listing.png")};
  }
};

TEST_F(WholeRunByHand, ASlideOverThreeCellsAndTheLiftEndAsThreeClicksAndAFourth) {
  WriteLexicon("A", {"AAA"});
  const RunOutcome clicked = Play(true, "", [](Script& s) {
    s.MouseChoose(1, 1).MouseChoose(2, 1).MouseChoose(3, 2).MouseChoose(3, 2);
  });
  ASSERT_NE(clicked.record.find("move 50 pick 3 2 read 650"), std::string::npos) << clicked.record;
  const auto slide = [](Script& s) {
    s.PointerToCell(1, 1).Press().PointerToCell(2, 1).PointerToCell(3, 2).Release();
  };
  EXPECT_EQ(Play(true, " --swipe", slide), clicked);
  // Without --swipe the held button picks where it went down and nothing more, as designed: the
  // rest of the word is still to click.
  EXPECT_EQ(Play(true, "", [&](Script& s) {
              slide(s);
              s.MouseChoose(2, 1).MouseChoose(3, 2).MouseChoose(3, 2);
            }),
            clicked);
}

TEST_F(WholeRunByHand, ATypedWordEndsAsTheKeyboardCursorsDoes) {
  WriteLexicon("A", {"AAA"});
  const RunOutcome chosen = Play(false, "", [](Script& s) {
    s.KeyChoose(1, 1).KeyChoose(2, 1).KeyChoose(3, 1).Key("Enter");
  });
  ASSERT_NE(chosen.record.find("move 50 pick 3 1 read 650"), std::string::npos) << chosen.record;
  RunOutcome typed =
      Play(false, " --type-words", [](Script& s) { s.Line("type aaa").Key("Enter"); });
  // The screen after the word shows the keyboard cursor, which typing does not draw.
  EXPECT_NE(typed.afterWord, chosen.afterWord);
  typed.afterWord = chosen.afterWord;
  EXPECT_EQ(typed, chosen);
}

namespace {

// Two games in one run, a word in the first, a name for each, screenshots on the way.
Script TwoGamesWithScreenshots() {
  Script script;
  StartAGame(script).Line("screenshot board1.png");
  script.Key("Enter").Key("Enter").Line("screenshot word1.png");  // "A"
  script.Wait(600).Line("screenshot hall1.png").Line("type Ann").Key("Enter");
  script.Line("screenshot listing1.png").Key("Enter").Line("screenshot prompt1.png");
  script.Key("Space").Key("Enter").Line("screenshot board2.png").Wait(405);
  script.Line("screenshot hall2.png").Key("Enter").Key("Enter").Key("Esc");
  return script;
}

}  // namespace

// Every finished game goes into TALMERO.HIS beside the Hall of Fame. That file is all a run adds
// to the game directory, and a history that cannot be written changes no screen, no beep and no
// entry of the Hall of Fame: it is said on standard error alone.
TEST_F(WholeRun, TheHistoryIsAllARunAddsAndWithoutItEverythingIsTheSame) {
  WriteLexicon("A", {"A", "AA"});
  const std::vector<std::string> shots = {"board1", "word1", "hall1", "listing1", "prompt1",
                                          "board2", "hall2"};
  ASSERT_EQ(RunGame(TwoGamesWithScreenshots()), 0) << Output();
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    files.insert(entry.path().filename().string());
  }
  std::set<std::string> expected = {"EGAVGA.BGI", "TRIP.CHR", "TALTEST.LEX", "game.script",
                                    "speaker.log", "TALMERO.HSC", "TALMERO.LCK", "TALMERO.HIS"};
  for (const std::string& shot : shots) expected.insert(shot + ".png");
  EXPECT_EQ(files, expected);
  const History history = ReadHistory(directory.Read("TALMERO.HIS"));
  ASSERT_EQ(history.entries.size(), 2u);
  EXPECT_EQ(history.skipped, 0);
  HallOfFameRecord table{};
  std::memcpy(&table, directory.Read(HallFile).data(), HallRecordSize);
  EXPECT_EQ(history.entries[0].score, table.score[0]);
  EXPECT_EQ(history.entries[0].found, 1);
  EXPECT_EQ(history.entries[0].longest, "A");
  EXPECT_EQ(history.entries[0].seed, 7u);
  EXPECT_EQ(history.entries[0].game, 1u);
  EXPECT_EQ(history.entries[1].game, 2u);
  EXPECT_EQ(history.entries[1].score, 0);
  for (const HistoryEntry& entry : history.entries) {
    EXPECT_EQ(entry.language, "Test");
    EXPECT_EQ(entry.wordList, "TALTEST.LEX");
    EXPECT_EQ(entry.total, 2) << "the words of a board of A's: A and AA";
    EXPECT_TRUE(entry.time.starts_with("1994-03-03T")) << entry.time;
  }

  std::map<std::string, std::string> with;
  for (const std::string& shot : shots) with[shot] = directory.Read(shot + ".png");
  const std::string hall = directory.Read(HallFile), log = directory.Read("speaker.log");
  const std::string out = run_.out;
  std::filesystem::remove(directory / HallFile);
  std::filesystem::remove(directory / "TALMERO.HIS");
  std::filesystem::create_directory(directory / "TALMERO.HIS");
  ASSERT_EQ(RunGame(TwoGamesWithScreenshots()), 0) << Output();
  for (const std::string& shot : shots) {
    EXPECT_EQ(directory.Read(shot + ".png"), with[shot]) << shot;
  }
  EXPECT_EQ(directory.Read(HallFile), hall);
  EXPECT_EQ(directory.Read("speaker.log"), log);
  EXPECT_EQ(run_.out, out);
  // Named as the Hall of Fame names its file: in the game directory, here the current one.
  const std::string said = std::string("talmero: cannot add the game to the history TALMERO.HIS: ") +
                           std::strerror(EISDIR) + "\n";
  EXPECT_EQ(run_.err, said + said);
}

// Two runs in one game directory whose games end at the same moment: both games are kept.
TEST_F(WholeRun, TwoGamesEndingAtTheSameMomentBothLandInTheHistory) {
  WriteLexicon("A", {"A", "AA"});
  Script script;
  StartAGame(script).Key("Enter").Key("Enter").Wait(600).Line("type Ann").Key("Enter");
  script.Key("Enter").Key("Esc");
  directory.Write("game.script", script.text);
  ProgramRun runs[2];
  std::thread other([&] {
    runs[1] = RunProgram(GameFile("talmero"), "--headless --no-mouse --script=game.script --seed=7",
                         directory.Path());
  });
  runs[0] = RunProgram(GameFile("talmero"), "--headless --no-mouse --script=game.script --seed=7",
                       directory.Path());
  other.join();
  for (const ProgramRun& run : runs) EXPECT_EQ(run.exitCode, 0) << run.Said();
  const History history = ReadHistory(directory.Read("TALMERO.HIS"));
  EXPECT_EQ(history.skipped, 0);
  ASSERT_EQ(history.entries.size(), 2u);
  EXPECT_EQ(history.entries[0].score, history.entries[1].score);
  EXPECT_GT(history.entries[0].score, 0);
}
