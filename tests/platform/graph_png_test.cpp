// Screenshots read back with libpng: size, bit depth, the standard palette and the colour numbers.
#include <png.h>

#include <vector>

#include "graph_fixture.h"
#include "support/png_picture.h"

namespace {

// Draws pixels of known colour numbers, saves the screen with WriteScreenshot and reads the file
// back with ReadPngFile to compare format, palette, size and pixels. The first test repeats this
// for four adapters whose bit depths run from 1 to 4. The second expects a plain false when the
// folder does not exist or the graphics are closed.
struct ScreenshotCase {
  Adapter adapter;
  int width, height, bitDepth;
  std::vector<uint32_t> palette;
};

}  // namespace

TEST_F(GraphTest, ScreenshotsAreIndexedPngsWithTheStandardPalette) {
  const ScreenshotCase cases[] = {
      {Adapter::Vga, 640, 480, 4,
       {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555,
        0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}},
      {Adapter::Ega, 640, 350, 4,
       {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA, 0x555555,
        0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF}},
      {Adapter::Mcga, 640, 480, 1, {0x000000, 0xFFFFFF}},
      {Adapter::Vga4, 640, 480, 2, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},
  };
  for (const ScreenshotCase& c : cases) {
    ASSERT_EQ(Open(c.adapter), grOk);
    int top = GetMaxColor();
    // Pixel x of the top row gets colour x, so every colour number up to the highest is stored
    // once and read back below.
    for (int colour = 0; colour <= top; ++colour) PutPixel(colour, 0, colour);
    PutPixel(GetMaxX(), GetMaxY(), top);
    SetFillStyle(SolidFill, 1);
    // Both corners belong to the bar: it fills columns 10 to 12 and rows 10 to 11, so (13, 11) and
    // (11, 12) are the first pixels outside it.
    Bar(10, 10, 12, 11);
    std::string path = directory_.In("shot.png");
    ASSERT_TRUE(WriteScreenshot(path));

    const PngFile png = ReadPngFile(path);
    ASSERT_TRUE(png.read);
    ASSERT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.bitDepth, c.bitDepth);
    EXPECT_EQ(png.palette, c.palette);
    const Picture& shot = png.picture;
    ASSERT_EQ(shot.width, c.width);
    ASSERT_EQ(shot.height, c.height);
    for (int colour = 0; colour <= top; ++colour) EXPECT_EQ(shot.At(colour, 0), colour);
    EXPECT_EQ(shot.At(c.width - 1, c.height - 1), top);
    EXPECT_EQ(shot.At(11, 11), 1);
    EXPECT_EQ(shot.At(13, 11), 0);
    EXPECT_EQ(shot.At(11, 12), 0);
  }
}

TEST_F(GraphTest, AScreenshotThatCannotBeWrittenReportsFailure) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  EXPECT_FALSE(WriteScreenshot(directory_.In("no such directory/shot.png")));
  CloseGraph();
  EXPECT_FALSE(WriteScreenshot(directory_.In("closed.png")));
  EXPECT_FALSE(std::filesystem::exists(directory_.In("closed.png")));
}
