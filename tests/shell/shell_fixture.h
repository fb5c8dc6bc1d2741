// A temporary directory of each test's own, entered as the current directory, with the game's
// driver and font files at hand.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    root_ = std::filesystem::temp_directory_path() /
            ("talmero_shell_" + std::to_string(std::random_device{}()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }

  // A path below the test's directory, with its folders made.
  std::filesystem::path Place(const std::string& relative) {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    return path;
  }
  void WriteFile(const std::string& relative, const std::string& contents) {
    std::ofstream(Place(relative), std::ios::binary) << contents;
  }
  // Copies a file of the game directory to relative (a folder ending in '/' keeps the name).
  void CopyGameFile(const std::string& name, const std::string& folder = "") {
    std::filesystem::copy_file(std::string(TALMERO_GAME_DIR) + "/" + name, Place(folder + name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void CopyDriverFiles(const std::string& folder = "") {
    for (const char* name : {"EGAVGA.BGI", "VESA16.BGI", "CGA.BGI", "VGA4.BGI", "TRIP.CHR"})
      CopyGameFile(name, folder);
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
  }

  std::filesystem::path root_;
  std::filesystem::path previous_;
};
