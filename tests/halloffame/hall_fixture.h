// A Hall of Fame test's own directory as the current one, the game's globals reset, and file and
// screenshot helpers.
#pragma once
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/modes.h"
#include "game/scoring.h"
#include "halloffame/hall_table.h"
#include "lexicon/language_menu.h"
#include "platform/graph.h"
#include "platform/machine.h"

using Bytes = std::vector<uint8_t>;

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
  std::memcpy(bytes.data(), &HallOfFame, HallRecordSize);
  return bytes;
}

// A screenshot as colour numbers, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  Bytes pixels;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // Rows y1..y2 (both included) hold a pixel of the colour; returns the rightmost such x or -1.
  int RightmostOf(int colour, int y1, int y2) const {
    int right = -1;
    for (int y = y1; y <= y2; ++y)
      for (int x = 0; x < width; ++x)
        if (At(x, y) == colour && x > right) right = x;
    return right;
  }
};

inline Picture LoadPicture(const std::filesystem::path& path) {
  Picture picture;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return picture;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return Picture{};
  }
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);  // one colour number per byte
  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  png_bytepp rows = png_get_rows(png, info);
  for (int y = 0; y < picture.height; ++y)
    picture.pixels.insert(picture.pixels.end(), rows[y], rows[y] + picture.width);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return picture;
}

class HallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    directory_ = std::filesystem::temp_directory_path() /
                 ("talmero_hof_" + std::to_string(std::random_device{}()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    std::filesystem::current_path(directory_);
    ResetGame();
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::filesystem::permissions(directory_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(directory_);
  }

  static void ResetGame() {
    std::memset(&HallOfFame, 0, sizeof HallOfFame);
    GameMode = 0;
    TotalScore = 0;
    FoundWordCount = 0;
    CurrentLanguage.Clear();
  }

  std::filesystem::path Hsc() const { return directory_ / HallFile; }

  // The names of the directory's files, the table's own file among them.
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  void CopyGraphicsFiles() {
    for (const char* name : {"EGAVGA.BGI", "TRIP.CHR"})
      std::filesystem::copy_file(std::string(TALMERO_GAME_DIR) + "/" + name, directory_ / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }

  // Runs the program headless with the script, in this test's directory.
  static int Run(const std::string& script, const ProgramEntry& program,
                 MachineOptions options = {}) {
    options.headless = true;
    return RunHeadless(script, program, options);
  }

  std::filesystem::path home_;
  std::filesystem::path directory_;
};

// Opens the 640 x 480 screen from the driver in the current directory.
inline void OpenScreen() {
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
}
