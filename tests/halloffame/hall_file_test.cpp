// Loading and saving the table's file: creation, short and long files, exact round trips, saves
// that never lose the table on disk and put their change into the file as it is at the save, and
// names that are no file or are links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "hall_fixture.h"
#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;

class HallFileTest : public HallTest {
 protected:
  static int Load() {
    return Run("", [] { LoadHallOfFame(Hall); });
  }
  using Change = std::function<void(HallOfFameRecord&)>;
  static int Save(const Change& change = [](HallOfFameRecord&) {}) {
    return Run("", [&change] { SaveHallOfFame(Hall, change); });
  }
  // Takes the write permission from the test's directory; false when this user writes there anyway.
  bool LockDirectory() {
    fs::permissions(directory_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (!std::ofstream(directory_ / "probe").good()) return true;
    fs::permissions(directory_.Path(), fs::perms::owner_all);
    fs::remove(directory_ / "probe");
    return false;
  }
  // Loads, sets the top score of the first mode and saves; saved tells how the save went.
  static int LoadChangeAndSave(bool& saved) {
    return Run("", [&saved] {
      LoadHallOfFame(Hall);
      saved = SaveHallOfFame(Hall, [](HallOfFameRecord& record) { record.score[0] = 5150; }).saved;
    });
  }
  // The directory as it was made, for the next case of a table.
  void EmptyDirectory() {
    for (const auto& entry : fs::directory_iterator(directory_.Path())) fs::remove_all(entry.path());
  }
  // Something that is no plain file, under the name: a pipe, a link to one, a directory, a link
  // to one.
  void MakeOdd(const std::string& kind, const std::string& name) {
    const fs::path at = directory_ / name;
    if (kind == "pipe") {
      ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0);
    }
    if (kind == "directory") fs::create_directory(at);
    if (kind.starts_with("link to a ")) {
      const std::string target = "odd " + kind.substr(10);
      MakeOdd(kind.substr(10), target);
      fs::create_symlink(directory_ / target, at);
    }
  }
  static int LoadAndSave() {
    return Run("", [] {
      LoadHallOfFame(Hall);
      SaveHallOfFame(Hall, [](HallOfFameRecord&) {});
    });
  }
  // Loads the table, sets the top score of the first mode and saves with room bytes left on the
  // disk (-1: no limit).
  static int LoadSetTopScoreAndSave(int32_t score, int64_t room = -1) {
    return Run("", [score, room] {
      LoadHallOfFame(Hall);
      SetDiskSpaceLeft(room);
      SaveHallOfFame(Hall, [score](HallOfFameRecord& record) { record.score[0] = score; });
      SetDiskSpaceLeft(-1);
    });
  }
};

TEST_F(HallFileTest, StartingWithoutTheFileCreatesZeros) {
  std::memset(&Hall.HallOfFame, 0x55, sizeof Hall.HallOfFame);  // a table from an earlier run in this process
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(ReadBytes(Hsc()), Bytes(HallRecordSize, 0));
  EXPECT_EQ(TableBytes(), Bytes(HallRecordSize, 0));
  EXPECT_EQ(FileNames(), TableFiles());
}

