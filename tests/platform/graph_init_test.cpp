// InitGraph: detection per adapter, user drivers, driver files that are missing or foreign, wrong
// hardware, and the state of a freshly opened screen.
#include <functional>

#include "graph_fixture.h"

namespace {

// A detect routine answers with the mode to use, here 1; a negative answer such as grError or -1
// declines.
int16_t DetectsVesaMode1() { return 1; }
int16_t DetectsNothing() { return grError; }
// Global because the library takes a plain function pointer, which can carry no state. Tests in
// one process share it, so each that uses it sets it to 0 first.
int DetectCalls = 0;
int16_t CountedDetect() {
  ++DetectCalls;
  return -1;
}

}  // namespace

struct DetectCase {
  Adapter adapter;
  int16_t driver;
  int16_t mode;
  int maxX;
  int maxY;
  int maxColour;
};

TEST_F(GraphTest, DetectionOpensTheAdaptersOwnDriver) {
  const DetectCase cases[] = {
      {Adapter::Vga, VGA, VGAHi, 639, 479, 15},  {Adapter::Svga, VGA, VGAHi, 639, 479, 15},
      {Adapter::Mcga, MCGA, MCGAHi, 639, 479, 1}, {Adapter::Ega, EGA, EGAHi, 639, 349, 15},
  };
  directory_.CopyGameFiles(DriverFiles);
  for (const DetectCase& c : cases) {
    UseAdapter(c.adapter);
    // 77 is no expected mode, so it shows that detection writes the mode and does not leave the
    // caller's value standing.
    int16_t driver = Detect, mode = 77;
    InitGraph(driver, mode, directory_.Dir());
    ASSERT_EQ(GraphResult(), grOk);
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(GetMaxX(), c.maxX);
    EXPECT_EQ(GetMaxY(), c.maxY);
    EXPECT_EQ(GetMaxColor(), c.maxColour);
    EXPECT_TRUE(CurrentScreen().open);
    EXPECT_EQ(CurrentScreen().colours, c.maxColour + 1);
  }
}

TEST_F(GraphTest, TheFourColourAdapterHasItsOwnDriverFile) {
  directory_.CopyGameFile("EGAVGA.BGI");
  UseAdapter(Adapter::Vga4);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, directory_.Dir());
  // The file that serves the other VGA adapters is there, yet this adapter's own one is not: no
  // substitute is taken.
  EXPECT_EQ(GraphResult(), grFileNotFound);
  directory_.CopyGameFile("VGA4.BGI");
  // InitGraph writes its choice back into driver, so Detect has to be asked for afresh.
  driver = Detect;
  InitGraph(driver, mode, directory_.Dir());
  ASSERT_EQ(GraphResult(), grOk);
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 479);
  EXPECT_EQ(GetMaxColor(), 3);
}

TEST_F(GraphTest, NoAdapterIsNotDetected) {
  // With every driver file present, only the missing adapter can be the reason for the failure.
  directory_.CopyGameFiles(DriverFiles);
  EXPECT_EQ(InitOn(Adapter::None, Detect, 0), grNotDetected);
  EXPECT_FALSE(CurrentScreen().open);
}

TEST_F(GraphTest, GraphResultResetsOnceRead) {
  EXPECT_EQ(InitOn(Adapter::Vga, VGA, VGAHi), grFileNotFound);  // no driver file there
  // InitOn has already read the result once, which set it back; the failure is not reported twice.
  EXPECT_EQ(GraphResult(), grOk);
}

TEST_F(GraphTest, AMissingDriverFileIsFileNotFound) {
  directory_.CopyGameFile("VESA16.BGI");
  directory_.CopyGameFile("CGA.BGI");  // a drive's search finds such files; only EGAVGA serves VGA
  EXPECT_EQ(InitOn(Adapter::Vga, VGA, VGAHi), grFileNotFound);
  EXPECT_FALSE(CurrentScreen().open);
}

