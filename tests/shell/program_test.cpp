// The whole program run as the player starts it: the two fatal starts, the colour scheme each
// adapter gets, and the driver files found elsewhere on the drive.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "shared/clock.h"
#include "shared/style.h"
#include "shell/backdrop_expect.h"
#include "shell/program.h"
#include "shell/shell_fixture.h"
#include "support/program_run.h"

namespace {

// Both fatal starts exit with 1 and are compared with the program's whole output, so the text
// alone tells them apart, newline included.
const char FatalGraphics[] = "Fatal error: Couldn't open graphics mode for output!\n";
const char FatalResolution[] = "Your graphics system is not capable of the requiring resolution!\n";

// One small language, enough to reach the language menu.
const char TestLexicon[] = "*Testish\r\n\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nCAT\r\nDOG\r\n";

// The program runs with run/ as its current folder, while scripts and screenshots lie one level up
// in root_ and are reached through "../". That keeps them out of what RunFolder lists.
class ProgramTest : public ShellTest {
 protected:
  // The folder must exist before a test starts the program in it or lists it.
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directories(root_ / "run");
  }

  // Runs the game (the build's, with its word lists and driver files beside it, or another) in the
  // folder run/ with the script and options.
  ProgramRun RunTalmero(const std::string& options, const std::string& script,
                        const std::filesystem::path& program = GameFile("talmero")) {
    // Each call overwrites the script, so a test may run the program several times, one run after
    // another.
    directory_.Write("script.txt", script);
    return RunProgram(program, "--headless --script=../script.txt " + options, root_ / "run");
  }

  // Gives one "name size" string per entry, so a new, removed or resized file changes the set: a
  // 49-byte TALTEST.LEX gives "TALTEST.LEX 49". Folders count as size 0 and are not entered, and a
  // rewrite that keeps the size goes unnoticed.
  std::set<std::string> RunFolder() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "run"))
      names.insert(entry.path().filename().string() + " " +
                   std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    return names;
  }
};

