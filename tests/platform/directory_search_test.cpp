// The DOS directory search on host directories: masks, case, name order, "." and "..",
// attributes, symbolic links as the files they point to, no pipes or other links, and nested
// searches.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "machine_fixture.h"
#include "platform/dos.h"

namespace {

// Runs FindFirst and FindNext over a small real directory tree and compares what they give with
// exact lists. The fixture builds the tree anew for each test and makes it the machine's drive;
// each search then runs while a machine made from those options exists. Search gathers a whole
// listing, and tests that need a file's size, a status or two searches at once call the services
// themselves. Lists are compared in order, so they also fix the sorting by character code,
// capitals before small letters.
struct Found {
  std::string name;
  uint8_t attr;
  bool operator==(const Found&) const = default;
};

// GoogleTest prints a failed comparison through this. Without the int, a uint8_t would come out as
// a character instead of a number.
std::ostream& operator<<(std::ostream& out, const Found& found) {
  return out << found.name << "/" << int(found.attr);
}

// Any status other than 0 ends the loop and is then dropped, so an empty list does not tell why
// nothing was found; NoMatchOrNoDirectoryGivesNoMoreFiles looks at the status itself.
std::vector<Found> Search(const std::string& mask, uint8_t attr) {
  std::vector<Found> found;
  SearchRec rec;
  for (int16_t status = FindFirst(mask, attr, rec); status == 0; status = FindNext(rec)) {
    found.push_back({rec.name, rec.attr});
  }
  return found;
}

class DirectorySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // ABCBGI ends in the letters of an extension but has no dot, and taleng.lex is in small
    // letters, to try the matching and the order.
    for (const char* name : {"TALDE.LEX", "taleng.lex", "TALX.TXT", "README", "A.BGI", "ABCBGI",
                             "SUB/EGAVGA.BGI", "SUB/DEEP/X"}) {
      scratch_.Write(name, "data");
    }
    scratch_.Write(".hidden", "");
    std::filesystem::create_symlink(scratch_.In("TALDE.LEX"), scratch_.In("LINK.LEX"));
    // Entries no search lists: a pipe, links to a pipe, to a directory and to nothing.
    ASSERT_EQ(::mkfifo(scratch_.In("PIPE.LEX").c_str(), 0666), 0);
    // The pipe and these three links all end in .LEX, so the mask *.LEX would list them if only
    // names counted.
    std::filesystem::create_symlink(scratch_.In("PIPE.LEX"), scratch_.In("TOPIPE.LEX"));
    std::filesystem::create_directory_symlink(scratch_.In("SUB"), scratch_.In("TODIR.LEX"));
    std::filesystem::create_symlink(scratch_.In("GONE"), scratch_.In("GONE.LEX"));
    // With the scratch directory as the drive's root, a search in it gives no "." and "..", while
    // one in SUB gives both.
    options_.drive = scratch_.Dir();
  }

  // Searches on a machine whose drive is the scratch directory.
  std::vector<Found> SearchOnDrive(const std::string& mask, uint8_t attr) {
    TestMachine machine(options_);
    return Search(mask, attr);
  }

  ScratchDirectory scratch_;
  MachineOptions options_;
};

TEST_F(DirectorySearch, MasksMatchNameAndExtensionApartWithoutRegardToCase) {
  struct Case {
    const char* mask;
    std::vector<std::string> names;
  };
  // TAL?.* takes TALX.TXT but not TALDE.LEX, whose name has two letters left for one question
  // mark. T*X.LEX works as T*.LEX. A mask without a dot, such as *, finds only names without an
  // extension, while *.* finds those too. SUB is missing throughout because attribute 0 asks for
  // no directories.
  for (const Case& c : {
           Case{"TAL*.LEX", {"TALDE.LEX", "taleng.lex"}},
           Case{"*.LEX", {"LINK.LEX", "TALDE.LEX", "taleng.lex"}},
           Case{"tal*.lex", {"TALDE.LEX", "taleng.lex"}},
           Case{"TAL?.*", {"TALX.TXT"}},
           Case{"?.BGI", {"A.BGI"}},
           Case{"*", {"ABCBGI", "README"}},
           Case{"*.*", {"A.BGI", "ABCBGI", "LINK.LEX", "README", "TALDE.LEX", "TALX.TXT", "taleng.lex"}},
           Case{"T*X.LEX", {"TALDE.LEX", "taleng.lex"}},  // nothing after a star counts
           Case{"NONE.*", {}},
       }) {
    std::vector<std::string> names;
    for (const Found& found : SearchOnDrive(scratch_.Dir() + c.mask, 0)) names.push_back(found.name);
    EXPECT_EQ(names, c.names) << c.mask;
  }
}

