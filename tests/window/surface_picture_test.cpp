// The picture in the window surface: each screen pixel a whole square of the scale, the picture at
// its place, black around it, and only what falls inside the surface drawn.
#include "platform/window/surface_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/picture_placement.h"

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
      {"scale 1 at the corner", 4, 3, PlacedPicture(1, 0, 0), {"123.", "456.", "...."}},
      {"scale 2, centred", 8, 6, PlacedPicture(2, 1, 1),
       {"........", ".112233.", ".112233.", ".445566.", ".445566.", "........"}},
      {"a window smaller than the picture", 2, 3, PlacedPicture(2, -1, -1), {"12", "45", "45"}},
  };
  for (const DrawCase& c : cases) {
    for (uint32_t format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
      EXPECT_EQ(Drawn(c.width, c.height, c.layout, format), c.expected)
          << c.what << " in " << SDL_GetPixelFormatName(format);
    }
  }
}

// The time bar's strip as rows of letters: L the time left, R the last seconds, T the empty track,
// . black, ~ what was there before (the strip's surroundings stay as they were).
std::vector<std::string> BarDrawn(int width, int height, const PictureLayout& layout,
                                  const TimeLeft& time) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(surface, nullptr, 0xFFC86432);
  DrawTimeBar(surface, layout, time);
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const auto* line = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
      const uint32_t rgb = *reinterpret_cast<const uint32_t*>(line + x * 4) & 0xFFFFFF;
      row += rgb == 0 ? '.' : rgb == TimeLeftRgb ? 'L' : rgb == LastSecondsRgb ? 'R'
             : rgb == TimeTrackRgb ? 'T' : rgb == 0xC86432 ? '~' : '?';
    }
    rows.push_back(row);
  }
  SDL_FreeSurface(surface);
  return rows;
}

PictureLayout WithStrip(int scale, WindowArea strip) {
  PictureLayout layout = PlacedPicture(scale, 0, 0);
  layout.timeStrip = strip;
  return layout;
}

TEST(SurfacePicture, TheTimeBarInItsStrip) {
  struct Case {
    const char* what;
    PictureLayout layout;
    TimeLeft time;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"under the picture, 300 of 1000 ticks left", WithStrip(1, {1, 1, 10, 4}), {300, 1000},
       {"~~~~~~~~~~~~", "~..........~", "~LLLTTTTTTT~", "~LLLTTTTTTT~", "~..........~"}},
      {"the last ten seconds", WithStrip(1, {1, 1, 10, 4}), {100, 1000},
       {"~~~~~~~~~~~~", "~..........~", "~RTTTTTTTTT~", "~RTTTTTTTTT~", "~..........~"}},
      {"no game: black", WithStrip(1, {1, 1, 10, 4}), {},
       {"~~~~~~~~~~~~", "~..........~", "~..........~", "~..........~", "~..........~"}},
      {"beside the picture, from the bottom", WithStrip(1, {0, 0, 4, 5}), {500, 1000},
       {".TT.", ".TT.", ".LL.", ".LL.", ".LL.", "~~~~"}},
      {"no strip: nothing drawn", PlacedPicture(1, 0, 0), {300, 1000},
       {"~~~~~~~~~~~~", "~~~~~~~~~~~~", "~~~~~~~~~~~~", "~~~~~~~~~~~~", "~~~~~~~~~~~~"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BarDrawn(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()),
                       c.layout, c.time),
              c.expected)
        << c.what;
  }
}

}  // namespace
