// A directory of the running test's own, and the game directory's files copied into it.
#include "support/test_directory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

// Gives a test a fresh directory below the system's temporary one and removes it afterwards. The
// constructor can also make it the current directory, and the destructor then goes back to the
// previous one. Write and CopyGameFile go through Place, which makes the folders in between; Read
// makes none. Files to copy are found by GameFile in the directory set at build time.
std::filesystem::path GameFile(std::string_view name) {
  return std::filesystem::path(TALMERO_GAME_DIR) / name;
}

// Binary mode keeps CR LF as it stands. A file that can't be opened reads as an empty string.
std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

namespace {

// Unique among tests run side by side, in this build and in others.
std::string LeafName(std::string_view area) {
  // Null when no test is running, so a TestDirectory can only be made within a test, for example
  // as a fixture's member.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string leaf = "talmero_" + std::string(area) + "_" + std::to_string(std::random_device{}()) +
                     "_" + test->test_suite_name() + "_" + test->name();
  for (char& ch : leaf) {
    if (ch == '/') ch = '_';  // parameterised tests have a '/' in their names
  }
  return leaf;
}

}  // namespace

TestDirectory::TestDirectory(std::string_view area, Current current)
    : path_(std::filesystem::temp_directory_path() / LeafName(area)) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  if (current == Current::Entered) {
    // Stays empty when the directory isn't entered, which tells the destructor there is nowhere to
    // return to.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
}

TestDirectory::~TestDirectory() {
  // Errors are collected here and dropped, as an exception must not leave a destructor.
  std::error_code ignored;
  if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  // A test may have taken its directory's permissions away; without them the contents could not be
  // removed.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TestDirectory::Place(const std::filesystem::path& relative) const {
  const std::filesystem::path path = path_ / relative;
  std::filesystem::create_directories(path.parent_path());
  return path;
}

void TestDirectory::Write(const std::filesystem::path& relative, std::string_view bytes) const {
  std::ofstream file(Place(relative), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestDirectory::Read(const std::filesystem::path& relative) const {
  return ReadFileText(path_ / relative);
}

void TestDirectory::CopyGameFiles(std::span<const std::string_view> names,
                                  const std::string& folder) const {
  for (std::string_view name : names) CopyGameFile(name, folder);
}

void TestDirectory::CopyGameFile(std::string_view name, const std::string& folder) const {
  // The folder is joined to the name as plain text, so it needs its own '/' at the end: "data/"
  // gives data/NAME, "data" gives dataNAME.
  std::filesystem::copy_file(GameFile(name), Place(folder + std::string(name)),
                             std::filesystem::copy_options::overwrite_existing);
}
