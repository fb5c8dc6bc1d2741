// The search of the program's drive for a directory holding a driver file, on small trees, and
// the VESA16 detect routine.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "shell/fallbacks.h"
#include "shell/shell_fixture.h"

namespace {

struct SearchCase {
  const char* name;
  std::vector<std::string> entries;   // files, or folders ending in '/', below the drive root
  // An empty string means the root itself holds the match, which is not the same as no value.
  std::optional<std::string> found;   // the directory relative to the root; none: no match
};

const std::vector<SearchCase>& SearchCases() {
  // The cases fix two rules. A name matches when it ends in BGI with at least two characters
  // before it: "A.BGI" does, "XBGI" does not. Among matches, a file in an upper folder replaces
  // one found deeper down, so A/Z.BGI beats A/B/EGAVGA.BGI, but a later sibling folder such as Q/
  // no longer counts.
  static const std::vector<SearchCase> cases = {
      {"driver folder at the root", {"BGI/EGAVGA.BGI"}, "BGI/"},
      {"root file after the driver folder wins", {"BGI/EGAVGA.BGI", "CGA.BGI"}, ""},
      {"match in the start directory itself", {"EGAVGA.BGI", "GAMES/"}, ""},
      {"four characters are no match", {"XBGI", "DOCS/ABGI"}, std::nullopt},
      {"five characters match", {"A.BGI"}, ""},
      {"no dot needed", {"ABCBGI"}, ""},
      {"folder named XBGI is searched", {"XBGI/EGAVGA.BGI"}, "XBGI/"},
      {"folder ending in BGI is no match", {"TOOLS.BGI/README.TXT"}, std::nullopt},
      {"names in any case", {"games/drivers/egavga.bgi"}, "games/drivers/"},
      {"first folder searched wins", {"A/B/EGAVGA.BGI", "C/EGAVGA.BGI"}, "A/B/"},
      {"later file of an upper folder replaces", {"A/B/EGAVGA.BGI", "A/Z.BGI", "Q/X.BGI"}, "A/"},
      {"deep in the tree", {"A/B/C/D/VGA4.BGI", "A/B/C/README"}, "A/B/C/D/"},
      {"nothing ending in BGI", {"README.TXT", "BGI/", "GAME/TRIP.CHR"}, std::nullopt},
  };
  return cases;
}

class DriverSearchTest : public ShellTest {
 protected:
  // Builds the tree as a fresh drive and searches it from the given drive number.
  std::string Search(const std::vector<std::string>& entries, uint8_t drive, std::string& root) {
    // Each search gets its own folder, so files of an earlier case cannot be found by a later one.
    std::string tree = "drive" + std::to_string(++trees_);
    for (const std::string& entry : entries) {
      if (entry.back() == '/') {
        std::filesystem::create_directories(root_ / tree / entry);
      } else {
        // The content is no driver at all, so a match can rest only on the name.
        directory_.Write(tree + "/" + entry, "not a real driver");
      }
    }
    MachineOptions options;
    options.drive = (root_ / tree).string();
    // Differs from the empty string that means no match, so a run that never reached the search
    // cannot pass for one.
    std::string found = "(not searched)";
    EXPECT_EQ(RunHeadless("", [&] {
      // Asked inside the run, where options.drive is in force.
      root = ProgramDriveRoot();
      found = FindDriverDirectory(drive);
    }, options), 0);
    // equivalent() compares the folders themselves, so a different spelling of the path does not
    // matter.
    EXPECT_TRUE(std::filesystem::equivalent(root, root_ / tree)) << root;
    return found;
  }
  int trees_ = 0;
};

TEST_F(DriverSearchTest, FindsTheDirectoryOfTheFirstDriverFileAsTheWalkMeetsIt) {
  for (const SearchCase& searchCase : SearchCases()) {
    SCOPED_TRACE(searchCase.name);
    std::string root;
    std::string found = Search(searchCase.entries, 0, root);
    // back() on an empty string is undefined, so the test stops here if no root came back.
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.back(), '/');
    EXPECT_EQ(found, searchCase.found ? root + *searchCase.found : std::string());
  }
}

TEST_F(DriverSearchTest, OtherDrivesAreNotSearched) {
  std::string root;
  // The same tree gives "BGI/" when searched as drive 0, so only the drive number can cause the
  // empty result.
  EXPECT_EQ(Search({"BGI/EGAVGA.BGI"}, 3, root), "");
}

TEST_F(DriverSearchTest, Vesa16IsDetectedOnlyWhereTheVideoBiosAnswersTheVesaQuery) {
  const std::vector<std::pair<Adapter, int16_t>> cases = {
      {Adapter::Svga, 1}, {Adapter::Vga, -11}, {Adapter::Mcga, -11}, {Adapter::None, -11}};
  for (auto [adapter, expected] : cases) {
    MachineOptions options;
    options.display = adapter;
    // 0 is none of the expected results, so a detect routine that never ran is noticed.
    int16_t detected = 0;
    EXPECT_EQ(RunHeadless("", [&] { detected = DetectVesa16(); }, options), 0);
    EXPECT_EQ(detected, expected) << static_cast<int>(adapter);
  }
}

}  // namespace
