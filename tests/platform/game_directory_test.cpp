// The game directory of a run: which directory the program chooses, and what the DOS services see
// in it, with the installation's files filling in what it lacks.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "support/installation.h"
#include "support/png_picture.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// A tiny word list: a first line of "*" and the language, a line with the alphabet, then two
// words, all ended by CR LF. The first line is what tells two lists of the same file name apart.
std::string Lexicon(const std::string& language) {
  return "*" + language + "\r\n\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nCAT\r\nDOG\r\n";
}

// Names come back in the order the search gives them, which the tests compare as well. Any status
// but 0 ends the loop, so a search that fails at once yields an empty list.
std::vector<std::string> Found(std::string_view mask) {
  std::vector<std::string> names;
  SearchRec rec;
  for (int16_t status = FindFirst(mask, 0, rec); status == 0; status = FindNext(rec)) {
    names.push_back(rec.name);
  }
  return names;
}

// Reads at most 16 bytes, enough for the 13 of "*Mein Deutsch"; a longer first line would come
// back cut. Without a CR, find returns npos and substr keeps the whole text. The marker for a
// failed open cannot be mistaken for a list's first line, which starts with "*".
std::string FirstLine(std::string_view name) {
  DosFile file;
  FileOpen(file, name, FileAccess::ReadOnly);
  if (IOResult() != 0) return "(not opened)";
  char head[16] = {};
  uint32_t got = FileRead(file, head, sizeof head);
  FileClose(file);
  std::string text(head, got);
  return text.substr(0, text.find('\r'));
}

// The installation holds two word lists, a driver and the font; the game directory a word list
// of the same name as one of them and one of its own.
class GameDirectoryView : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Write("data/TALENG.LEX", Lexicon("English"));
    scratch_.Write("data/TALDEU.LEX", Lexicon("Deutsch"));
    // The driver and font files go to the installation alone, so a screen that opens in the game
    // directory must have taken them from there.
    scratch_.CopyGameFiles(GraphicsFiles, "data/");
    scratch_.Write("game/TALDEU.LEX", Lexicon("Mein Deutsch"));
    scratch_.Write("game/TALMINE.LEX", Lexicon("Mine"));
    options_.gameDir = scratch_.In("game");
    options_.dataDir = scratch_.In("data");
  }

  ScratchDirectory scratch_;
  MachineOptions options_;
};

TEST_F(GameDirectoryView, ThePlayersDirectorySeesTheShippedListsAndItsOwnOfTheSameNameWins) {
  // This option makes the installation's word lists visible; the next test leaves it at its
  // default and sees only the directory's own.
  options_.shippedLexicons = true;
  std::vector<std::string> lexicons, drivers;
  std::string german, english;
  // -1 is none of the values expected below, so a body that never ran cannot pass.
  int16_t openForWriting = -1, graphResult = -1;
  // The body runs as the program on the simulated machine and only collects results through its
  // references; they are checked once the run is over.
  RunHeadless("", [&] {
    lexicons = Found("TAL*.LEX");
    drivers = Found("*.BGI");
    german = FirstLine("TALDEU.LEX");
    english = FirstLine("TALENG.LEX");
    DosFile file;
    // The shipped list has just been read under this name. Asked for with write access it is
    // reported as missing (2), not as refused (5), since the game directory itself holds no such
    // file.
    FileOpen(file, "TALENG.LEX", FileAccess::ReadWrite);
    openForWriting = IOResult();
    FileCreate(file, "TALMERO.HSC");
    FileWrite(file, "x", 1);
    FileClose(file);
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    graphResult = GraphResult();
  }, options_);
  // TALDEU.LEX is in both directories but is listed once, and the names are sorted across the two.
  EXPECT_EQ(lexicons, (std::vector<std::string>{"TALDEU.LEX", "TALENG.LEX", "TALMINE.LEX"}));
  EXPECT_EQ(drivers, std::vector<std::string>{"EGAVGA.BGI"});
  EXPECT_EQ(german, "*Mein Deutsch");
  EXPECT_EQ(english, "*English");
  EXPECT_EQ(openForWriting, 2) << "an installed file is never opened for writing";
  EXPECT_EQ(graphResult, grOk);
  // A created file lands in the game directory, and the installation gets no copy.
  EXPECT_EQ(scratch_.Read("game/TALMERO.HSC"), "x");
  EXPECT_FALSE(fs::exists(scratch_ / "data/TALMERO.HSC"));
}

