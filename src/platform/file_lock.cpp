// File sharing between games of one game directory: temporary files of unique names, a file given
// another's access, and the advisory lock that games hold around a change of a shared file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/game_directory.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"

namespace {

constexpr int16_t dosAccessDenied = 5;
constexpr int LockFileTries = 100;
constexpr long LockRetryNs = 10'000'000;  // between two tries for a lock another game holds

FileState& Files() { return CurrentMachine().files; }

std::string HostPath(std::string_view name) {
  return HostPathToWrite(CurrentMachine().options, name);
}

Backend* HostBackend() { return CurrentMachine().backend.get(); }

// Recorded on the machine, so that a run that ends in the middle of a save gives the lock back.
void RecordHeld(bool held, int handle) {
  Files().lockHeld = held;
  Files().lockHandle = handle;
}

// The file is a plain file: a lock file that is a pipe, a device or a directory is none.
bool IsPlainFile(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Opens the lock file, making it when missing, never through a link and never waiting on a pipe.
// Reading is enough to lock it, so a lock file of another player's is locked as well.
int OpenLockFile(const std::string& host, std::string_view guarded) {
  int fd = -1;
  for (int tries = 0; tries < LockFileTries && fd < 0; ++tries) {
    fd = OpenHostFile(host, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0 || errno != ENOENT) break;
    fd = OpenHostFile(host, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
      DosFile made{fd};
      FileCopyAccess(made, guarded);  // whoever may change the guarded file may lock it too
      IOResult();
    } else if (errno != EEXIST) {  // EEXIST: another game made it just now
      break;
    }
  }
  if (fd < 0) {
    SetFileError(errno, host);
    return -1;
  }
  if (!IsPlainFile(fd)) {
    ::close(fd);
    SetFileFailure(dosAccessDenied, "it is not a plain file");
    return -1;
  }
  return fd;
}

// Tries for the lock until waitMs have passed; a stop asked for meanwhile ends the run.
bool WaitForLock(int fd, uint32_t waitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    HaltOnStopSignal();
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      errno = EWOULDBLOCK;
      return false;
    }
    const timespec pause{0, LockRetryNs};
    ::nanosleep(&pause, nullptr);
  }
}

std::string Seconds(uint32_t waitMs) {
  const uint32_t seconds = (waitMs + 999) / 1000;
  return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

}  // namespace

void FileCreateTemp(DosFile& file, std::string_view prefix, std::string& name) {
  const std::string hostPrefix = HostPath(prefix);
  std::string host;
  std::vector<int>& open = Files().openHandles;
  open.reserve(open.size() + 1);  // so that an open file is always noted
  file.handle = CreateUniqueFile(hostPrefix, host);
  if (file.handle < 0) return SetFileError(errno, errno == EEXIST ? std::string() : host);
  open.push_back(file.handle);
  name = std::string(prefix) + host.substr(hostPrefix.size());
  SetFileStatus(0);
}

void FileCopyAccess(DosFile& file, std::string_view like) {
  if (file.handle < 0) return SetFileError(EBADF, {});
  struct stat model {};
  if (::stat(HostPath(like).c_str(), &model) != 0 || !S_ISREG(model.st_mode)) {
    return SetFileStatus(0);
  }
  struct stat own {};
  if (::fstat(file.handle, &own) != 0) return SetFileError(errno, {});
  // Only root hands a file to another owner; anyone may give it a group of their own.
  const bool handOver = own.st_uid != model.st_uid && ::geteuid() == 0;
  if ((handOver || own.st_gid != model.st_gid) &&
      ::fchown(file.handle, handOver ? model.st_uid : -1, model.st_gid) != 0) {
    if (errno != EPERM) return SetFileError(errno, {});
    return SetFileFailure(dosAccessDenied, "the player is no member of the file's group");
  }
  if (::fchmod(file.handle, model.st_mode & 0777) != 0) return SetFileError(errno, {});
  SetFileStatus(0);
}

void LockFile(DosLock& lock, std::string_view name, std::string_view guarded, uint32_t waitMs) {
  UnlockFile(lock);
  if (Backend* backend = HostBackend(); backend != nullptr && backend->KeepsFileLocks()) {
    std::string failure;
    const int16_t status =
        backend->HoldFileLock(std::string(name), std::string(guarded), waitMs, failure);
    lock.held = status == 0;
    lock.byHost = true;
    RecordHeld(true, -1);
    return status == 0 ? SetFileStatus(0) : SetFileFailure(status, failure);
  }
  const std::string host = HostPath(name);
  const int fd = OpenLockFile(host, guarded);
  if (fd < 0) return;
  RecordHeld(true, fd);  // a stop that ends the run while it waits closes it too
  if (!WaitForLock(fd, waitMs)) {
    const int error = errno;
    RecordHeld(false, -1);
    ::close(fd);
    if (error == EWOULDBLOCK) {
      return SetFileFailure(dosLockViolation, "another game held it for " + Seconds(waitMs));
    }
    return SetFileError(error, host);
  }
  lock.handle = fd;
  lock.held = true;
  SetFileStatus(0);
}

void UnlockFile(DosLock& lock) {
  if (!lock.held && !lock.byHost) return SetFileStatus(0);
  lock.held = false;
  RecordHeld(false, -1);
  if (lock.byHost) {
    lock.byHost = false;
    Backend* backend = HostBackend();
    std::string failure;
    const int16_t status = backend ? backend->ReleaseFileLock(true, failure) : 0;
    return status == 0 ? SetFileStatus(0) : SetFileFailure(status, failure);
  }
  const int result = ::close(lock.handle);  // closing gives the lock back
  lock.handle = -1;
  result == 0 ? SetFileStatus(0) : SetFileError(errno, {});
}

void ReleaseFileLocks(Machine& machine) {
  FileState& files = machine.files;
  if (!files.lockHeld) return;
  const int handle = files.lockHandle;
  files.lockHeld = false;
  files.lockHandle = -1;
  if (handle >= 0) {
    ::close(handle);
  } else if (machine.backend) {
    std::string failure;
    machine.backend->ReleaseFileLock(false, failure);  // a save cut off: what it wrote is not kept
  }
}
