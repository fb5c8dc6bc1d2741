// Scaling the screen into the window surface row by row: one row is widened in the surface's
// format (or converted to it once) and copied down for the rest of its scale; black only around
// the picture. The time bar beside it.
#include "platform/window/surface_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void FillArea(SDL_Surface* surface, const WindowArea& area, uint32_t rgb) {
  if (area.Empty()) return;
  SDL_Rect rect{area.left, area.top, area.width, area.height};
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
}

void FillBlack(SDL_Surface* surface, int x1, int y1, int x2, int y2) {
  FillArea(surface, {x1, y1, x2 - x1, y2 - y1}, 0);
}

// Everything of the surface around the picture's rectangle.
void FillAround(SDL_Surface* surface, int left, int top, int right, int bottom) {
  FillBlack(surface, 0, 0, surface->w, top);
  FillBlack(surface, 0, bottom, surface->w, surface->h);
  FillBlack(surface, 0, top, left, bottom);
  FillBlack(surface, right, top, surface->w, bottom);
}

// One row of the picture widened from screen pixel firstX on (phase window pixels into it), in
// the colours given: the surface's own pixels for a 32-bit surface, ARGB8888 otherwise.
void WidenRow(uint32_t* out, int count, const uint8_t* source, int firstX, int phase, int scale,
              const uint32_t (&colours)[16]) {
  for (int n = 0, x = firstX; n < count; ++n) {
    out[n] = colours[source[x] & 15];
    if (++phase == scale) {
      phase = 0;
      ++x;
    }
  }
}

}  // namespace

void DrawPicture(SDL_Surface* surface, const PictureSource& picture, const PictureLayout& layout) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const int scale = std::max(1, layout.scale);
  const int left = std::max(0, layout.left);
  const int right = std::min(surface->w, layout.left + picture.width * scale);
  const int top = std::max(0, layout.top);
  const int bottom = std::min(surface->h, layout.top + picture.height * scale);
  if (picture.pixels == nullptr || left >= right || top >= bottom) {
    FillBlack(surface, 0, 0, surface->w, surface->h);
  } else {
    // The picture covers its rectangle whole: only the rest turns black.
    FillAround(surface, left, top, right, bottom);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const bool direct = bytesPerPixel == 4;  // written in the surface's own format
    uint32_t colours[16];
    for (int n = 0; n < 16; ++n) {
      const uint32_t rgb = picture.rgb[n];
      colours[n] = direct ? SDL_MapRGB(surface->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF)
                          : 0xFF000000u | rgb;
    }
    const int width = right - left;
    std::vector<uint32_t> row(direct ? 0 : static_cast<size_t>(width));
    auto* target = static_cast<uint8_t*>(surface->pixels);
    for (int y = top; y < bottom;) {
      const int sourceY = (y - layout.top) / scale;
      const uint8_t* source = picture.pixels + static_cast<size_t>(sourceY) * picture.width;
      uint8_t* first = target + static_cast<size_t>(y) * surface->pitch + left * bytesPerPixel;
      uint32_t* widened = direct ? reinterpret_cast<uint32_t*>(first) : row.data();
      WidenRow(widened, width, source, (left - layout.left) / scale, (left - layout.left) % scale,
               scale, colours);
      if (!direct) {
        SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, row.data(), width * 4,
                          surface->format->format, first, surface->pitch);
      }
      const int rowEnd = std::min(bottom, layout.top + (sourceY + 1) * scale);
      for (++y; y < rowEnd; ++y)
        std::memcpy(target + static_cast<size_t>(y) * surface->pitch + left * bytesPerPixel, first,
                    static_cast<size_t>(width) * bytesPerPixel);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void DrawTimeBar(SDL_Surface* surface, const PictureLayout& layout, const TimeLeft& time) {
  const WindowArea& strip = layout.timeStrip;
  if (strip.Empty()) return;
  FillArea(surface, strip, 0);
  if (!time.Shown()) return;
  const int margin = layout.scale;
  WindowArea track = strip;
  WindowArea left;
  if (layout.StripBeside()) {
    track.left += margin;
    track.width -= 2 * margin;
    left = track;
    left.height = FilledLength(time, track.height);
    left.top = track.top + track.height - left.height;
  } else {
    track.top += margin;
    track.height -= 2 * margin;
    left = track;
    left.width = FilledLength(time, track.width);
  }
  FillArea(surface, track, TimeTrackRgb);
  FillArea(surface, left, InLastTenSeconds(time.ticks) ? LastSecondsRgb : TimeLeftRgb);
}
