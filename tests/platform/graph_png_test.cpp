// Screenshots read back with libpng: size, bit depth, the standard palette and the colour numbers.
#include <png.h>

#include <cstdio>
#include <vector>

#include "graph_fixture.h"

namespace {

struct Png {
  bool ok = false;
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indices;  // one per pixel
  unsigned At(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
};

// Reads through libpng, which reports errors by longjmp.
bool ReadPngFrom(FILE* file, Png& result) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;  // made before the jump point, so that a jump never skips it
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  result.width = static_cast<int>(png_get_image_width(png, info));
  result.height = static_cast<int>(png_get_image_height(png, info));
  result.bitDepth = png_get_bit_depth(png, info);
  result.colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count)) {
    for (int i = 0; i < count; ++i)
      result.palette.push_back(colours[i].red << 16 | colours[i].green << 8 | colours[i].blue);
  }
  png_set_packing(png);  // one byte per index
  png_read_update_info(png, info);
  result.indices.resize(static_cast<size_t>(result.width) * result.height);
  rows.resize(static_cast<size_t>(result.height));
  for (int y = 0; y < result.height; ++y) rows[y] = &result.indices[static_cast<size_t>(y) * result.width];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

Png ReadPng(const std::string& path) {
  Png result;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return result;
  result.ok = ReadPngFrom(file, result);
  std::fclose(file);
  return result;
}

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
    ResetGraphics();
    ASSERT_EQ(Open(c.adapter), grOk);
    int top = GetMaxColor();
    for (int colour = 0; colour <= top; ++colour) PutPixel(colour, 0, colour);
    PutPixel(GetMaxX(), GetMaxY(), top);
    SetFillStyle(SolidFill, 1);
    Bar(10, 10, 12, 11);
    std::string path = FileIn("shot.png");
    ASSERT_TRUE(WriteScreenshot(path));

    Png png = ReadPng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, c.width);
    EXPECT_EQ(png.height, c.height);
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.bitDepth, c.bitDepth);
    EXPECT_EQ(png.palette, c.palette);
    for (int colour = 0; colour <= top; ++colour) EXPECT_EQ(png.At(colour, 0), static_cast<unsigned>(colour));
    EXPECT_EQ(png.At(c.width - 1, c.height - 1), static_cast<unsigned>(top));
    EXPECT_EQ(png.At(11, 11), 1u);
    EXPECT_EQ(png.At(13, 11), 0u);
    EXPECT_EQ(png.At(11, 12), 0u);
  }
}

TEST_F(GraphTest, AScreenshotThatCannotBeWrittenReportsFailure) {
  ASSERT_EQ(Open(Adapter::Vga), grOk);
  EXPECT_FALSE(WriteScreenshot(FileIn("no such directory/shot.png")));
  CloseGraph();
  EXPECT_FALSE(WriteScreenshot(FileIn("closed.png")));
  EXPECT_FALSE(std::filesystem::exists(FileIn("closed.png")));
}
