// An installation of the game of a test's own: the program in games/ and the data in
// share/games/talmero/, copied from the game directory of the build. Its prefix is not the one the
// build was configured for, as after a moved installation: the program finds its data beside it.
#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "support/test_directory.h"

class ScratchInstallation {
 public:
  // Below folder (made when missing): games/talmero and share/games/talmero/ with the driver
  // files, the font and every shipped word list.
  explicit ScratchInstallation(const std::filesystem::path& folder);
  std::filesystem::path Program() const { return root_ / "games" / "talmero"; }
  std::filesystem::path DataDir() const { return root_ / "share" / "games" / "talmero"; }

 private:
  std::filesystem::path root_;
};

// The names of the shipped word lists in the build's game directory.
std::set<std::string> ShippedLexiconNames();
// Every file below folder with its size, "path size" relative to folder, to compare before and
// after a run.
std::set<std::string> FilesBelow(const std::filesystem::path& folder);
