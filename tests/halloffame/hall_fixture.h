// A Hall of Fame test's own directory as the current one, the game's globals reset, and file and
// screenshot helpers.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "halloffame/hall_entry.h"
#include "halloffame/hall_table.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "support/png_picture.h"
#include "support/test_directory.h"
#include "support/test_session.h"

using Bytes = std::vector<uint8_t>;

// The Hall of Fame table the tests enter into and list.
inline HallTable Hall;

inline Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that no zeroed or freshly written table looks like, the same for a seed every time.
inline Bytes PatternBytes(std::size_t count, uint32_t seed) {
  std::mt19937 generator(seed);
  Bytes bytes(count);
  for (auto& byte : bytes) byte = static_cast<uint8_t>(generator());
  return bytes;
}

inline Bytes TableBytes() {
  Bytes bytes(HallRecordSize);
  std::memcpy(bytes.data(), &Hall.HallOfFame, HallRecordSize);
  return bytes;
}

// Rows y1..y2 (both included) hold a pixel of the colour; returns the rightmost such x or -1.
inline int RightmostOf(const Picture& picture, int colour, int y1, int y2) {
  int right = -1;
  for (int y = y1; y <= y2; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y) == colour && x > right) right = x;
  return right;
}

// The finished game that a test hands the Hall of Fame.
inline GameResult Result;


class HallTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGame(); }

  static void ResetGame() {
    Hall = HallTable{};
    TestStyle = Style{};
    TestMouse = MouseState{};
    TestClock.TimeUp = false;
    Result = GameResult{};
  }

  std::filesystem::path Hsc() const { return directory_ / HallFile; }

  // The names of the directory's files, the table's own file among them.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // What a save leaves beside the game: the table's file and the lock file.
  static std::vector<std::string> TableFiles() { return {HallFile, HallLockFile}; }

  // Temporary files of a save left in the directory.
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> names = FileNames();
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("TALMERO.HSC-"); });
    return names;
  }

  // Runs the program headless with the script, in this test's directory.
  static int Run(const std::string& script, const ProgramEntry& program,
                 MachineOptions options = {}) {
    options.headless = true;
    return RunHeadless(script, program, options);
  }

  TestDirectory directory_{"hof"};
};

// Opens the 640 x 480 screen from the driver in the current directory.
inline void OpenScreen() {
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
}
