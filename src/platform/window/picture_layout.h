// Where the screen's picture sits in the window, the strip of the time bar beside it, and the host
// pointer in screen pixels.
#pragma once

// The time bar's strip: this many screen pixels deep, scaled as the picture is, under the picture
// or else beside it, never on it.
constexpr int TimeStripDepth = 6;

struct WindowArea {
  int left = 0, top = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// The picture drawn at a whole-number scale, centred (with the time bar's strip, when there is
// one); the rest of the window is black.
struct PictureLayout {
  int scale = 1;
  int left = 0;  // window pixels from the window's left edge to the picture's
  int top = 0;
  WindowArea timeStrip;  // empty: no bar, or no room for it
  bool StripBeside() const { return timeStrip.height > timeStrip.width; }
};

// The largest whole scale (at least 1) at which the picture fits the output, centred. With the time
// bar, the picture keeps that scale: the strip goes into the room left under the picture, or else
// beside it, and the two are centred together; without room the bar is left out.
PictureLayout FitPicture(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight,
                         bool timeBar = false);

// Room kept free above the window for its title bar when the default scale is chosen.
constexpr int TitleBarAllowance = 40;
// The default window scale: the largest whole number (at least 1) at which the window and its
// title bar fit the desktop's usable area.
int DefaultWindowScale(int usableWidth, int usableHeight, int pictureWidth, int pictureHeight);

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};
// The window for the picture at a scale: with the time bar, a strip of its own under the picture
// where the desktop's usable height has room for it, else beside it where the width has, else
// none.
WindowSize WindowSizeFor(int scale, int pictureWidth, int pictureHeight, bool timeBar,
                         int usableWidth, int usableHeight);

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
