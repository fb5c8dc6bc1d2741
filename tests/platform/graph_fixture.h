// A graphics screen opened straight on the library, with driver and font files in a directory of
// the test's own.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/graph.h"
#include "platform/machine.h"
#include "platform/screen.h"

// The pixels of the box (both corners included) that are not colour 0.
inline int CountLit(int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) lit += GetPixel(x, y) != 0;
  return lit;
}

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::temp_directory_path() /
                 ("talmero_graph_" + std::to_string(std::random_device{}()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    ResetGraphics();
  }
  void TearDown() override {
    ResetGraphics();
    std::filesystem::remove_all(directory_);
  }

  // The directory as InitGraph takes it, ending in the separator.
  std::string Path() const { return directory_.string() + "/"; }
  std::string FileIn(const std::string& name) const { return (directory_ / name).string(); }

  // Copies one of the game directory's driver or font files into the test's directory.
  void CopyGameFile(const std::string& name) {
    std::filesystem::copy_file(std::string(TALMERO_GAME_DIR) + "/" + name, directory_ / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
  void CopyAllGameFiles() {
    for (const char* name : {"EGAVGA.BGI", "VESA16.BGI", "CGA.BGI", "VGA4.BGI", "TRIP.CHR"})
      CopyGameFile(name);
  }

  // Opens the adapter's own driver by detection; returns GraphResult.
  int16_t Open(Adapter adapter) {
    CopyAllGameFiles();
    SetAdapter(adapter);
    int16_t driver = Detect, mode = 0;
    InitGraph(driver, mode, Path());
    return GraphResult();
  }

  std::filesystem::path directory_;
};
