// Loading and saving the table's file: creation, short and long files, exact round trips, and
// saves that never lose the table on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hall_fixture.h"
#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;

class HallFileTest : public HallTest {
 protected:
  static int Load() {
    return Run("", [] { LoadHallOfFame(); });
  }
  static int Save() {
    return Run("", [] { SaveHallOfFame(); });
  }
  // Takes the write permission from the test's directory; false when this user writes there anyway.
  bool LockDirectory() {
    fs::permissions(directory_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (!std::ofstream(directory_ / "probe").good()) return true;
    fs::permissions(directory_.Path(), fs::perms::owner_all);
    fs::remove(directory_ / "probe");
    return false;
  }
  static int LoadAndSave() {
    return Run("", [] {
      LoadHallOfFame();
      SaveHallOfFame();
    });
  }
  // Loads the table, sets the top score of the first mode and saves with room bytes left on the
  // disk (-1: no limit).
  static int LoadSetTopScoreAndSave(int32_t score, int64_t room = -1) {
    return Run("", [score, room] {
      LoadHallOfFame();
      HallOfFame.score[0] = score;
      SetDiskSpaceLeft(room);
      SaveHallOfFame();
      SetDiskSpaceLeft(-1);
    });
  }
};

TEST_F(HallFileTest, StartingWithoutTheFileCreatesZeros) {
  std::memset(&HallOfFame, 0x55, sizeof HallOfFame);  // a table from an earlier run in this process
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(ReadBytes(Hsc()), Bytes(HallRecordSize, 0));
  EXPECT_EQ(TableBytes(), Bytes(HallRecordSize, 0));
  EXPECT_EQ(FileNames(), std::vector<std::string>{HallFile});
}

TEST_F(HallFileTest, EmptyFileStaysEmptyUntilTheFirstSave) {
  WriteBytes(Hsc(), {});
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(fs::file_size(Hsc()), 0u);
  EXPECT_EQ(TableBytes(), Bytes(HallRecordSize, 0));
  HallOfFame.score[0] = 77;
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
}

TEST_F(HallFileTest, ShortFileFillsTheFirstPart) {
  const Bytes part = PatternBytes(1500, 3);
  WriteBytes(Hsc(), part);
  ASSERT_EQ(Load(), 0);
  Bytes expected(HallRecordSize, 0);
  std::copy(part.begin(), part.end(), expected.begin());
  EXPECT_EQ(TableBytes(), expected);
  EXPECT_EQ(ReadBytes(Hsc()), part);
}

TEST_F(HallFileTest, LongerFileLoadsItsFirstRecordAndTheSaveCutsIt) {
  const Bytes contents = PatternBytes(HallRecordSize + 333, 1);
  const Bytes record(contents.begin(), contents.begin() + HallRecordSize);
  WriteBytes(Hsc(), contents);
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(TableBytes(), record);
  EXPECT_EQ(ReadBytes(Hsc()), contents);
  ASSERT_EQ(Save(), 0);
  EXPECT_EQ(ReadBytes(Hsc()), record);
}

TEST_F(HallFileTest, UntouchedTableIsWrittenBackByteForByte) {
  const Bytes record = PatternBytes(HallRecordSize, 2);  // leftovers after every string
  WriteBytes(Hsc(), record);
  ASSERT_EQ(LoadAndSave(), 0);
  EXPECT_EQ(ReadBytes(Hsc()), record);
  EXPECT_EQ(FileNames(), std::vector<std::string>{HallFile});
}

TEST_F(HallFileTest, InterruptedSaveLeavesTheOldFileWhole) {
  const Bytes old = PatternBytes(HallRecordSize, 4);
  for (int64_t room : {int64_t{0}, int64_t{1}, int64_t{10000}, int64_t{HallRecordSize - 1}}) {
    WriteBytes(Hsc(), old);
    ASSERT_EQ(LoadSetTopScoreAndSave(123456, room), 0);
    EXPECT_EQ(ReadBytes(Hsc()), old) << room;
    EXPECT_EQ(FileNames(), std::vector<std::string>{HallFile}) << room;
  }
}

TEST_F(HallFileTest, SaveWithRoomEnoughReplacesTheFile) {
  WriteBytes(Hsc(), PatternBytes(HallRecordSize, 5));
  ASSERT_EQ(LoadSetTopScoreAndSave(123456, HallRecordSize), 0);
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
  EXPECT_EQ(HallOfFame.score[0], 123456);
}

TEST_F(HallFileTest, ReadOnlyFileIsNeverReplaced) {
  const Bytes old = PatternBytes(HallRecordSize, 6);
  WriteBytes(Hsc(), old);
  fs::permissions(Hsc(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::memset(&HallOfFame, 0x55, sizeof HallOfFame);
  ASSERT_EQ(Run("", [] {
    LoadHallOfFame();
    HallOfFame.score[0] = 9;
    SaveHallOfFame();
    SaveHallOfFame();
  }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
  EXPECT_EQ(FileNames(), std::vector<std::string>{HallFile});
  Bytes expected(HallRecordSize, 0);
  expected[0] = 9;
  EXPECT_EQ(TableBytes(), expected);  // the run plays on with an empty table
}

TEST_F(HallFileTest, FileMadeReadOnlyDuringTheRunIsLeftAlone) {
  const Bytes old = PatternBytes(HallRecordSize, 7);
  WriteBytes(Hsc(), old);
  ASSERT_EQ(Run("", [this] {
    LoadHallOfFame();
    fs::permissions(Hsc(), fs::perms::owner_read);
    HallOfFame.score[0] = 9;
    SaveHallOfFame();
  }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
}

TEST_F(HallFileTest, FileLockedAtStartStaysUntouchedWhenItBecomesWritable) {
  const Bytes old = PatternBytes(HallRecordSize, 10);
  WriteBytes(Hsc(), old);
  fs::permissions(Hsc(), fs::perms::owner_read);
  ASSERT_EQ(Run("", [this] {
    LoadHallOfFame();  // its entries are not in the table, so saving it would lose them
    fs::permissions(Hsc(), fs::perms::owner_read | fs::perms::owner_write);
    HallOfFame.score[0] = 9;
    SaveHallOfFame();
  }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
}

TEST_F(HallFileTest, NoRoomForATemporaryFileSavesInPlace) {
  WriteBytes(Hsc(), PatternBytes(HallRecordSize, 8));
  fs::create_directory(directory_ / "TALMERO.HS$");  // the temporary name is taken
  ASSERT_EQ(LoadAndSave(), 0);
  ASSERT_EQ(Run("", [] {
    HallOfFame.score[0] = 31337;
    SaveHallOfFame();
  }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
  EXPECT_EQ(HallOfFame.score[0], 31337);
}

TEST_F(HallFileTest, WritableFileInAReadOnlyDirectorySavesInPlace) {
  WriteBytes(Hsc(), PatternBytes(HallRecordSize, 9));
  if (!LockDirectory()) GTEST_SKIP() << "this user can write into any directory";
  ASSERT_EQ(LoadSetTopScoreAndSave(4242), 0);
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
  EXPECT_EQ(HallOfFame.score[0], 4242);
}

TEST_F(HallFileTest, MissingFileInAReadOnlyDirectoryLeavesAnEmptyTable) {
  if (!LockDirectory()) GTEST_SKIP() << "this user can write into any directory";
  std::memset(&HallOfFame, 0x55, sizeof HallOfFame);
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(TableBytes(), Bytes(HallRecordSize, 0));
  EXPECT_TRUE(FileNames().empty());
}

}  // namespace
