// The picture in the window surface: each screen pixel a whole square of the scale, the picture at
// its place, black around it, and only what falls inside the surface drawn.
#include "platform/window/surface_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 3 x 2 screen: colours 1 2 3 over 4 5 6; each colour n is shown as RGB n * 0x111111.
constexpr uint8_t Pixels[] = {1, 2, 3, 4, 5, 6};

PictureSource Picture() {
  PictureSource picture;
  picture.pixels = Pixels;
  picture.width = 3;
  picture.height = 2;
  for (int n = 0; n < 16; ++n) picture.rgb[n] = 0x111111u * static_cast<uint32_t>(n);
  return picture;
}

// The surface as rows of colour numbers ('0' + n, '.' for black), read back through the RGB.
std::vector<std::string> Drawn(int width, int height, const PictureLayout& layout, uint32_t format) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 100, 50));  // no black
  DrawPicture(surface, Picture(), layout);
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      Uint8 r, g, b;
      const auto* line = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      SDL_GetRGB(*reinterpret_cast<const uint32_t*>(line + x * 4), surface->format, &r, &g, &b);
      row += r == 0 ? '.' : (r == g && g == b && r % 0x11 == 0) ? char('0' + r / 0x11) : '?';
    }
    rows.push_back(row);
  }
  SDL_FreeSurface(surface);
  return rows;
}

struct DrawCase {
  const char* what;
  int width, height;
  PictureLayout layout;
  std::vector<std::string> expected;
};

TEST(SurfacePicture, ScaledPlacedAndClipped) {
  const DrawCase cases[] = {
      {"scale 1 at the corner", 4, 3, {1, 0, 0}, {"123.", "456.", "...."}},
      {"scale 2, centred", 8, 6, {2, 1, 1},
       {"........", ".112233.", ".112233.", ".445566.", ".445566.", "........"}},
      {"a window smaller than the picture", 2, 3, {2, -1, -1}, {"12", "45", "45"}},
  };
  for (const DrawCase& c : cases) {
    for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
      EXPECT_EQ(Drawn(c.width, c.height, c.layout, format), c.expected)
          << c.what << " in " << SDL_GetPixelFormatName(format);
    }
  }
}

}  // namespace
