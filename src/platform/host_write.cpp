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

// A name beside path that nothing else uses: the process and a random part.
std::string TemporaryBeside(const std::string& path, std::random_device& random) {
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(random());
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

bool WriteHostFileSafely(const std::string& path, std::string_view bytes, std::string& reason) {
  std::random_device random;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temporary = TemporaryBeside(path, random);
    // Created here and now, never an existing file nor through a link of that name.
    fd = OpenHostFile(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0 && errno != EEXIST) break;
  }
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
