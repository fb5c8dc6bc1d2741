// Whole runs of the program: the table's file as start-up finds it and as the run leaves it.
#include <gtest/gtest.h>

#include <string>

#include "hall_fixture.h"
#include "halloffame/hall_line.h"
#include "platform/dos.h"
#include "support/program_run.h"

namespace {

// Language, mode and "Ready!" with Enter, a game without a word, its two Hall of Fame keys, Esc.
constexpr char PointlessGame[] =
    "key Enter\nkey Enter\nkey Enter\nwait 500\nkey Enter\nscreenshot list.png\nkey Enter\n"
    "key Esc\n";

class HallRun : public HallTest {
 protected:
  int RunGame() {
    directory_.CopyGameFiles(GraphicsFiles);
    directory_.CopyGameFile("TALENG.LEX");
    directory_.Write("game.txt", PointlessGame);
    const std::string options =
        "--headless --no-mouse --seed=1 --clock=2026-12-22T17:00:00 --script=game.txt";
    return RunProgram(GameFile("talmero"), options, directory_.Path()).exitCode;
  }
};

TEST_F(HallRun, FirstRunCreatesAnEmptyTable) {
  ASSERT_EQ(RunGame(), 0);
  EXPECT_EQ(ReadBytes(Hsc()), Bytes(HallRecordSize, 0));
  const Picture list = ReadIndexedPng(directory_ / "list.png");
  ASSERT_EQ(list.height, 480);
  EXPECT_EQ(RightmostOf(list, 0, 40, 47), -1) << "no entry lines";
}

TEST_F(HallRun, ARunWithoutAnEntryLeavesTheFileAsItWas) {
  std::memset(&Hall.HallOfFame, 0, sizeof Hall.HallOfFame);
  Hall.HallOfFame.score[0] = 5000;
  std::memset(Hall.HallOfFame.name[0].chars, '#', 30);
  AssignSlot(Hall.HallOfFame.name[0], "Anna");
  Hall.HallOfFame.dateTime[0] = PackTime({1994, 3, 3, 14, 5, 8});
  Hall.HallOfFame.words[0] = 12;
  AssignSlot(Hall.HallOfFame.language[0], "English");
  Bytes old = TableBytes();
  old.resize(HallRecordSize + 7, 0xEE);  // a longer file keeps its tail until a save
  WriteBytes(Hsc(), old);
  ASSERT_EQ(RunGame(), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
  const Picture list = ReadIndexedPng(directory_ / "list.png");
  ASSERT_EQ(list.height, 480);
  const int right = RightmostOf(list, 0, 40, 47);  // Anna's line of 76 characters
  EXPECT_GE(right, 75 * 8);
  EXPECT_LT(right, 76 * 8);
  EXPECT_EQ(RightmostOf(list, 0, 48, 55), -1);
}

}  // namespace
