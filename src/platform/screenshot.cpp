// Screenshots: the graphics screen as an indexed-colour PNG, palette index = colour number.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/screen.h"

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

int BitDepth(int colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// Writes through libpng; false on any failure (libpng reports errors by longjmp).
bool WritePng(FILE* file, const Screen& screen) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_color> palette(static_cast<size_t>(screen.colours));
  for (int n = 0; n < screen.colours; ++n) {
    uint32_t rgb = PaletteRgb(screen.colours, n);
    palette[static_cast<size_t>(n)] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                                       static_cast<png_byte>(rgb)};
  }
  std::vector<png_bytep> rows(static_cast<size_t>(screen.height));
  for (int y = 0; y < screen.height; ++y) {
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(&screen.pixels[static_cast<size_t>(y) * screen.width]);
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(screen.width), static_cast<png_uint_32>(screen.height),
               BitDepth(screen.colours), PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), screen.colours);
  png_write_info(png, info);
  png_set_packing(png);  // one byte per pixel in, packed to the bit depth out
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteScreenshot(const std::string& path) {
  const Screen& screen = CurrentScreen();
  if (!screen.open || screen.width <= 0 || screen.height <= 0) return false;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  bool written = WritePng(file.get(), screen);
  return std::fclose(file.release()) == 0 && written;
}