TEST_F(GraphTest, TheEmptyPathIsTheCurrentDirectory) {
  directory_.CopyGameFiles(DriverFiles);
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(directory_.Path());
  UseAdapter(Adapter::Vga);
  int16_t driver = VGA, mode = VGAHi;
  InitGraph(driver, mode, "");
  int16_t result = GraphResult();
  // The current directory belongs to the whole process, so it is put back before the check and a
  // failure cannot carry it into later tests.
  std::filesystem::current_path(previous);
  EXPECT_EQ(result, grOk);
}

TEST_F(GraphTest, DriverFileNamesMatchWithoutRegardToCase) {
  directory_.Write("egavga.bgi", ReadFileText(GameFile("EGAVGA.BGI")));
  EXPECT_EQ(InitOn(Adapter::Vga, VGA, VGAHi), grOk);
}

struct ForeignCase {
  const char* what;
  // Builds the file's bytes from the genuine EGAVGA.BGI and from another real driver, so most
  // cases differ from a valid file in one respect only.
  std::function<std::string(const std::string& genuine, const std::string& other)> contents;
};

TEST_F(GraphTest, AFileThatIsNotOurDriverIsInvalidNeverACrash) {
  const std::string genuine = ReadFileText(GameFile("EGAVGA.BGI"));
  const std::string other = ReadFileText(GameFile("CGA.BGI"));
  // An empty original would make the shortened case the same as the empty one and prove nothing.
  ASSERT_FALSE(genuine.empty());
  // The junk string is given its length of 8 because it holds zero bytes; without the length it
  // would end after the first 4.
  const ForeignCase cases[] = {
      {"empty", [](auto&, auto&) { return std::string(); }},
      {"too short", [](auto& g, auto&) { return g.substr(0, g.size() / 2); }},
      {"wrong magic", [](auto& g, auto&) { return "MZ" + g.substr(2); }},
      {"another driver renamed", [](auto&, auto& o) { return o; }},
      {"trailing bytes", [](auto& g, auto&) { return g + "xx"; }},
      {"binary junk", [](auto&, auto&) { return std::string("pk\x03\x04\0\0\xff\xfe", 8); }},
      {"a huge file", [](auto& g, auto&) { return g + std::string(100000, 'x'); }},
  };
  for (const ForeignCase& c : cases) {
    // Every case overwrites the same file name, so the library has to judge by the contents and
    // must read them again each time.
    directory_.Write("EGAVGA.BGI", c.contents(genuine, other));
    EXPECT_EQ(InitOn(Adapter::Vga, VGA, VGAHi), grInvalidDriver) << c.what;
    EXPECT_FALSE(CurrentScreen().open) << c.what;
  }
}

struct HardwareCase {
  Adapter adapter;
  int16_t driver;
  int16_t mode;
};

TEST_F(GraphTest, ADriverWithoutItsHardwareIsNotDetected) {
  directory_.CopyGameFiles(DriverFiles);
  // The driver is installed and its file is there, but on a plain Vga adapter asking for it by
  // number still finds no hardware.
  int16_t vesa = InstallUserDriver("VESA16", DetectsNothing);
  const HardwareCase cases[] = {
      {Adapter::Mcga, VGA, VGAHi}, {Adapter::Ega, VGA, VGAHi}, {Adapter::None, VGA, VGAHi},
      {Adapter::Vga4, VGA, VGAHi}, {Adapter::Vga, vesa, 1},    {Adapter::Ega, MCGA, MCGAHi},
  };
  for (const HardwareCase& c : cases) {
    EXPECT_EQ(InitOn(c.adapter, c.driver, c.mode), grNotDetected)
        << static_cast<int>(c.adapter) << " driver " << c.driver;
    EXPECT_FALSE(CurrentScreen().open);
  }
}

TEST_F(GraphTest, AModeTheDriverLacksIsInvalid) {
  directory_.CopyGameFiles(DriverFiles);
  // The file and the adapter both fit, which leaves the mode as the only thing wrong.
  EXPECT_EQ(InitOn(Adapter::Vga, VGA, 9), grInvalidMode);
}

