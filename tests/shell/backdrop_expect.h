// What the backdrop looks like on each adapter: the standard BGI fill patterns and the colours of
// the title band, the body and the title.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "support/png_picture.h"

using PatternBytes = uint8_t[8];

// Row y of the screen uses byte y mod 8; the leftmost pixel of each group of 8 is the top bit.
constexpr PatternBytes SolidBytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr PatternBytes LineBytes = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
constexpr PatternBytes LtSlashBytes = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
constexpr PatternBytes CloseDotBytes = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

inline int FillPixel(const PatternBytes& pattern, int colour, int x, int y) {
  return (pattern[y % 8] >> (7 - x % 8)) & 1 ? colour : 0;
}

struct BackdropLook {
  const char* name;
  Adapter adapter;
  const char* display;  // the --display option
  int width, height;
  int16_t scheme;
  const PatternBytes& band;
  int bandColour;
  const PatternBytes& body;
  int bodyColour;
  int titleColour;
};

inline const std::vector<BackdropLook>& BackdropLooks() {
  static const std::vector<BackdropLook> looks = {
      {"Vga", Adapter::Vga, "vga", 640, 480, 0, SolidBytes, 1, SolidBytes, 11, 15},
      {"Svga", Adapter::Svga, "svga", 800, 600, 0, SolidBytes, 1, SolidBytes, 11, 15},
      {"Mcga", Adapter::Mcga, "mcga", 640, 480, 1, LineBytes, 1, LtSlashBytes, 1, 1},
      {"Vga4", Adapter::Vga4, "vga4", 640, 480, 2, SolidBytes, 1, CloseDotBytes, 2, 3},
  };
  return looks;
}

// The pixels in columns fromX..width-1 of rows fromY..toY-1 that differ from the fill.
inline int CountOffFill(const Picture& picture, int fromX, int fromY, int toY,
                        const PatternBytes& pattern, int colour) {
  int off = 0;
  for (int y = fromY; y < toY; ++y)
    for (int x = fromX; x < picture.width; ++x)
      if (picture.At(x, y) != FillPixel(pattern, colour, x, y)) ++off;
  return off;
}