TEST_F(HallFileTest, EmptyFileStaysEmptyUntilTheFirstSave) {
  WriteBytes(Hsc(), {});
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(fs::file_size(Hsc()), 0u);
  EXPECT_EQ(TableBytes(), Bytes(HallRecordSize, 0));
  ASSERT_EQ(Save([](HallOfFameRecord& record) { record.score[0] = 77; }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
  EXPECT_EQ(Hall.HallOfFame.score[0], 77);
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
  EXPECT_EQ(FileNames(), TableFiles());
}

TEST_F(HallFileTest, InterruptedSaveLeavesTheOldFileWhole) {
  const Bytes old = PatternBytes(HallRecordSize, 4);
  for (int64_t room : {int64_t{0}, int64_t{1}, int64_t{10000}, int64_t{HallRecordSize - 1}}) {
    WriteBytes(Hsc(), old);
    ASSERT_EQ(LoadSetTopScoreAndSave(123456, room), 0);
    EXPECT_EQ(ReadBytes(Hsc()), old) << room;
    EXPECT_EQ(FileNames(), TableFiles()) << room;
  }
}

TEST_F(HallFileTest, SaveWithRoomEnoughReplacesTheFile) {
  WriteBytes(Hsc(), PatternBytes(HallRecordSize, 5));
  ASSERT_EQ(LoadSetTopScoreAndSave(123456, HallRecordSize), 0);
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
  EXPECT_EQ(Hall.HallOfFame.score[0], 123456);
}

TEST_F(HallFileTest, ReadOnlyFileIsNeverReplaced) {
  const Bytes old = PatternBytes(HallRecordSize, 6);
  WriteBytes(Hsc(), old);
  fs::permissions(Hsc(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::memset(&Hall.HallOfFame, 0x55, sizeof Hall.HallOfFame);
  ASSERT_EQ(Run("", [] {
    LoadHallOfFame(Hall);
    SaveHallOfFame(Hall, [](HallOfFameRecord& record) { record.score[0] = 9; });
    SaveHallOfFame(Hall, [](HallOfFameRecord& record) { record.words[0] = 3; });
  }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
  EXPECT_EQ(FileNames(), std::vector<std::string>{HallFile});
  Bytes expected(HallRecordSize, 0);
  expected[0] = 9;
  expected[11700] = 3;
  EXPECT_EQ(TableBytes(), expected);  // the run plays on with an empty table and its entries
}

TEST_F(HallFileTest, FileMadeReadOnlyDuringTheRunIsLeftAlone) {
  const Bytes old = PatternBytes(HallRecordSize, 7);
  WriteBytes(Hsc(), old);
  ASSERT_EQ(Run("", [this] {
    LoadHallOfFame(Hall);
    fs::permissions(Hsc(), fs::perms::owner_read);
    SaveHallOfFame(Hall, [](HallOfFameRecord& record) { record.score[0] = 9; });
  }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
}

TEST_F(HallFileTest, FileLockedAtStartStaysUntouchedWhenItBecomesWritable) {
  const Bytes old = PatternBytes(HallRecordSize, 10);
  WriteBytes(Hsc(), old);
  fs::permissions(Hsc(), fs::perms::owner_read);
  ASSERT_EQ(Run("", [this] {
    LoadHallOfFame(Hall);  // a file locked at the start is the player's to keep as it is
    fs::permissions(Hsc(), fs::perms::owner_read | fs::perms::owner_write);
    SaveHallOfFame(Hall, [](HallOfFameRecord& record) { record.score[0] = 9; });
  }), 0);
  EXPECT_EQ(ReadBytes(Hsc()), old);
}

TEST_F(HallFileTest, WritableFileInAReadOnlyDirectorySavesInPlace) {
  WriteBytes(Hsc(), PatternBytes(HallRecordSize, 9));
  if (!LockDirectory()) GTEST_SKIP() << "this user can write into any directory";
  ASSERT_EQ(LoadSetTopScoreAndSave(4242), 0);
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
  EXPECT_EQ(Hall.HallOfFame.score[0], 4242);
}

TEST_F(HallFileTest, MissingFileInAReadOnlyDirectoryLeavesAnEmptyTable) {
  if (!LockDirectory()) GTEST_SKIP() << "this user can write into any directory";
  std::memset(&Hall.HallOfFame, 0x55, sizeof Hall.HallOfFame);
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(TableBytes(), Bytes(HallRecordSize, 0));
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(HallFileTest, NameThatIsNoFileIsNeverReplacedAndTheRunPlaysOnWithAnEmptyTable) {
  alarm(20);  // a load that waits on a pipe would hold the test here for ever
  for (const char* kind : {"pipe", "link to a pipe", "directory", "link to a directory"}) {
    SCOPED_TRACE(kind);
    EmptyDirectory();
    MakeOdd(kind, HallFile);
    const auto before = fs::symlink_status(Hsc()).type();
    std::memset(&Hall.HallOfFame, 0x55, sizeof Hall.HallOfFame);
    bool saved = true;
    ASSERT_EQ(LoadChangeAndSave(saved), 0);
    EXPECT_FALSE(saved);
    Bytes expected(HallRecordSize, 0);
    expected[0] = 5150 & 0xFF, expected[1] = 5150 >> 8;
    EXPECT_EQ(TableBytes(), expected);
    EXPECT_EQ(fs::symlink_status(Hsc()).type(), before);
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
  }
  alarm(0);
}

TEST_F(HallFileTest, LinkedTableFileIsReadThroughTheLinkButNeverWrittenThrough) {
  const Bytes elsewhere = PatternBytes(HallRecordSize, 13);
  WriteBytes(directory_ / "elsewhere", elsewhere);
  fs::create_symlink(directory_ / "elsewhere", Hsc());
  bool saved = false;
  ASSERT_EQ(LoadChangeAndSave(saved), 0);
  EXPECT_TRUE(saved);
  Bytes loaded = elsewhere;
  std::copy_n(TableBytes().begin(), 4, loaded.begin());
  EXPECT_EQ(TableBytes(), loaded);  // the link's file was loaded
  EXPECT_EQ(ReadBytes(directory_ / "elsewhere"), elsewhere);
  EXPECT_FALSE(fs::is_symlink(Hsc())) << "the save put a file of its own in the link's place";
  EXPECT_EQ(ReadBytes(Hsc()), TableBytes());
}

TEST_F(HallFileTest, SaveTellsWhetherTheNewRecordIsThere) {
  WriteBytes(Hsc(), PatternBytes(HallRecordSize, 14));
  bool saved = false;
  ASSERT_EQ(LoadChangeAndSave(saved), 0);
  EXPECT_TRUE(saved);
  ASSERT_EQ(Run("", [&saved] {
    SetDiskSpaceLeft(HallRecordSize - 1);
    saved = SaveHallOfFame(Hall, [](HallOfFameRecord&) {}).saved;
    SetDiskSpaceLeft(-1);
  }), 0);
  EXPECT_FALSE(saved);
}

}  // namespace