TEST_F(GameDirectoryView, AnyOtherGameDirectoryGetsOnlyTheDriverAndFontFiles) {
  std::vector<std::string> lexicons;
  // Starts as true, the opposite of what is expected, so that the run itself has to clear it.
  bool englishThere = true;
  int16_t graphResult = -1;
  bool triplex = false;
  RunHeadless("", [&] {
    lexicons = Found("TAL*.LEX");
    englishThere = FileExists("TALENG.LEX");
    int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, "");
    graphResult = GraphResult();
    SetTextStyle(TriplexFont, HorizDir, 0);
    // The default font is 8 pixels high, so any other height shows that the requested font was
    // really loaded.
    triplex = TextHeight("j") != 8;
  }, options_);
  EXPECT_EQ(lexicons, (std::vector<std::string>{"TALDEU.LEX", "TALMINE.LEX"}));
  EXPECT_FALSE(englishThere);
  EXPECT_EQ(graphResult, grOk);
  EXPECT_TRUE(triplex) << "TRIP.CHR comes from the installation";
}

// The installed program run headless with a home of its own, from a folder of its own.
class GameDirectoryChoice : public ::testing::Test {
 protected:
  // The program's home and its working directory are separate, both empty at first, so a test can
  // tell which of them a run wrote to. The script takes a picture of the first screen and quits.
  GameDirectoryChoice() : installation_(root_ / "usr") {
    fs::create_directories(home_);
    fs::create_directories(here_);
    root_.Write("menu.txt", "screenshot " + root_.In("menu.png") + "\nquit\n");
  }

  ProgramRun Run(const std::string& options = "", std::vector<std::string> environment = {}) {
    // A picture left by an earlier run would let a run that draws nothing pass.
    fs::remove(root_ / "menu.png");
    // The defaults go in front of the caller's entries, so a test that passes its own HOME or
    // XDG_DATA_HOME has it come later in the list.
    environment.insert(environment.begin(), {"HOME=" + home_.string(), "XDG_DATA_HOME"});
    std::string arguments = "--headless --script=" + root_.In("menu.txt");
    if (!options.empty()) arguments += " " + options;
    return RunProgram(installation_.Program(), arguments, here_, {environment, false});
  }

  // The screenshots are whole screens, so that two missing ones never compare equal.
  static Picture Screen(const fs::path& png) {
    Picture picture = ReadIndexedPng(png);
    EXPECT_EQ(picture.height, 480) << png;
    return picture;
  }

  Picture Menu() const { return Screen(root_ / "menu.png"); }

  // The language menu of a game directory that holds exactly these word lists (name, contents).
  Picture ReferenceMenu(const std::vector<std::pair<std::string, std::string>>& lexicons) {
    const fs::path folder = root_ / "reference";
    // Lists left from an earlier call, and the files that run wrote, would otherwise join the
    // menu.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : lexicons) root_.Write("reference/" + name, bytes);
    root_.Write("reference.txt", "screenshot " + root_.In("reference.png") + "\nquit\n");
    RunProgram(installation_.Program(), "--headless --script=" + root_.In("reference.txt"), folder);
    return Screen(root_ / "reference.png");
  }

  // The shipped lists with their contents, read from the build's game directory. A name given in
  // without is left out, so that a test can put its own list of that name in its place.
  std::vector<std::pair<std::string, std::string>> Shipped(const std::string& without = "") {
    std::vector<std::pair<std::string, std::string>> lexicons;
    for (const std::string& name : ShippedLexiconNames()) {
      if (name != without) lexicons.push_back({name, ReadFileText(GameFile(name))});
    }
    return lexicons;
  }

  // Must stay the first member: installation_, home_ and here_ are built from it in the order of
  // declaration, and it is destroyed after them.
  TestDirectory root_{"platform", TestDirectory::Current::Kept};
  ScratchInstallation installation_;
  fs::path home_ = root_ / "home";
  fs::path here_ = root_ / "elsewhere";
};

