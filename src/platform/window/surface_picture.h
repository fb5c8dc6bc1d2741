// The screen drawn into a window's own pixels: a whole-number scale, centred, black around; and the
// bar of the time left in its strip beside the picture.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/time_bar.h"
#include "platform/window/picture_layout.h"

struct PictureSource {
  const uint8_t* pixels = nullptr;  // width * height colour numbers, row by row
  int width = 0;
  int height = 0;
  uint32_t rgb[16] = {};  // the colour numbers' RGB values
};

// Draws the picture into the surface at the layout's scale and place, clipped to the surface;
// every other pixel of the surface turns black.
void DrawPicture(SDL_Surface* surface, const PictureSource& picture, const PictureLayout& layout);

// The time bar's colours: its empty track, the time left, and the time left in the last ten
// seconds (the game's own dark grey, light cyan and light red).
constexpr uint32_t TimeTrackRgb = 0x555555;
constexpr uint32_t TimeLeftRgb = 0x55FFFF;
constexpr uint32_t LastSecondsRgb = 0xFF5555;

// Draws the layout's time strip, clipped to the surface: black, and while a game runs a bar one
// screen pixel in from its long edges whose filled part (from the left, or from the bottom of a
// strip beside the picture) is the time left. Nothing without a strip.
void DrawTimeBar(SDL_Surface* surface, const PictureLayout& layout, const TimeLeft& time);
