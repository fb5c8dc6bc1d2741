// A daily game's record beside the Hall of Fame: under the first name of the day's that no file
// has, taken exclusively, then written the safe way.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/additions.h"
#include "platform/game_directory.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"

namespace {

constexpr int LargestCopy = 999;  // daily records of one day, mode and list

}  // namespace

bool WriteDailyRecord(const std::function<std::string(int copy)>& nameOfCopy,
                      std::string_view text, std::string& written, std::string& reason) {
  for (int copy = 1; copy <= LargestCopy; ++copy) {
    const std::string name = nameOfCopy(copy);
    const std::string path = HostPathToWrite(CurrentMachine().options, name);
    // The name is taken first, so that two games of one day never write one file; the record
    // then replaces the empty file whole.
    written = name;
    const int fd = OpenHostFile(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      reason = std::strerror(errno);
      return false;
    }
    ::close(fd);
    return WriteHostFileSafely(path, text, reason);
  }
  reason = "every name up to " + nameOfCopy(LargestCopy) + " is taken";
  return false;
}