TEST_F(GameDirectoryChoice, ThePlayersDirectoryIsMadeAndOffersEveryShippedLanguage) {
  // Guards the comparison below: with no shipped lists found, the reference would say nothing
  // about languages.
  ASSERT_EQ(ShippedLexiconNames().size(), 8u);
  // Taken before the run and compared after it, to show that playing leaves the installation as it
  // was.
  const auto data = FilesBelow(installation_.DataDir());
  ProgramRun run = Run();
  ASSERT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_EQ(Menu().pixels, ReferenceMenu(Shipped()).pixels);
  // The set is exact: each entry is a path followed by "dir" or by the size in bytes. After the
  // run only the score file and an empty TALMERO.LCK may be there.
  EXPECT_EQ(FilesBelow(home_), (std::set<std::string>{".local dir", ".local/share dir",
                                                      ".local/share/talmero dir",
                                                      ".local/share/talmero/TALMERO.HSC 21600",
                                                      ".local/share/talmero/TALMERO.LCK 0"}));
  EXPECT_TRUE(FilesBelow(here_).empty());
  EXPECT_EQ(FilesBelow(installation_.DataDir()), data);
}

TEST_F(GameDirectoryChoice, ThePlayersOwnListsJoinTheMenuAndOneOfAShippedNameReplacesIt) {
  root_.Write("home/.local/share/talmero/TALMINE.LEX", Lexicon("Mine"));
  root_.Write("home/.local/share/talmero/TALENG.LEX", Lexicon("My English"));
  ASSERT_EQ(Run().exitCode, 0);
  // The expected menu has 9 languages: the 8 shipped less TALENG.LEX, plus the player's own two.
  auto expected = Shipped("TALENG.LEX");
  expected.push_back({"TALMINE.LEX", Lexicon("Mine")});
  expected.push_back({"TALENG.LEX", Lexicon("My English")});
  EXPECT_EQ(Menu().pixels, ReferenceMenu(expected).pixels);
}

// The drive is an empty folder: the driver files come from the installation, not from the search.
TEST_F(GameDirectoryChoice, XdgDataHomeHoldsThePlayersDirectory) {
  fs::create_directories(root_ / "drive");
  // With XDG_DATA_HOME set, the player's directory is talmero directly below it, and nothing at
  // all is made under HOME.
  ASSERT_EQ(Run("--drive=" + root_.In("drive"), {"XDG_DATA_HOME=" + root_.In("data")}).exitCode, 0);
  EXPECT_EQ(Menu().pixels, ReferenceMenu(Shipped()).pixels);
  EXPECT_EQ(fs::file_size(root_ / "data/talmero/TALMERO.HSC"), 21600u);
  EXPECT_TRUE(FilesBelow(home_).empty());
}

// What counts is the directory, not how it was chosen: named through the option, the player's
// directory still shows the shipped lists, whereas another directory named this way shows only its
// own.
TEST_F(GameDirectoryChoice, GameDirNamingThePlayersDirectoryKeepsTheShippedLanguages) {
  fs::create_directories(home_ / ".local/share/talmero");
  ASSERT_EQ(Run("--game-dir=" + (home_ / ".local/share/talmero").string()).exitCode, 0);
  EXPECT_EQ(Menu().pixels, ReferenceMenu(Shipped()).pixels);
}

TEST_F(GameDirectoryChoice, AWordListInTheCurrentDirectoryMakesItTheGameDirectory) {
  root_.Write("elsewhere/TALMINE.LEX", Lexicon("Mine"));
  ASSERT_EQ(Run().exitCode, 0);
  // Only the one local list is offered and no shipped one, and the score file is written beside
  // it.
  EXPECT_EQ(Menu().pixels, ReferenceMenu({{"TALMINE.LEX", Lexicon("Mine")}}).pixels);
  EXPECT_EQ(fs::file_size(here_ / "TALMERO.HSC"), 21600u);
  EXPECT_TRUE(FilesBelow(home_).empty());
}

