// Whole-number scaling of the picture, the time bar's strip beside it, and the host pointer's
// place on the screen.
#include "platform/window/picture_layout.h"

#include <algorithm>

namespace {
// Floor division, so that a pointer in the left or top border maps left of or above pixel 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

PictureLayout FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight,
                         bool timeBar) {
  PictureLayout layout;
  // The defaults returned here keep scale at 1, so PointerTracker::MoveTo can still divide by it.
  if (pictureWidth <= 0 || pictureHeight <= 0) return layout;
  // A 1000 by 700 output and a 320 by 200 picture give min(3, 3) = 3. An output smaller than the
  // picture still gets 1, and left or top then turns negative.
  layout.scale = std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
  const int width = layout.scale * pictureWidth;
  const int height = layout.scale * pictureHeight;
  const int depth = layout.scale * TimeStripDepth;
  layout.left = (outputWidth - width) / 2;
  layout.top = (outputHeight - height) / 2;
  if (!timeBar) return layout;
  if (outputHeight - height >= depth) {
    layout.top = (outputHeight - height - depth) / 2;
    layout.timeStrip = {layout.left, layout.top + height, width, depth};
  } else if (outputWidth - width >= depth) {
    // StripBeside knows this case by the strip's shape alone, which holds while the picture is
    // more than TimeStripDepth pixels high.
    layout.left = (outputWidth - width - depth) / 2;
    layout.timeStrip = {layout.left + width, layout.top, depth, height};
  }
  return layout;
}

int DefaultWindowScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
  return std::max(1, std::min(usableWidth / pictureWidth,
                              (usableHeight - TitleBarAllowance) / pictureHeight));
}

WindowSize WindowSizeFor(int scale, int pictureWidth, int pictureHeight, bool timeBar,
                         int usableWidth, int usableHeight) {
  const WindowSize picture{scale * pictureWidth, scale * pictureHeight};
  const int depth = scale * TimeStripDepth;
  if (!timeBar) return picture;
  // FitPicture finds the same scale again in this window: 320 by 200 at scale 3 gives 960 by 618,
  // and the 18 rows left over just hold the strip.
  if (picture.height + depth + TitleBarAllowance <= usableHeight)
    return {picture.width, picture.height + depth};
  if (picture.width + depth <= usableWidth) return {picture.width + depth, picture.height};
  return picture;
}

MouseMotion PointerTracker::MoveTo(int windowX, int windowY, const PictureLayout& layout,
                                   int pictureWidth, int pictureHeight) {
  // The clamp needs a picture of at least 1 by 1, or its upper bound falls below 0.
  const int x = std::clamp(FloorDiv(windowX - layout.left, layout.scale), 0, pictureWidth - 1);
  const int y = std::clamp(FloorDiv(windowY - layout.top, layout.scale), 0, pictureHeight - 1);
  // While the host pointer moves on beyond an edge, the clamped position stays put and that axis
  // reports 0.
  const MouseMotion motion{x - lastX_, y - lastY_};
  lastX_ = x;
  lastY_ = y;
  return motion;
}
