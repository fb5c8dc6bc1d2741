// The whole program run as the player starts it: the two fatal starts, the colour scheme each
// adapter gets, and the driver files found elsewhere on the drive.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "game/scoring.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "shell/backdrop_expect.h"
#include "shell/clock.h"
#include "shell/program.h"
#include "shell/shell_fixture.h"
#include "shell/style.h"

namespace {

const char FatalGraphics[] = "Fatal error: Couldn't open graphics mode for output!\n";
const char FatalResolution[] = "Your graphics system is not capable of the requiring resolution!\n";

// One small language, enough to reach the language menu.
const char TestLexicon[] = "*Testish\r\n\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nCAT\r\nDOG\r\n";

struct ProgramRun {
  int exitCode = -1;
  std::string out;
};

// Reads an indexed-colour PNG into colour numbers; an empty picture when it can't be read.
Picture ReadIndexedPng(const std::filesystem::path& path) {
  Picture picture;
  FILE* file = std::fopen(path.string().c_str(), "rb");
  if (file == nullptr) return picture;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return Picture{};
  }
  png_init_io(png, file);
  png_read_info(png, info);
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    png_set_packing(png);  // one byte per pixel, the palette index
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
      rows[static_cast<size_t>(y)] = &picture.pixels[static_cast<size_t>(y) * picture.width];
    png_read_image(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return picture;
}

class ProgramTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::create_directories(root_ / "run");
  }

  // Runs the game in the folder run/ with the script and options; stdout is kept.
  ProgramRun RunTalmero(const std::string& options, const std::string& script) {
    WriteFile("script.txt", script);
    std::string command = "cd '" + (root_ / "run").string() + "' && '" TALMERO_GAME_DIR
                          "/talmero' --headless --script=../script.txt " + options +
                          " > ../out.txt 2> ../err.txt; echo $? > ../rc.txt";
    std::system(command.c_str());
    ProgramRun run;
    run.out = ReadFile(root_ / "out.txt");
    run.exitCode = std::stoi("0" + ReadFile(root_ / "rc.txt"));
    return run;
  }

  std::set<std::string> RunFolder() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "run"))
      names.insert(entry.path().filename().string() + " " +
                   std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    return names;
  }
};

TEST_F(ProgramTest, NoGraphicsAdapterPrintsTheFatalLineAndTouchesNoFile) {
  CopyDriverFiles("run/");
  WriteFile("run/TALTEST.LEX", TestLexicon);
  std::set<std::string> before = RunFolder();
  ProgramRun run = RunTalmero("--display=none", "wait 10\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, FatalGraphics);
  EXPECT_EQ(RunFolder(), before);
  EXPECT_FALSE(std::filesystem::exists(root_ / "run" / "TALMERO.HSC"));
}

TEST_F(ProgramTest, ScreenSmallerThan640x480PrintsTheResolutionLine) {
  CopyDriverFiles("run/");
  WriteFile("run/TALTEST.LEX", TestLexicon);
  ProgramRun run = RunTalmero("--display=ega", "wait 10\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, FatalResolution);
}

// The band height and title width of the triplex font, measured on the library itself.
void MeasureTitle(int& bandHeight, int& titleWidth) {
  ASSERT_EQ(RunHeadless("", [&] {
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    SetTextStyle(TriplexFont, HorizDir, 0);
    bandHeight = TextHeight("j");
    titleWidth = TextWidth(TitleLine);
  }), 0);
}

TEST_F(ProgramTest, MaxColourChoosesTheColourSchemeOfTheFirstScreen) {
  CopyDriverFiles();
  int bandHeight = 0, titleWidth = 0;
  MeasureTitle(bandHeight, titleWidth);
  ASSERT_GT(bandHeight, 0);
  CopyDriverFiles("run/");
  WriteFile("run/TALTEST.LEX", TestLexicon);
  for (const BackdropLook& look : BackdropLooks()) {
    SCOPED_TRACE(look.name);
    std::filesystem::remove(root_ / "first.png");
    ProgramRun run = RunTalmero(std::string("--no-mouse --display=") + look.display,
                                "screenshot ../first.png\n");
    EXPECT_EQ(run.exitCode, 3) << "the script runs out in the language menu";
    Picture first = ReadIndexedPng(root_ / "first.png");
    ASSERT_EQ(first.width, look.width);
    ASSERT_EQ(first.height, look.height);
    // The right-hand part of the screen is backdrop only: the menu box is at the left.
    int fromX = std::max(titleWidth + 1, 400);
    EXPECT_EQ(CountOffFill(first, fromX, 0, bandHeight, look.band, look.bandColour), 0);
    EXPECT_EQ(CountOffFill(first, fromX, bandHeight, look.height, look.body, look.bodyColour), 0);
  }
}

TEST_F(ProgramTest, StartUpLeavesTheClockIdleAndHookedAndShutDownGivesTimerAndScreenBack) {
  CopyDriverFiles();
  InterruptHandler hooked = nullptr, afterShutDown = nullptr, machineHandler = nullptr;
  bool openAfterStartUp = false, openAfterShutDown = true, timeUp = true;
  int32_t counter = 0;
  bool foundWordsEmpty = false;
  EXPECT_EQ(RunHeadless("", [&] {
    FoundWordList[1].letters.Assign("OLD");
    FoundWordList[FoundWordRoom].tints.Assign("\x0B");
    TickCounter = 0;
    TimeUp = true;
    machineHandler = GetIntVec(TimerInterrupt);
    StartUp();
    hooked = GetIntVec(TimerInterrupt);
    openAfterStartUp = CurrentScreen().open;
    counter = ClockRead();
    timeUp = TimeUp.load();
    foundWordsEmpty = FoundWordList[1].letters.length == 0 &&
                      FoundWordList[FoundWordRoom].tints.length == 0;
    ShutDown();
    afterShutDown = GetIntVec(TimerInterrupt);
    openAfterShutDown = CurrentScreen().open;
  }), 0);
  EXPECT_EQ(hooked, &ClockTick);
  EXPECT_EQ(afterShutDown, machineHandler);
  EXPECT_TRUE(openAfterStartUp);
  EXPECT_FALSE(openAfterShutDown);
  EXPECT_EQ(counter, IdleTicks);
  EXPECT_FALSE(timeUp);
  EXPECT_TRUE(foundWordsEmpty);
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
  WriteFile("run/TALTEST.LEX", TestLexicon);
  int drives = 0;
  for (const DriveCase& driveCase : cases) {
    SCOPED_TRACE(driveCase.name);
    std::string drive = "drive" + std::to_string(++drives) + "/";
    for (const std::string& file : driveCase.files) {
      std::filesystem::path path(file);
      CopyGameFile(path.filename().string(), drive + path.parent_path().string() + "/");
    }
    std::filesystem::remove(root_ / "first.png");
    ProgramRun run = RunTalmero(std::string("--no-mouse --display=") + driveCase.display +
                                    " --drive=" + (root_ / drive).string(),
                                "screenshot ../first.png\n");
    if (driveCase.opens) {
      EXPECT_EQ(run.exitCode, 3);
      Picture first = ReadIndexedPng(root_ / "first.png");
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