TEST_F(GameDirectoryChoice, GameDirOptionWinsOverTheCurrentDirectory) {
  root_.Write("elsewhere/TALDEU.LEX", Lexicon("Deutsch"));
  root_.Write("chosen/TALMINE.LEX", Lexicon("Mine"));
  // The relative path counts from the working directory of the run, so ../chosen is the folder
  // "chosen" under root_, beside "elsewhere".
  ASSERT_EQ(Run("--game-dir=../chosen").exitCode, 0);
  EXPECT_EQ(Menu().pixels, ReferenceMenu({{"TALMINE.LEX", Lexicon("Mine")}}).pixels);
  EXPECT_EQ(fs::file_size(root_ / "chosen/TALMERO.HSC"), 21600u);
  // The list put there by the test is still the only file, so the run wrote no score or lock file
  // into the directory it passed over.
  EXPECT_EQ(FilesBelow(here_),
            std::set<std::string>{"TALDEU.LEX " + std::to_string(Lexicon("Deutsch").size())});
  EXPECT_TRUE(FilesBelow(home_).empty());
}

// The build's own game directory holds the program beside its word lists and driver files: started
// from anywhere else, it plays them in the player's directory, and writes nothing beside itself.
TEST_F(GameDirectoryChoice, TheBuildsProgramStartedElsewhereFindsTheListsBesideIt) {
  // Someone may have played in the build's directory already, so a score file there is no failure
  // in itself; the test only asks that its presence does not change.
  const bool hallBeside = fs::exists(GameFile("TALMERO.HSC"));
  const ProgramRun run = RunProgram(GameFile("talmero"), "--headless --script=" + root_.In("menu.txt"),
                                    here_, {{"HOME=" + home_.string(), "XDG_DATA_HOME"}, false});
  ASSERT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_EQ(Menu().pixels, ReferenceMenu(Shipped()).pixels);
  EXPECT_EQ(fs::file_size(home_ / ".local/share/talmero/TALMERO.HSC"), 21600u);
  EXPECT_TRUE(FilesBelow(here_).empty());
  EXPECT_EQ(fs::exists(GameFile("TALMERO.HSC")), hallBeside);
}

// The player's directory is there but cannot be read: the game's own line on the text screen, and
// on standard error the directory and the reason.
TEST_F(GameDirectoryChoice, AnUnreadablePlayersDirectoryIsNamedWithTheReason) {
  const fs::path players = home_ / ".local/share/talmero";
  fs::create_directories(players);
  // nobody may go as far as the player's directory, and read the program and the script.
  const auto enterable = fs::perms::others_read | fs::perms::others_exec;
  // Walks up from the folder above the player's directory to root_ itself and stops at root_'s
  // parent. Another user needs the execute bit on each folder along the way to reach anything
  // below it.
  for (fs::path at = players.parent_path(); at != root_.Path().parent_path(); at = at.parent_path()) {
    fs::permissions(at, enterable, fs::perm_options::add);
  }
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "usr")) {
    fs::permissions(entry.path(), enterable, fs::perm_options::add);
  }
  fs::permissions(root_ / "menu.txt", fs::perms::others_read, fs::perm_options::add);
  fs::permissions(here_, enterable, fs::perm_options::add);
  // Comes after the loops, which need to get through the tree. An empty mode does not keep root
  // out, which is why this run is prepared for another user.
  fs::permissions(players, fs::perms::none);
  const ProgramRun run = RunProgram(installation_.Program(), "--headless --script=" + root_.In("menu.txt"),
                                    here_, {{"HOME=" + home_.string(), "XDG_DATA_HOME"}, true});
  // Restored before the checks, so that the tree can be read again even if one of them fails.
  fs::permissions(players, fs::perms::owner_all);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out,
            "No \"TAL*.LEX\" word list was found in the current directory: the game needs at least "
            "one to play.\n");
  // strerror supplies the host's own wording for the reason, so the text of the message is not
  // tied to one system.
  EXPECT_EQ(run.err, "talmero: no word list: the game directory " + players.string() +
                         " cannot be read (" + std::strerror(EACCES) + ")\n");
}

TEST_F(GameDirectoryChoice, APlayersDirectoryThatCannotBeMadeEndsTheRun) {
  root_.Write("blocked", "a file where the player's folders would go");
  // HOME names a regular file, so no folder can be made below it, whoever runs the test.
  ProgramRun run = Run("", {"HOME=" + root_.In("blocked")});
  EXPECT_EQ(run.exitCode, 1);
  // The message must name the full directory that was wanted, not just the file that stood in the
  // way.
  const std::string directory = root_.In("blocked") + "/.local/share/talmero";
  EXPECT_NE(run.err.find(directory), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(root_ / "menu.png")) << "the game never started";
  EXPECT_TRUE(FilesBelow(here_).empty());
}

}  // namespace
