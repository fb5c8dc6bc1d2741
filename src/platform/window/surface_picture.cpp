// Scaling the screen into the window surface row by row: one row is widened, converted to the
// surface's format once, and copied down for the rest of its scale. The time bar beside it.
#include "platform/window/surface_picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

void DrawPicture(SDL_Surface* surface, const PictureSource& picture, const PictureLayout& layout) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const int scale = std::max(1, layout.scale);
  const int left = std::max(0, layout.left);
  const int right = std::min(surface->w, layout.left + picture.width * scale);
  const int top = std::max(0, layout.top);
  const int bottom = std::min(surface->h, layout.top + picture.height * scale);
  if (picture.pixels != nullptr && left < right && top < bottom) {
    const int bytesPerPixel = surface->format->BytesPerPixel;
    std::vector<uint32_t> row(static_cast<size_t>(right - left));
    auto* target = static_cast<uint8_t*>(surface->pixels);
    for (int y = top; y < bottom;) {
      const int sourceY = (y - layout.top) / scale;
      const uint8_t* source = picture.pixels + static_cast<size_t>(sourceY) * picture.width;
      for (int x = left; x < right; ++x)
        row[x - left] = 0xFF000000u | picture.rgb[source[(x - layout.left) / scale] & 15];
      uint8_t* first = target + static_cast<size_t>(y) * surface->pitch + left * bytesPerPixel;
      SDL_ConvertPixels(right - left, 1, SDL_PIXELFORMAT_ARGB8888, row.data(),
                        static_cast<int>(row.size() * 4), surface->format->format, first,
                        surface->pitch);
      const int rowEnd = std::min(bottom, layout.top + (sourceY + 1) * scale);
      for (++y; y < rowEnd; ++y)
        std::memcpy(target + static_cast<size_t>(y) * surface->pitch + left * bytesPerPixel, first,
                    static_cast<size_t>(right - left) * bytesPerPixel);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

namespace {

void FillArea(SDL_Surface* surface, const WindowArea& area, uint32_t rgb) {
  if (area.Empty()) return;
  SDL_Rect rect{area.left, area.top, area.width, area.height};
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
}

}  // namespace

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
