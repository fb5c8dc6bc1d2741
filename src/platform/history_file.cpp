// Appending to the history and reading it: one write of a whole line with O_APPEND, which the
// host does at once for every writer of the file, then fsync; and --stats over what was read.
#include "platform/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/additions.h"
#include "platform/game_directory.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"
#include "platform/utc_clock.h"
#include "rules/calendar.h"
#include "rules/history.h"
#include "rules/history_summary.h"

namespace {

constexpr size_t LargestHistory = 256u << 20;

// The directory's entry of a file just made is committed too.
void CommitDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = OpenHostFile(directory, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool Failed(int fd, int error, std::string& reason) {
  if (fd >= 0) ::close(fd);
  reason = std::strerror(error != 0 ? error : EIO);
  return false;
}

// The history's text: empty when there is none yet; false with the reason when it cannot be read.
bool ReadHistoryText(const std::string& path, std::string& text, std::string& reason) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    text.clear();
    return true;
  }
  if (ReadRegularFile(path, LargestHistory + 1, text) && text.size() <= LargestHistory) return true;
  reason = text.size() > LargestHistory ? "it is larger than 256 MiB"
                                         : "it cannot be read as a plain file";
  return false;
}

bool PrintAll(const std::string& text) {
  errno = 0;
  const bool written = std::fputs(text.c_str(), stdout) >= 0;
  return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

}  // namespace

bool AppendLineToFile(const std::string& path, std::string_view line, std::string& reason) {
  // Never waits on a pipe or device, never writes through a link of the name.
  const int fd = OpenHostFile(path, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return Failed(fd, errno, reason);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    reason = "it is not a plain file";
    return false;
  }
  // Nothing is allocated while the file is open: a run that runs out of memory leaves it closed.
  char last = '\n';
  const bool torn =
      info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
  char lineEnd = '\n';  // before the new line, when the last one was torn: it stays a line of its own
  iovec parts[2] = {{&lineEnd, torn ? 1u : 0u},
                    {const_cast<char*>(line.data()), line.size()}};
  const size_t whole = parts[0].iov_len + parts[1].iov_len;
  ssize_t wrote = -1;
  do {
    wrote = ::writev(fd, parts, 2);  // one write of the whole line
  } while (wrote < 0 && errno == EINTR);
  if (wrote < 0) return Failed(fd, errno, reason);
  // A short write is a full disk: its part is a torn line, left out on reading.
  if (static_cast<size_t>(wrote) != whole) return Failed(fd, ENOSPC, reason);
  if (::fsync(fd) != 0) return Failed(fd, errno, reason);
  if (::close(fd) != 0) return Failed(-1, errno, reason);
  if (info.st_size == 0) CommitDirectoryOf(path);
  return true;
}

bool AppendToHistory(std::string_view line, std::string_view accessOf, std::string& reason) {
  const std::string path = HistoryPath();
  const std::string like = HostPathToWrite(CurrentMachine().options, accessOf);
  // Made here and now, the history takes the permission bits and the group of the file beside it,
  // as the lock file does: in a directory that players share, whoever may save there may add to
  // the history too. Where the host refuses the group, the file keeps the player's own; and the
  // player who made it may always write it, even beside a read-only Hall of Fame.
  const int made = OpenHostFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK);
  if (made >= 0) {
    struct stat model {};
    if (::stat(like.c_str(), &model) == 0 && S_ISREG(model.st_mode)) {
      if (::fchown(made, static_cast<uid_t>(-1), model.st_gid) != 0) {
        // not of the player's groups: the player's own group stays
      }
      ::fchmod(made, (model.st_mode & 0777) | S_IRUSR | S_IWUSR);  // its maker writes it always
    }
    ::close(made);
  }
  return AppendLineToFile(path, line, reason);
}

std::string HistoryPath() { return HostPathToWrite(CurrentMachine().options, HistoryFileName); }

int PrintHistoryStats(const MachineOptions& options) {
  const std::string path = HostPathToWrite(options, HistoryFileName);
  std::string text, reason;
  if (!ReadHistoryText(path, text, reason)) {
    std::fprintf(stderr, "talmero: --stats: cannot read the history %s: %s\n", path.c_str(),
                 reason.c_str());
    return 1;
  }
  const History history = ReadHistory(text);
  const int64_t today = DayOfSecond(UtcAtStart(options.clock));
  if (PrintAll("History file: " + path + "\n" +
               FormatHistorySummaries(SummarizeHistory(history.entries, today), history.skipped))) {
    return 0;
  }
  std::fprintf(stderr, "talmero: --stats: cannot write the standard output: %s\n",
               std::strerror(errno != 0 ? errno : EIO));
  return 1;
}
