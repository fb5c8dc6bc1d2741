// The graphics screen's memory, for the back ends: presenting it and writing screenshots.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Screen {
  bool open = false;
  int width = 0;
  int height = 0;
  int colours = 0;              // 2, 4 or 16
  std::vector<uint8_t> pixels;  // width * height colour numbers, row by row
  uint64_t generation = 0;      // raised by every drawing operation
};

const Screen& CurrentScreen();
// RGB of colour n of the screen's standard palette.
uint32_t PaletteRgb(int colours, int n);
// Writes the screen as an indexed-colour PNG; the drawn mouse pointer is part of the screen.
bool WriteScreenshot(const std::string& path);
// Writes the picture once under the first of the names nameOf(1) .. nameOf(count) that nothing has
// (a link to nowhere counts as there), never over a file: the name is created exclusively. name is
// the one it took, or the one it tried when it returns false with errno (EEXIST: every name is
// taken).
bool WriteScreenshotUnderNewName(const std::function<std::string(int)>& nameOf, int count,
                                 std::string& name);
// The video BIOS answers the VESA query: the adapter is a Super VGA.
bool VesaBiosPresent();