// The driver files are in place, so the missing adapter is the only reason left for the fatal
// line.
TEST_F(ProgramTest, NoGraphicsAdapterPrintsTheFatalLineAndTouchesNoFile) {
  directory_.CopyGameFiles(DriverFiles, "run/");
  directory_.Write("run/TALTEST.LEX", TestLexicon);
  // Taken after the set-up has written its files and before the run; taken earlier, it would count
  // the test's own files as changes.
  std::set<std::string> before = RunFolder();
  ProgramRun run = RunTalmero("--display=none", "wait 10\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, FatalGraphics);
  EXPECT_EQ(RunFolder(), before);
  EXPECT_FALSE(std::filesystem::exists(root_ / "run" / "TALMERO.HSC"));
}

TEST_F(ProgramTest, ScreenSmallerThan640x480PrintsTheResolutionLine) {
  directory_.CopyGameFiles(DriverFiles, "run/");
  directory_.Write("run/TALTEST.LEX", TestLexicon);
  ProgramRun run = RunTalmero("--display=ega", "wait 10\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, FatalResolution);
}

// The band height and title width of the triplex font, measured on the library itself.
void MeasureTitle(int& bandHeight, int& titleWidth) {
  // A failed ASSERT leaves only this function, not the calling test. The caller therefore starts
  // both values at 0 and checks bandHeight itself before using them.
  ASSERT_EQ(RunHeadless("", [&] {
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetTextStyle(TriplexFont, HorizDir, 0);
    bandHeight = TextHeight("j");
    titleWidth = TextWidth(TitleLine);
  }), 0);
}

TEST_F(ProgramTest, MaxColourChoosesTheColourSchemeOfTheFirstScreen) {
  // The drivers are copied twice: here for MeasureTitle, which opens graphics inside the test
  // process, and below into run/ for the separate program.
  directory_.CopyGameFiles(DriverFiles);
  int bandHeight = 0, titleWidth = 0;
  MeasureTitle(bandHeight, titleWidth);
  ASSERT_GT(bandHeight, 0);
  directory_.CopyGameFiles(DriverFiles, "run/");
  directory_.Write("run/TALTEST.LEX", TestLexicon);
  for (const BackdropLook& look : BackdropLooks()) {
    SCOPED_TRACE(look.name);
    // Without this, a run that wrote no screenshot would be judged by the previous adapter's
    // picture.
    std::filesystem::remove(root_ / "first.png");
    ProgramRun run = RunTalmero(std::string("--no-mouse --display=") + look.display,
                                "screenshot ../first.png\n");
    EXPECT_EQ(run.exitCode, 3) << "the script runs out in the language menu";
    Picture first = ReadIndexedPng(root_ / "first.png");
    ASSERT_EQ(first.width, look.width);
    ASSERT_EQ(first.height, look.height);
    // The right-hand part of the screen is backdrop only: the menu box is at the left.
    int fromX = std::max(titleWidth + 1, 400);
    // The band takes rows 0 to bandHeight - 1 and the body the rest, so no row is checked twice or
    // missed. FillPixel works from absolute screen coordinates, so the body's pattern does not
    // restart at bandHeight.
    EXPECT_EQ(CountOffFill(first, fromX, 0, bandHeight, look.band, look.bandColour), 0);
    EXPECT_EQ(CountOffFill(first, fromX, bandHeight, look.height, look.body, look.bodyColour), 0);
  }
}

TEST_F(ProgramTest, StartUpLeavesTheClockIdleAndHookedAndShutDownGivesTimerAndScreenBack) {
  directory_.CopyGameFiles(DriverFiles);
  InterruptHandler hooked, afterShutDown, machineHandler;
  // These start at the opposite of the expected values, so a run that stops early cannot pass by
  // default.
  bool openAfterStartUp = false, openAfterShutDown = true, timeUp = true;
  int32_t counter = 0;
  EXPECT_EQ(RunHeadless("", [&] {
    // Set to what an expired clock holds, so the idle values checked below can only come from
    // StartUp.
    session->clock.TickCounter = 0;
    session->clock.TimeUp = true;
    // Must be read before StartUp hooks the timer; it is what ShutDown has to put back.
    machineHandler = GetIntVec(TimerInterrupt);
    StartUp(*session);
    hooked = GetIntVec(TimerInterrupt);
    openAfterStartUp = CurrentScreen().open;
    counter = ClockRead(session->clock);
    timeUp = session->clock.TimeUp.load();
    ShutDown(*session);
    afterShutDown = GetIntVec(TimerInterrupt);
    openAfterShutDown = CurrentScreen().open;
  }), 0);
  EXPECT_EQ(hooked.data, &session->clock) << "the tick counts the session's clock";
  EXPECT_NE(hooked.code, nullptr);
  EXPECT_EQ(afterShutDown, machineHandler);
  EXPECT_TRUE(openAfterStartUp);
  EXPECT_FALSE(openAfterShutDown);
  // Exactly IdleTicks also means that no tick was counted between the hooking and the read.
  EXPECT_EQ(counter, IdleTicks);
  EXPECT_FALSE(timeUp);
}

struct DriveCase {
  const char* name;
  const char* display;
  std::vector<std::string> files;  // game files copied into folders of the drive
  bool opens;                      // VGA mode 2 opens; else the fatal line
};

TEST_F(ProgramTest, DriverFilesElsewhereOnTheDriveOpenVgaMode2) {
  const std::vector<DriveCase> cases = {
      {"VGA driver in a folder", "vga", {"BGI/EGAVGA.BGI", "BGI/TRIP.CHR"}, true},
      {"VESA BIOS still gets VGA", "svga", {"BGI/EGAVGA.BGI", "BGI/VESA16.BGI"}, true},
      {"only another driver", "vga", {"TC/CGA.BGI"}, false},
      {"no driver at all", "vga", {"FONTS/TRIP.CHR"}, false},
  };
  directory_.Write("run/TALTEST.LEX", TestLexicon);
  // A copy of the program with nothing beside it, as without an installation.
  const std::filesystem::path alone = root_ / "alone" / "talmero";
  // GameFile's own folder has driver files beside the program, which could open graphics even in
  // the cases that expect the fatal line.
  std::filesystem::create_directories(alone.parent_path());
  std::filesystem::copy_file(GameFile("talmero"), alone);
  int drives = 0;
  for (const DriveCase& driveCase : cases) {
    SCOPED_TRACE(driveCase.name);
    // Each case has a folder of its own, drive1/, drive2/ and so on, so the EGAVGA.BGI of the
    // first two cases is not on the drive of the later ones.
    std::string drive = "drive" + std::to_string(++drives) + "/";
    for (const std::string& file : driveCase.files) {
      std::filesystem::path path(file);
      // Splits the entry into file and folder: in the first case "BGI/EGAVGA.BGI" copies
      // EGAVGA.BGI into drive1/BGI/.
      directory_.CopyGameFile(path.filename().string(), drive + path.parent_path().string() + "/");
    }
    // Also needed by the failing cases, which check that no screenshot exists.
    std::filesystem::remove(root_ / "first.png");
    ProgramRun run = RunTalmero(std::string("--no-mouse --display=") + driveCase.display +
                                    " --drive=" + (root_ / drive).string(),
                                "screenshot ../first.png\n", alone);
    if (driveCase.opens) {
      EXPECT_EQ(run.exitCode, 3);
      Picture first = ReadIndexedPng(root_ / "first.png");
      // The svga case expects 640 by 480 too, although the same option gives 800 by 600 in
      // BackdropLooks, where the drivers lie in the run folder.
      EXPECT_EQ(first.width, 640);
      EXPECT_EQ(first.height, 480);
    } else {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, FatalGraphics);
      EXPECT_FALSE(std::filesystem::exists(root_ / "first.png"));
    }
  }
}

}  // namespace