TEST_F(DirectorySearch, AllAttributesListDirectoriesHiddenFilesAndLinksAsFiles) {
  // The dot sorts before the letters, which puts .hidden first, and taleng.lex comes last for its
  // small letters.
  std::vector<Found> expected = {{".hidden", faHidden}, {"A.BGI", 0},     {"ABCBGI", 0},
                                 {"LINK.LEX", 0},       {"README", 0},    {"SUB", faDirectory},
                                 {"TALDE.LEX", 0},      {"TALX.TXT", 0},  {"taleng.lex", 0}};
  EXPECT_EQ(SearchOnDrive(scratch_.Dir() + "*.*", faAnyFile), expected);
}

TEST_F(DirectorySearch, DotEntriesComeFirstBelowTheDriveRoot) {
  std::vector<Found> expected = {{".", faDirectory}, {"..", faDirectory}, {"DEEP", faDirectory},
                                 {"EGAVGA.BGI", 0}};
  EXPECT_EQ(SearchOnDrive(scratch_.Dir() + "SUB/*.*", faAnyFile), expected);
}

TEST_F(DirectorySearch, ReadOnlyFilesCarryTheirAttribute) {
  // This replaces the whole mode, so README can no longer be written. Attribute 0 still finds it:
  // read-only files need not be asked for, unlike hidden files and directories.
  std::filesystem::permissions(scratch_.In("README"), std::filesystem::perms::owner_read);
  EXPECT_EQ(SearchOnDrive(scratch_.Dir() + "READ*", 0), (std::vector<Found>{{"README", faReadOnly}}));
}

TEST_F(DirectorySearch, LinkToAFileHasTheFilesSizeAndAttribute) {
  // The new text is 12 bytes long where SetUp wrote 4. It has to be written before the next line
  // takes away the right to write.
  scratch_.Write("TALDE.LEX", "twelve bytes");
  std::filesystem::permissions(scratch_.In("TALDE.LEX"), std::filesystem::perms::owner_read);
  SearchRec rec;
  // A failed ASSERT leaves only the lambda, and the checks below still run; rec is declared
  // outside so that they can read it.
  RunHeadless("", [&] { ASSERT_EQ(FindFirst(scratch_.Dir() + "LINK.LEX", 0, rec), 0); }, options_);
  EXPECT_EQ(rec.name, "LINK.LEX");
  EXPECT_EQ(rec.size, 12);
  EXPECT_EQ(rec.attr, faReadOnly);
}

TEST_F(DirectorySearch, SearchesNestAndEachKeepsItsPlace) {
  std::vector<std::string> walk;
  RunHeadless("", [&] {
    SearchRec outer;
    // The inner search starts while the outer one stands on SUB. If the two shared a position, the
    // outer loop could not go on with TALDE.LEX afterwards. faDirectory adds directories to the
    // plain files but not .hidden, which is therefore missing from the walk.
    for (int16_t status = FindFirst(scratch_.Dir() + "*.*", faDirectory, outer); status == 0;
         status = FindNext(outer)) {
      walk.push_back(outer.name);
      if (outer.attr & faDirectory) {
        SearchRec inner;
        for (int16_t found = FindFirst(scratch_.Dir() + outer.name + "/*.*", faDirectory, inner);
             found == 0; found = FindNext(inner)) {
          walk.push_back(outer.name + "/" + inner.name);
        }
      }
    }
  }, options_);
  EXPECT_EQ(walk, (std::vector<std::string>{"A.BGI", "ABCBGI", "LINK.LEX", "README", "SUB", "SUB/.",
                                            "SUB/..", "SUB/DEEP", "SUB/EGAVGA.BGI", "TALDE.LEX",
                                            "TALX.TXT", "taleng.lex"}));
}

TEST_F(DirectorySearch, NoMatchOrNoDirectoryGivesNoMoreFiles) {
  TestMachine machine(options_);
  SearchRec rec;
  EXPECT_EQ(FindFirst(scratch_.Dir() + "*.XYZ", faAnyFile, rec), dosNoMoreFiles);
  // A directory that does not exist gives the same status as a mask without a match, and FindNext
  // after such a failure repeats it.
  EXPECT_EQ(FindFirst(scratch_.Dir() + "NOWHERE/*.*", faAnyFile, rec), dosNoMoreFiles);
  EXPECT_EQ(FindNext(rec), dosNoMoreFiles);
}

TEST_F(DirectorySearch, EmptyDirectoryPartSearchesTheCurrentDirectory) {
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(scratch_.In("SUB"));
  TestMachine machine(options_);
  std::vector<Found> found = Search("*.BGI", 0);
  // The current directory belongs to the whole process, so it is put back before anything is
  // compared. The drive's root holds A.BGI, which would be in the list if the search had gone
  // there instead of to SUB.
  std::filesystem::current_path(before);
  EXPECT_EQ(found, (std::vector<Found>{{"EGAVGA.BGI", 0}}));
}

}  // namespace
