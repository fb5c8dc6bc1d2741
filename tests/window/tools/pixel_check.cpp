// Checks the colours of a screenshot given as a binary PPM (convert FILE ppm:-) against rules.
//
//   window_pixel_check PPM RULE...
//   size W H                         the picture is W by H pixels
//   all X0 Y0 X1 Y1 RRGGBB           every pixel of the rectangle has that colour
//   only X0 Y0 X1 Y1 RRGGBB[,RRGGBB] every pixel of the rectangle has one of the colours
//   some X0 Y0 X1 Y1 RRGGBB          at least one pixel of the rectangle has the colour
// Rectangles include both corners. Exit 0 when every rule holds, 1 otherwise, 2 on bad input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t{rgb[i]} << 16) | (uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

bool ReadPpm(const char* path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> picture.width >> picture.height >> maxValue;
  if (!in || magic != "P6" || maxValue != 255 || picture.width <= 0 || picture.height <= 0)
    return false;
  in.get();
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<size_t>(in.gcount()) == picture.rgb.size();
}

std::vector<uint32_t> ParseColours(const std::string& list) {
  std::vector<uint32_t> colours;
  std::stringstream items(list);
  for (std::string item; std::getline(items, item, ',');)
    colours.push_back(static_cast<uint32_t>(std::strtoul(item.c_str(), nullptr, 16)));
  return colours;
}

bool IsOneOf(uint32_t colour, const std::vector<uint32_t>& colours) {
  for (uint32_t c : colours)
    if (c == colour) return true;
  return false;
}

// Checks one rectangle rule; prints the first pixel that breaks it.
bool CheckRectangle(const Picture& picture, const std::string& kind, int x0, int y0, int x1,
                    int y1, const std::string& list) {
  if (x0 < 0 || y0 < 0 || x1 >= picture.width || y1 >= picture.height || x0 > x1 || y0 > y1) {
    std::printf("%s %d %d %d %d: outside the %dx%d picture\n", kind.c_str(), x0, y0, x1, y1,
                picture.width, picture.height);
    return false;
  }
  const std::vector<uint32_t> colours = ParseColours(list);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const bool match = IsOneOf(picture.At(x, y), colours);
      if (kind == "some" && match) return true;
      if (kind != "some" && !match) {
        std::printf("%s %d %d %d %d %s: pixel %d,%d is %06X\n", kind.c_str(), x0, y0, x1, y1,
                    list.c_str(), x, y, picture.At(x, y));
        return false;
      }
    }
  if (kind == "some") {
    std::printf("some %d %d %d %d %s: no such pixel\n", x0, y0, x1, y1, list.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Picture picture;
  if (argc < 2 || !ReadPpm(argv[1], picture)) {
    std::fprintf(stderr, "window_pixel_check: cannot read a binary PPM from %s\n", argc > 1 ? argv[1] : "(none)");
    return 2;
  }
  bool ok = true;
  for (int i = 2; i < argc;) {
    const std::string kind = argv[i];
    if (kind == "size" && i + 2 < argc) {
      const int w = std::atoi(argv[i + 1]);
      const int h = std::atoi(argv[i + 2]);
      if (picture.width != w || picture.height != h) {
        std::printf("size: %dx%d, not %dx%d\n", picture.width, picture.height, w, h);
        ok = false;
      }
      i += 3;
    } else if ((kind == "all" || kind == "only" || kind == "some") && i + 5 < argc) {
      ok &= CheckRectangle(picture, kind, std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                           std::atoi(argv[i + 3]), std::atoi(argv[i + 4]), argv[i + 5]);
      i += 6;
    } else {
      std::fprintf(stderr, "window_pixel_check: bad rule at '%s'\n", kind.c_str());
      return 2;
    }
  }
  return ok ? 0 : 1;
}
