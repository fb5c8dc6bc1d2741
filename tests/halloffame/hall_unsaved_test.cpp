// A Hall of Fame entry that cannot be saved: said on standard error with the file and the reason,
// and on the screen after the listing; the run ends as usual and nothing else is written.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/dos.h"
#include "platform/machine.h"
#include "shell/program.h"
#include "support/installation.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// Every cell of the board is an A, so that the first two cells make an accepted word.
constexpr char OneLetterLexicon[] = "*Aish\r\n\"A\r\nAA\r\nAAA\r\n";

// Language, mode and "Ready!", the word AA, the end of the game, a name, the listing, then the
// screen that follows the listing, and Esc at the end-of-game prompt.
constexpr char GameWithAnEntry[] =
    "key Enter\nkey Enter\nkey Enter\nwait 5\nkey Enter\nkey Right\nkey Enter\nkey Enter\n"
    "wait 3000\ntype Anna\nkey Enter\nwait 2\nkey Enter\nwait 2\nscreenshot after.png\nkey Esc\n";

// The band where the line about the unsaved entry goes, above the end-of-game prompt.
constexpr int NoteTop = 55, NoteBottom = 100;

class UnsavedHall : public ::testing::Test {
 protected:
  UnsavedHall() : installation_(root_ / "usr") {
    for (const char* folder : {"game", "run", "home"}) fs::create_directories(root_ / folder);
    root_.Write("game/TALAAA.LEX", OneLetterLexicon);
    root_.Write("run/game.txt", GameWithAnEntry);
    // nobody reads the installation and the word list whatever the umask, and writes the
    // screenshot.
    const auto readable = fs::perms::group_read | fs::perms::others_read;
    const auto enterable = readable | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(root_.Path(), enterable, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(root_.Path())) {
      const auto wanted = entry.is_directory() ? enterable : readable;
      fs::permissions(entry.path(), wanted, fs::perm_options::add);
    }
    fs::permissions(root_ / "run", fs::perms::all);
    fs::permissions(root_ / "home", fs::perms::all);
  }

  ProgramRun Play(bool asNobody) {
    fs::remove(root_ / "run/after.png");
    return RunProgram(installation_.Program(),
                      "--headless --no-mouse --seed=1 --clock=2026-12-24T09:00:00 --game-dir=" +
                          root_.In("game") + " --script=game.txt",
                      root_ / "run", {{"HOME=" + root_.In("home"), "XDG_DATA_HOME"}, asNobody});
  }

  Picture After() const {
    Picture picture = ReadIndexedPng(root_ / "run/after.png");
    EXPECT_EQ(picture.height, 480);
    return picture;
  }

  // Everything the run could write to, but for the screenshot the script asks for and the
  // player's history, which is written beside the Hall of Fame whenever it can be.
  std::set<std::string> Written() const {
    std::set<std::string> files = FilesBelow(root_.Path());
    std::erase_if(files, [](const std::string& file) {
      return file.starts_with("run/after.png ") || file.starts_with("game/TALMERO.HIS ");
    });
    return files;
  }

  // The run whose entry is not saved, beside the same game in a game directory that can be
  // written. A history that cannot be written either is said first, with its reason.
  void ExpectSaidAndNothingWritten(bool asNobody, const std::string& reason,
                                   bool historyUnwritten) {
    const std::set<std::string> before = Written();
    const std::string hallBefore = ReadFileText(root_ / "game/TALMERO.HSC");
    ProgramRun run = Play(asNobody);
    EXPECT_EQ(run.exitCode, 0) << run.Said();
    const std::string history = "talmero: cannot add the game to the history " +
                                root_.In("game") + "/TALMERO.HIS: " + reason + "\n";
    EXPECT_EQ(run.err, (historyUnwritten ? history : "") +
                           "talmero: the Hall of Fame could not be saved to " + root_.In("game") +
                           "/TALMERO.HSC: " + reason + "\n");
    EXPECT_EQ(run.out, "");
    const Picture unsaved = After();
    std::set<std::string> written = Written();
    written.erase("game/TALMERO.LCK 0");  // where a file can be made, the lock file is
    EXPECT_EQ(written, before);
    EXPECT_EQ(ReadFileText(root_ / "game/TALMERO.HSC"), hallBefore);

    MakeWritable();
    ASSERT_EQ(Play(false).exitCode, 0);
    ASSERT_EQ(fs::file_size(root_ / "game/TALMERO.HSC"), 21600u) << "the same game saves its entry";
    const Picture saved = After();
    int differing = 0, outsideTheNote = 0;
    for (int y = 0; y < saved.height && unsaved.height == saved.height; ++y) {
      for (int x = 0; x < saved.width; ++x) {
        if (unsaved.At(x, y) == saved.At(x, y)) continue;
        ++differing;
        if (y < NoteTop || y > NoteBottom) ++outsideTheNote;
      }
    }
    EXPECT_GT(differing, 500) << "the line about the unsaved entry";
    EXPECT_EQ(outsideTheNote, 0);
  }

