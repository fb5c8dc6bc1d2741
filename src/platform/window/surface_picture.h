// The screen drawn into a window's own pixels: a whole-number scale, centred, black around.
#pragma once
#include <SDL.h>

#include <cstdint>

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
