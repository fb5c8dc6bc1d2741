// Indexed-colour PNG files read back through libpng, one colour number per byte.
#include "support/png_picture.h"

#include <png.h>

#include <cstdio>

namespace {

// libpng reports errors by longjmp: nothing with a destructor is made after the jump point.
bool ReadPngFrom(FILE* file, PngFile& result) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // setjmp returns 0 at first; an error in a libpng call below comes back here with another value,
  // and both structs are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // Read before png_set_packing, so this is the depth in the file: 4 stays 4 although the pixels
  // come out as whole bytes.
  result.bitDepth = png_get_bit_depth(png, info);
  result.colourType = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count)) {
    // Red 18, green 52 and blue 86 become 0x123456.
    for (int i = 0; i < count; ++i)
      result.palette.push_back(
          static_cast<uint32_t>(colours[i].red << 16 | colours[i].green << 8 | colours[i].blue));
  }
  // Files of other colour types still count as read, with their form but an empty picture.
  if (result.colourType == PNG_COLOR_TYPE_PALETTE) {
    Picture& picture = result.picture;
    png_set_packing(png);  // one byte per colour number
    png_read_update_info(png, info);
    picture.width = static_cast<int>(png_get_image_width(png, info));
    picture.height = static_cast<int>(png_get_image_height(png, info));
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    rows.resize(static_cast<std::size_t>(picture.height));
    // The rows point into the one pixel buffer, which must not be resized until the image is read.
    // At width 640, row 2 starts at pixel 1280.
    for (int y = 0; y < picture.height; ++y)
      rows[static_cast<std::size_t>(y)] =
          &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

PngFile ReadPngFile(const std::filesystem::path& path) {
  PngFile result;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return result;
  result.read = ReadPngFrom(file, result);
  std::fclose(file);
  // An error midway can leave the picture half filled, so it is dropped; the form and palette read
  // before it stay.
  if (!result.read) result.picture = Picture{};
  return result;
}

Picture ReadIndexedPng(const std::filesystem::path& path) { return ReadPngFile(path).picture; }