  virtual void MakeWritable() {
    fs::permissions(root_ / "game", fs::perms::all);
    if (fs::exists(root_ / "game/TALMERO.HSC"))
      fs::permissions(root_ / "game/TALMERO.HSC", fs::perms::all);
  }

  TestDirectory root_{"halloffame", TestDirectory::Current::Kept};
  ScratchInstallation installation_;
};

TEST_F(UnsavedHall, ReadOnlyDirectory) {
  fs::permissions(root_ / "game", fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  ExpectSaidAndNothingWritten(true, std::strerror(EACCES), true);
}

TEST_F(UnsavedHall, ReadOnlyFile) {
  fs::permissions(root_ / "game", fs::perms::all);
  std::ofstream(root_ / "game/TALMERO.HSC", std::ios::binary) << std::string(21600, '\0');
  fs::permissions(root_ / "game/TALMERO.HSC",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ExpectSaidAndNothingWritten(true, "the file is read-only", false);
}

// The game directory on a file system of its own whose every block is taken.
class FullDisk : public UnsavedHall {
 protected:
  void SetUp() override {
    if (::mount("tmpfs", root_.In("game").c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "a small file system cannot be mounted here: " << std::strerror(errno);
    }
    mounted_ = true;
    root_.Write("game/TALAAA.LEX", OneLetterLexicon);
    std::ofstream filler(root_ / "game/filler", std::ios::binary);
    const std::string block(4096, 'x');
    for (int n = 0; n < 32 && filler.write(block.data(), block.size()); ++n) filler.flush();
  }
  void TearDown() override {
    if (mounted_) ::umount2(root_.In("game").c_str(), MNT_DETACH);
  }
  void MakeWritable() override { fs::remove(root_ / "game/filler"); }

  bool mounted_ = false;
};

TEST_F(FullDisk, NoRoomForTheFile) {
  ExpectSaidAndNothingWritten(false, std::strerror(ENOSPC), true);
}

// The machine's own full disk, where no file system can be mounted: the same game in this
// process, with no byte left to write from its start.
TEST(UnsavedHallOnTheMachine, FullDisk) {
  TestDirectory folder("halloffame", TestDirectory::Current::Kept);
  folder.Write("TALAAA.LEX", OneLetterLexicon);
  folder.CopyGameFiles(GraphicsFiles);
  std::string script = GameWithAnEntry;
  script.replace(script.find("after.png"), 9, folder.In("after.png"));
  MachineOptions options;
  options.gameDir = folder.Path().string();
  options.mouse = false;
  options.seed = 1;
  ::testing::internal::CaptureStderr();
  const int exitCode = RunHeadless(script, [] {
    SetDiskSpaceLeft(0);
    TalmeroMain();
  }, options);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(errors, "talmero: the Hall of Fame could not be saved to " + folder.In("TALMERO.HSC") +
                        ": " + std::strerror(ENOSPC) + "\n");
  EXPECT_FALSE(fs::exists(folder / "TALMERO.HSC"));
  const Picture after = ReadIndexedPng(folder / "after.png");
  ASSERT_EQ(after.height, 480);
  int white = 0;
  for (int y = NoteTop; y <= NoteBottom; ++y) {
    for (int x = 0; x < after.width; ++x) white += after.At(x, y) == 15;
  }
  EXPECT_GT(white, 200) << "the line about the unsaved entry, white over its black shadow";
}

}  // namespace
