// Whole-number scaling of the picture, the default window scale, and the pointer's motion counts.
#include "platform/window/picture_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/picture_placement.h"

namespace {

TEST(FitPicture, LargestWholeScaleCentred) {
  struct Case {
    int outputWidth, outputHeight, pictureWidth, pictureHeight;
    int scale, left, top;
  };
  const Case cases[] = {
      {640, 480, 640, 480, 1, 0, 0},       // a window at scale 1
      {1280, 960, 640, 480, 2, 0, 0},      // a window at scale 2
      {1920, 1080, 640, 480, 2, 320, 60},  // full HD full screen: 1280 x 960 in the middle
      {2560, 1440, 640, 480, 3, 320, 0},
      {1920, 1200, 800, 600, 2, 160, 0},   // the Super VGA screen
      {1000, 500, 640, 480, 1, 180, 10},   // a window stretched by hand
      {600, 400, 640, 480, 1, -20, -40},   // never below scale 1: the picture is cut at the edges
  };
  for (const Case& c : cases) {
    const PictureLayout layout = FitPicture(c.outputWidth, c.outputHeight, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(layout.scale, c.scale) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(layout.left, c.left) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(layout.top, c.top) << c.outputWidth << "x" << c.outputHeight;
  }
}

// The time bar keeps the picture's scale: its strip goes under the picture where there is room,
// else beside it, and the two are centred together; without room there is no bar.
TEST(FitPicture, TheTimeStripBesideThePictureNeverOnIt) {
  struct Case {
    int outputWidth, outputHeight;
    int scale, left, top;
    WindowArea strip;
  };
  const Case cases[] = {
      {1280, 972, 2, 0, 0, {0, 960, 1280, 12}},       // the window with its strip
      {640, 486, 1, 0, 0, {0, 480, 640, 6}},
      {1920, 1080, 2, 320, 54, {320, 1014, 1280, 12}},  // full screen: in the letterbox
      {2560, 1440, 3, 311, 0, {2231, 0, 18, 1440}},     // no room under it: beside it
      {1280, 960, 2, 0, 0, {}},                       // a window made exactly the picture's size
      {1290, 970, 2, 5, 5, {}},                       // room, but less than the strip
  };
  for (const Case& c : cases) {
    const PictureLayout layout = FitPicture(c.outputWidth, c.outputHeight, 640, 480, true);
    const WindowArea& strip = layout.timeStrip;
    EXPECT_EQ(layout.scale, c.scale) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(layout.left, c.left) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(layout.top, c.top) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ((std::vector<int>{strip.left, strip.top, strip.width, strip.height}),
              (std::vector<int>{c.strip.left, c.strip.top, c.strip.width, c.strip.height}))
        << c.outputWidth << "x" << c.outputHeight;
  }
}

TEST(WindowSizeFor, AStripOfItsOwnWhereTheDesktopHasRoom) {
  struct Case {
    int scale;
    bool timeBar;
    int usableWidth, usableHeight;
    WindowSize size;
  };
  const Case cases[] = {
      {2, false, 1280, 1024, {1280, 960}},
      {2, true, 1280, 1024, {1280, 972}},  // 972 rows and a title bar fit in 1024
      {2, true, 1400, 1005, {1292, 960}},  // they do not fit in 1005: beside the picture
      {2, true, 1280, 1005, {1280, 960}},  // nor that: no strip of its own
      {1, true, 1024, 768, {640, 486}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowSizeFor(c.scale, 640, 480, c.timeBar, c.usableWidth, c.usableHeight), c.size)
        << c.scale << " " << c.usableWidth << "x" << c.usableHeight;
  }
}

TEST(DefaultWindowScale, LargestThatFitsWithItsTitleBar) {
  struct Case {
    int usableWidth, usableHeight, pictureWidth, pictureHeight, scale;
  };
  const Case cases[] = {
      {1920, 1040, 640, 480, 2},  // full HD less a panel
      {1280, 1024, 640, 480, 2},
      {1280, 999, 640, 480, 1},   // 960 rows and a title bar do not fit in 999
      {3840, 2120, 640, 480, 4},  // 4K: the height decides
      {5120, 1440, 640, 480, 2},  // a wide screen: the height decides
      {1024, 768, 640, 480, 1},
      {800, 600, 800, 600, 1},    // too small even at 1: still 1
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultWindowScale(c.usableWidth, c.usableHeight, c.pictureWidth, c.pictureHeight), c.scale)
        << c.usableWidth << "x" << c.usableHeight;
}

// Host pointer positions in window pixels, and the motion each one must give.
struct Step {
  int windowX, windowY;
  int dx, dy;
};

void ExpectMotion(const PictureLayout& layout, const std::vector<Step>& steps) {
  PointerTracker tracker;
  for (size_t i = 0; i < steps.size(); ++i) {
    const MouseMotion m = tracker.MoveTo(steps[i].windowX, steps[i].windowY, layout, 640, 480);
    EXPECT_EQ(m.dx, steps[i].dx) << "step " << i;
    EXPECT_EQ(m.dy, steps[i].dy) << "step " << i;
  }
}

TEST(PointerTracker, ScaleOneCountsWindowPixels) {
  ExpectMotion(PlacedPicture(1, 0, 0), {
      {100, 50, 100, 50},  // the game's pointer starts at 0, 0: the first motion brings it here
      {103, 49, 3, -1},
      {103, 49, 0, 0},
  });
}

TEST(PointerTracker, ScaleTwoCountsScreenPixels) {
  ExpectMotion(PlacedPicture(2, 0, 0), {
      {200, 100, 100, 50},
      {201, 101, 0, 0},  // half a screen pixel is no motion yet
      {202, 101, 1, 0},
      {150, 151, -26, 25},
  });
}

TEST(PointerTracker, LetterboxOffsetAndScreenEdgesKeepPointerInStep) {
  // Full screen: 1280 x 960 at left 320, top 60.
  ExpectMotion(PlacedPicture(2, 320, 60), {
      {320, 60, 0, 0},       // the picture's top-left corner
      {330, 70, 5, 5},
      {10, 20, -5, -5},      // into the black border: the pointer stops at the edge, as the game's does
      {0, 0, 0, 0},
      {322, 62, 1, 1},       // back in: one screen pixel from the corner
      {1900, 1070, 638, 478},  // beyond the bottom-right: the last pixel, 639, 479
      {1598, 1018, 0, 0},    // window pixel 1598 is screen pixel 639 as well
      {1596, 1016, -1, -1},
  });
}

}  // namespace
