// Whole runs of the talmero program: the clock's beeps in a game from the speaker log, a bonus
// that ends a beep, and the prompt after the game (Esc ends the run, any other key plays on).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "support/program_run.h"

namespace {

class WholeRun : public GameTest {
 protected:
  // Runs the program in the test's directory; returns its exit code.
  int RunGame(const Script& script, const std::string& seed = "7") {
    directory.Write("game.script", script.text);
    run_ = RunProgram(GameFile("talmero"),
                       "--headless --script=game.script --no-mouse --speaker-log=speaker.log "
                       "--seed=" + seed,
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
