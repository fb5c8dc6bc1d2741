// The program's path and drive, and screenshots written relative to the directory a run started in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "machine_fixture.h"
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/graph.h"

namespace {

// Dir() ends in a separator, which the substr takes off. Both spellings must give the same root,
// so a separator is added when it is missing and not doubled when it is there.
TEST(ProgramDrive, GivenDriveEndsInTheSeparator) {
  ScratchDirectory scratch;
  std::string withoutSeparator = scratch.Dir().substr(0, scratch.Dir().size() - 1);
  for (const std::string& drive : {withoutSeparator, scratch.Dir()}) {
    MachineOptions options;
    options.drive = drive;
    std::string root;
    RunHeadless("", [&] { root = ProgramDriveRoot(); }, options);
    EXPECT_EQ(root, scratch.Dir());
  }
}

TEST(ProgramDrive, WithoutADriveItIsTheRootOfTheProgramsFileSystem) {
  ScratchDirectory scratch;
  scratch.Write("GAMES/TALMERO/talmero", "");
  MachineOptions options;
  options.programPath = scratch.In("GAMES/TALMERO/talmero");
  std::string path, root;
  RunHeadless("", [&] {
    path = ProgramPath();
    root = ProgramDriveRoot();
  }, options);
  EXPECT_EQ(path, options.programPath);
  // The root holds the program, is on its file system, and its parent (if any) is not.
  ASSERT_FALSE(root.empty());
  EXPECT_EQ(root.back(), '/');
  // rfind with position 0 can match only at the very start, so this asks whether the program's
  // path begins with the root.
  EXPECT_EQ(options.programPath.rfind(root, 0), 0u) << root;
  struct stat program {}, top {}, above {};
  ASSERT_EQ(::stat(options.programPath.c_str(), &program), 0);
  ASSERT_EQ(::stat(root.c_str(), &top), 0);
  EXPECT_EQ(program.st_dev, top.st_dev);
  // The parent of "/" is "/" itself, on the same device, so the check on the parent makes sense
  // only for a root further down.
  if (root != "/") {
    ASSERT_EQ(::stat((root + "..").c_str(), &above), 0);
    EXPECT_NE(above.st_dev, top.st_dev);
  }
}

TEST(ProgramDrive, RunningProgramPathIsThisExecutable) {
  std::string path;
  RunHeadless("", [&] { path = ProgramPath(); });
  EXPECT_EQ(std::filesystem::path(path).filename(), "test_platform");
}

TEST(Screenshot, IsWrittenRelativeToTheStartDirectory) {
  ScratchDirectory scratch;
  std::filesystem::path before = std::filesystem::current_path();
  // The current directory belongs to the whole process. It is put back right after the run, before
  // an ASSERT can leave the test early.
  std::filesystem::current_path(scratch.Dir());
  int exitCode = RunHeadless("screenshot shot.png\nquit\n", [] {
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, TALMERO_GAME_DIR "/");
    // The loop has no exit of its own: the script's quit step ends the run from inside KeyPressed,
    // and RunHeadless then returns 0.
    for (;;) KeyPressed();
  });
  std::filesystem::current_path(before);
  EXPECT_EQ(exitCode, 0);
  std::string png = scratch.Read("shot.png");
  // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20
  // make 24, so the reads below stay inside the string.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The IHDR chunk: width and height of the whole screen, big-endian.
  auto word = [&](size_t at) {
    // The casts keep bytes from 0x80 up from turning negative where char is signed. 640 is stored
    // as 00 00 02 80: 2 << 8 is 512, plus 128.
    return (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
  };
  EXPECT_EQ(word(16), 640);
  EXPECT_EQ(word(20), 480);
}

}  // namespace
