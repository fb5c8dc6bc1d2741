// Whole-number scaling of the picture and the host pointer's place on the screen.
#include "platform/window/picture_layout.h"

#include <algorithm>

namespace {
// Floor division, so that a pointer in the left or top border maps left of or above pixel 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

PictureLayout FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
  PictureLayout layout;
  if (pictureWidth <= 0 || pictureHeight <= 0) return layout;
  layout.scale = std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
  layout.left = (outputWidth - layout.scale * pictureWidth) / 2;
  layout.top = (outputHeight - layout.scale * pictureHeight) / 2;
  return layout;
}

int DefaultWindowScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
  return std::max(1, std::min(usableWidth / pictureWidth,
                              (usableHeight - TitleBarAllowance) / pictureHeight));
}

MouseMotion PointerTracker::MoveTo(int windowX, int windowY, const PictureLayout& layout,
                                   int pictureWidth, int pictureHeight) {
  const int x = std::clamp(FloorDiv(windowX - layout.left, layout.scale), 0, pictureWidth - 1);
  const int y = std::clamp(FloorDiv(windowY - layout.top, layout.scale), 0, pictureHeight - 1);
  const MouseMotion motion{x - lastX_, y - lastY_};
  lastX_ = x;
  lastY_ = y;
  return motion;
}
