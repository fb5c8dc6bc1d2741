// Screenshots: the graphics screen as an indexed-colour PNG, palette index = colour number, written
// whole or not at all.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_io.h"
#include "platform/screen.h"

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

int BitDepth(int colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

// The caller says what failed; libpng's own words would only repeat it.
void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// Writes through libpng; false on any failure (libpng reports errors by longjmp).
bool WritePng(FILE* file, const Screen& screen) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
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

// Writes the picture to an open descriptor and closes it; false when any byte did not go out.
bool WritePngAndClose(int fd, const Screen& screen) {
  std::unique_ptr<FILE, FileCloser> file(::fdopen(fd, "wb"));
  if (!file) {
    ::close(fd);
    return false;
  }
  bool written = WritePng(file.get(), screen);
  written = std::fflush(file.get()) == 0 && written;
  return std::fclose(file.release()) == 0 && written;
}

// A pipe or a device that the script names takes the picture straight in.
bool WriteInto(const std::string& path, const Screen& screen) {
  int fd = OpenHostFile(path, O_WRONLY);
  return fd >= 0 && WritePngAndClose(fd, screen);
}

// A new file beside the one named, created exclusively, with the whole picture in it: its name,
// or empty when it could not be written (and nothing is left of it).
std::string WritePart(const std::string& path, const Screen& screen) {
  std::string part;
  const int fd = CreateUniqueFile(path + ".part-", part);
  if (fd < 0) return {};
  if (WritePngAndClose(fd, screen)) return part;
  const int error = errno;
  ::unlink(part.c_str());
  errno = error;
  return {};
}

// The picture goes into a new file beside the one named, which it then replaces whole: a failed
// screenshot leaves no file, and an older picture of that name stays as it was.
bool WriteBesideAndRename(const std::string& path, const Screen& screen) {
  const std::string part = WritePart(path, screen);
  if (part.empty()) return false;
  if (::rename(part.c_str(), path.c_str()) == 0) return true;
  ::unlink(part.c_str());
  return false;
}

// The part takes the name only when nothing has it: a rename that replaces nothing, or where the
// file system has none, a second link.
bool GiveNameIfFree(const std::string& part, const std::string& name) {
  if (::renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(part.c_str(), name.c_str()) != 0) return false;
  ::unlink(part.c_str());
  return true;
}

bool IsThere(const std::string& name) {
  struct stat info {};
  return ::lstat(name.c_str(), &info) == 0;
}

}  // namespace

bool WriteScreenshot(const std::string& path) {
  const Screen& screen = CurrentScreen();
  if (!screen.open || screen.width <= 0 || screen.height <= 0) return false;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    return !S_ISDIR(info.st_mode) && WriteInto(path, screen);
  }
  return WriteBesideAndRename(path, screen);
}

bool WriteScreenshotUnderNewName(const std::function<std::string(int)>& nameOf, int count,
                                 std::string& name) {
  const Screen& screen = CurrentScreen();
  int n = 1;
  while (n <= count && IsThere(nameOf(n))) ++n;
  name = nameOf(std::min(n, count));
  if (n > count) {
    errno = EEXIST;
    return false;
  }
  if (!screen.open || screen.width <= 0 || screen.height <= 0) return false;
  const std::string part = WritePart(name, screen);
  if (part.empty()) return false;
  for (; n <= count; ++n) {  // a name taken meanwhile: the next one
    name = nameOf(n);
    if (GiveNameIfFree(part, name)) return true;
    if (errno != EEXIST) break;
  }
  const int error = errno;
  ::unlink(part.c_str());
  errno = error;
  return false;
}