TEST_F(GraphTest, AUserDriverWhoseDetectAnswersIsChosen) {
  const int16_t number = InstallUserDriver("VESA16", DetectsVesaMode1);
  const Detection opened = OpenDetected(Adapter::Svga);
  ASSERT_EQ(opened.result, grOk);
  // The driver comes back as the number given at installation, and the mode is the detect
  // routine's answer.
  EXPECT_EQ(opened.driver, number);
  EXPECT_EQ(opened.mode, 1);
  EXPECT_EQ(GetMaxX(), 799);
  EXPECT_EQ(GetMaxY(), 599);
  EXPECT_EQ(GetMaxColor(), 15);
}

TEST_F(GraphTest, AUserDriverNeedsItsOwnFile) {
  directory_.CopyGameFile("EGAVGA.BGI");
  InstallUserDriver("VESA16", DetectsVesaMode1);
  // Once a user driver's routine has answered, the choice stands: there is no falling back to
  // EGAVGA.BGI, though it is there and could serve this adapter.
  EXPECT_EQ(InitOn(Adapter::Svga, Detect, 0), grFileNotFound);
}

TEST_F(GraphTest, AUserDriverThatDeclinesLeavesTheAdaptersDriver) {
  DetectCalls = 0;
  InstallUserDriver("OTHER", CountedDetect);
  InstallUserDriver("VESA16", DetectsNothing);
  const Detection opened = OpenDetected(Adapter::Vga);
  ASSERT_EQ(opened.result, grOk);
  // Both user drivers decline, so the adapter's own is opened; the first routine was still asked,
  // and exactly once.
  EXPECT_EQ(DetectCalls, 1);
  EXPECT_EQ(opened.driver, VGA);
  EXPECT_EQ(opened.mode, VGAHi);
}

TEST_F(GraphTest, DetectRoutinesAreAskedOnlyWithDetect) {
  directory_.CopyGameFiles(DriverFiles);
  DetectCalls = 0;
  InstallUserDriver("OTHER", CountedDetect);
  // Naming the driver skips the routines altogether, hence the count of 0 below.
  EXPECT_EQ(InitOn(Adapter::Vga, VGA, VGAHi), grOk);
  EXPECT_EQ(DetectCalls, 0);
}

TEST_F(GraphTest, InstallingTheSameNameAgainKeepsItsNumber) {
  int16_t first = InstallUserDriver("VESA16", DetectsNothing);
  // Names are compared without regard to case, so "vesa16" is the same driver and gets no second
  // number.
  EXPECT_EQ(InstallUserDriver("vesa16", DetectsVesaMode1), first);
  EXPECT_NE(InstallUserDriver("OTHER", DetectsNothing), first);
}

TEST_F(GraphTest, AFreshScreenIsClearedWithTheLibraryDefaults) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  EXPECT_EQ(CountLit(0, 0, 639, 479), 0);
  Line(0, 0, 0, 0);  // drawing colour: the highest
  EXPECT_EQ(GetPixel(0, 0), 15u);
  Bar(10, 10, 17, 17);  // fill: solid in the highest colour
  EXPECT_EQ(CountLit(10, 10, 17, 17), 64);
  EXPECT_EQ(GetPixel(13, 13), 15u);
  EXPECT_EQ(TextHeight("A"), 8);  // DefaultFont
  // Two characters of 8 pixels each.
  EXPECT_EQ(TextWidth("AB"), 16);

  // Changes both colours so that the second opening has something to reset; the line drawn after
  // it must come out in 15 again, not 2.
  SetFillStyle(SolidFill, 3);
  SetColor(2);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, directory_.Dir());  // a second InitGraph starts over
  ASSERT_EQ(GraphResult(), grOk);
  // This pixel was lit by the first screen's bar, so 0 shows that the reopened screen was cleared.
  EXPECT_EQ(GetPixel(13, 13), 0u);
  Line(1, 1, 1, 1);
  EXPECT_EQ(GetPixel(1, 1), 15u);
}
