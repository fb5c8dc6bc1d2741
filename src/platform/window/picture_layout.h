// Where the screen's picture sits in the window, and the host pointer in screen pixels.
#pragma once

// The picture drawn at a whole-number scale, centred; the rest of the window is black.
struct PictureLayout {
  int scale = 1;
  int left = 0;  // window pixels from the window's left edge to the picture's
  int top = 0;
};

// The largest whole scale (at least 1) at which the picture fits the output, centred.
PictureLayout FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

// Room kept free above the window for its title bar when the default scale is chosen.
constexpr int TitleBarAllowance = 40;
// The default window scale: the largest whole number (at least 1) at which the window and its
// title bar fit the desktop's usable area.
int DefaultWindowScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight);

struct MouseMotion {
  int dx = 0;
  int dy = 0;
};

// Turns host pointer positions into mouse motion counts, one count per screen pixel, so that
// the game's pointer, which starts at 0, 0 and stops at the screen's edges, stays under the
// host pointer: the position is taken within the screen, and the motion delivered is its step
// from the position delivered last.
class PointerTracker {
 public:
  MouseMotion MoveTo(int windowX, int windowY, const PictureLayout& layout, int pictureWidth,
                     int pictureHeight);
  void Reset() { lastX_ = lastY_ = 0; }

 private:
  int lastX_ = 0;
  int lastY_ = 0;
};
