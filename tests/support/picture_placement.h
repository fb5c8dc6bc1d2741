// A window's picture placed by hand, for the tests of its scaling, drawing and pointer motion.
#pragma once
#include "platform/window/picture_layout.h"

// The picture at that whole scale, its top left corner at (left, top) in window pixels; no strip.
inline PictureLayout PlacedPicture(int scale, int left, int top) {
  PictureLayout layout;
  layout.scale = scale;
  layout.left = left;
  layout.top = top;
  return layout;
}
