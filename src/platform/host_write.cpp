// Writing a whole host file the safe way: a new file of its own name beside it, committed, then
// renamed over it, so the old file or the new one is there whatever happens, never half of one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/host_io.h"

namespace {

constexpr int NameTries = 100;
constexpr int UniqueLetters = 6;

// Six letters and digits from the host's randomness: 36^6 names, more than 2^31.
std::string UniquePart() {
  static constexpr char Letters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::random_device random;
  uint64_t bits = (uint64_t{random()} << 32) | random();
  std::string part;
  for (int n = 0; n < UniqueLetters; ++n, bits /= sizeof Letters - 1) {
    part += Letters[bits % (sizeof Letters - 1)];
  }
  return part;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

}  // namespace

int CreateUniqueFile(const std::string& prefix, std::string& path) {
  for (int tries = 0; tries < NameTries; ++tries) {
    path = prefix + UniquePart();
    // O_EXCL: nothing of that name is ever opened, a link to anywhere included.
    const int fd = OpenHostFile(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteHostFileSafely(const std::string& path, std::string_view bytes, std::string& reason) {
  std::string temporary;
  const int fd = CreateUniqueFile(path + ".", temporary);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    reason = std::strerror(error != 0 ? error : EIO);
  }
  return ok;
}
