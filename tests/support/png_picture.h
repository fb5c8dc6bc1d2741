// Pictures as colour numbers: screenshots read back from indexed-colour PNG files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// width * height colour numbers, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A PNG file as it was written: its form, its palette (0xRRGGBB) and, for an indexed-colour file,
// its colour numbers.
struct PngFile {
  bool read = false;
  int bitDepth = 0;
  int colourType = 0;  // PNG_COLOR_TYPE_*
  std::vector<uint32_t> palette;
  Picture picture;  // empty unless the file holds colour numbers
};

PngFile ReadPngFile(const std::filesystem::path& path);

// The colour numbers of an indexed-colour PNG; an empty picture when it can't be read as one.
Picture ReadIndexedPng(const std::filesystem::path& path);
