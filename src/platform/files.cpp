// DOS file services on host files: open, create, read, write, close, size, rename, erase, the
// status that IOResult reports, and a simulated full disk. Only regular files are ever opened.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos.h"
#include "platform/game_directory.h"
#include "platform/host_io.h"
#include "platform/machine_state.h"

namespace {

// DOS error codes the services report.
constexpr int16_t dosFileNotFound = 2;
constexpr int16_t dosPathNotFound = 3;
constexpr int16_t dosTooManyOpenFiles = 4;
constexpr int16_t dosAccessDenied = 5;
constexpr int16_t dosInvalidHandle = 6;
constexpr int16_t dosFileExists = 80;
constexpr int16_t dosDiskFull = 101;

FileState& Files() { return CurrentMachine().files; }
const MachineOptions& Places() { return CurrentMachine().options; }

bool ParentDirectoryExists(const std::string& name) {
  size_t slash = name.rfind(PathSeparator);
  if (slash == std::string::npos) return true;
  struct stat info {};
  std::string parent = slash == 0 ? "/" : name.substr(0, slash);
  return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int16_t DosErrorOf(int error, const std::string& name) {
  Files().failureReason = std::strerror(error);
  switch (error) {
    case ENOENT:
      return ParentDirectoryExists(name) ? dosFileNotFound : dosPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return dosPathNotFound;
    case EMFILE:
    case ENFILE:
      return dosTooManyOpenFiles;
    case EBADF:
      return dosInvalidHandle;
    case EEXIST:
      return dosFileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dosDiskFull;
    default:
      return dosAccessDenied;
  }
}

// The DOS read-only attribute: no write bit in the host mode, whoever runs the program.
bool IsReadOnlyFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool IsReadOnlyFile(const std::string& name) {
  struct stat info {};
  bool readOnly = ::stat(name.c_str(), &info) == 0 && IsReadOnlyFile(info);
  if (readOnly) Files().failureReason = "the file is read-only";
  return readOnly;
}

// Something other than a plain file (a directory, pipe, socket or device) has the name.
bool IsOtherThanAFile(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool IsLink(const std::string& name) {
  struct stat info {};
  return ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Opens a file without ever waiting (a pipe or a device would hold an open or a read forever):
// opened non-blocking, kept only when it is a regular file, then made blocking again. Returns
// the descriptor, or -1 with errno set or notAFile true.
int OpenFileOnly(const std::string& name, int flags, bool& notAFile) {
  notAFile = IsOtherThanAFile(name);
  if (notAFile) return -1;
  int fd = OpenHostFile(name, flags | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat info {};
  notAFile = ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
             ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0;
  if (notAFile) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void OpenWith(DosFile& file, const std::string& name, int flags) {
  bool notAFile = false;
  FileState& files = Files();
  files.openHandles.reserve(files.openHandles.size() + 1);  // so that an open file is always noted
  file.handle = OpenFileOnly(name, flags, notAFile);
  if (file.handle >= 0) {
    files.status = 0;
    files.openHandles.push_back(file.handle);
  } else if (notAFile) {
    files.failureReason = "it is not a plain file";
    files.status = dosAccessDenied;
  } else {
    files.status = DosErrorOf(errno, name);
  }
}

// The rest of a file the back end holds only in part; true when bytes were added. When the host
// could not bring them (the page's server), the status is a network error.
bool FileFilled(const DosFile& file) {
  Backend* backend = CurrentMachine().backend.get();
  std::string failure;
  const FillOutcome outcome = backend ? backend->FillFile(file.handle, failure) : FillOutcome::Whole;
  if (outcome == FillOutcome::Failed) SetFileFailure(dosNetworkError, failure);
  return outcome == FillOutcome::Filled;
}

bool CheckHandle(const DosFile& file) {
  if (file.handle >= 0) return true;
  Files().status = dosInvalidHandle;
  return false;
}

}  // namespace

// Each asks whether a stop came first, too: one that came just before the wait would not break it.
int OpenHostFile(const std::string& path, int flags) {
  for (;;) {
    HaltOnStopSignal();
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

namespace {

// Waits until a read of fd would not wait (data, its end, or an error to report). The stop
// signals are held back from the question to the wait, so none can slip in between and leave the
// read waiting on a silent pipe. False: a signal broke the wait off.
bool WaitUntilReadable(int fd) {
  sigset_t stops, before;
  sigemptyset(&stops);
  for (int signal : {SIGHUP, SIGINT, SIGTERM}) sigaddset(&stops, signal);
  pthread_sigmask(SIG_BLOCK, &stops, &before);
  bool readable = false;
  if (!StopAsked()) {
    fd_set wanted;
    FD_ZERO(&wanted);
    if (fd < FD_SETSIZE) FD_SET(fd, &wanted);
    const int ready =
        fd < FD_SETSIZE ? pselect(fd + 1, &wanted, nullptr, nullptr, nullptr, &before) : 0;
    readable = ready >= 0 || errno != EINTR;  // a host without the wait (the page) reads at once
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return readable;
}

}  // namespace

long ReadHostFile(int fd, void* buffer, size_t count) {
  for (;;) {
    HaltOnStopSignal();  // a stop asked for before or while the read waited ends the run here
    if (!WaitUntilReadable(fd)) continue;
    ssize_t got = ::read(fd, buffer, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// Writes never go through a symbolic link: a link opened for reading and writing reads its file,
// and its writes are refused (5), as on a handle opened for reading only.
void FileOpen(DosFile& file, std::string_view name, FileAccess access) {
  FileState& files = Files();
  if (access == FileAccess::ReadOnly) {
    OpenWith(file, HostPathToRead(Places(), name), O_RDONLY);
    return;
  }
  std::string host = HostPathToWrite(Places(), name);
  if (IsReadOnlyFile(host)) {
    file.handle = -1;
    files.status = dosAccessDenied;
    return;
  }
  OpenWith(file, host, O_RDWR | O_NOFOLLOW);
  if (file.handle < 0 && files.status == dosAccessDenied && IsLink(host)) OpenWith(file, host, O_RDONLY);
}

// A link of the name is refused, never followed.
void FileCreate(DosFile& file, std::string_view name) {
  FileState& files = Files();
  std::string host = HostPathToWrite(Places(), name);
  if (IsReadOnlyFile(host)) {
    file.handle = -1;
    files.status = dosAccessDenied;
    return;
  }
  OpenWith(file, host, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW);
}

void FileCreateNew(DosFile& file, std::string_view name) {
  OpenWith(file, HostPathToWrite(Places(), name), O_RDWR | O_CREAT | O_EXCL);
}

uint32_t FileRead(DosFile& file, void* buffer, uint32_t count) {
  if (!CheckHandle(file)) return 0;
  FileState& files = Files();
  auto* bytes = static_cast<char*>(buffer);
  uint32_t done = 0;
  files.status = 0;
  while (done < count) {
    long got = ReadHostFile(file.handle, bytes + done, count - done);
    if (got < 0) {
      files.status = DosErrorOf(errno, {});
      break;
    }
    if (got == 0 && FileFilled(file)) continue;
    if (got == 0) break;  // the end of the file: fewer bytes are no error
    done += static_cast<uint32_t>(got);
  }
  return done;
}

uint32_t FileWrite(DosFile& file, const void* buffer, uint32_t count) {
  if (!CheckHandle(file)) return 0;
  FileState& files = Files();
  uint32_t room = count;
  if (files.diskSpaceLeft >= 0 && files.diskSpaceLeft < count) {
    room = static_cast<uint32_t>(files.diskSpaceLeft);
  }
  const auto* bytes = static_cast<const char*>(buffer);
  uint32_t done = 0;
  files.status = 0;
  while (done < room) {
    ssize_t put = ::write(file.handle, bytes + done, room - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // A handle opened for reading only (a link, above) refuses writes as DOS does: 5.
      if (put < 0 && errno == EBADF) {
        files.failureReason = "the file is open for reading only (no write goes through a link)";
        files.status = dosAccessDenied;
      } else {
        files.status = put < 0 ? DosErrorOf(errno, {}) : dosDiskFull;
      }
      break;
    }
    done += static_cast<uint32_t>(put);
  }
  if (files.diskSpaceLeft >= 0) files.diskSpaceLeft -= done;
  if (files.status == 0 && done < count) {
    files.failureReason = std::strerror(ENOSPC);
    files.status = dosDiskFull;
  }
  return done;
}

void FileFlush(DosFile& file) {
  if (!CheckHandle(file)) return;
  Files().status = ::fsync(file.handle) == 0 || errno == EINVAL ? 0 : DosErrorOf(errno, {});
}

void FileClose(DosFile& file) {
  if (!CheckHandle(file)) return;
  std::erase(Files().openHandles, file.handle);
  int result = ::close(file.handle);
  file.handle = -1;
  Files().status = result == 0 ? 0 : DosErrorOf(errno, {});
}

int32_t FileSize(DosFile& file) {
  if (!CheckHandle(file)) return -1;
  FileState& files = Files();
  files.status = 0;
  if (!FileFilled(file) && files.status != 0) return -1;
  struct stat info {};
  if (::fstat(file.handle, &info) != 0) {
    files.status = DosErrorOf(errno, {});
    return -1;
  }
  files.status = 0;
  return info.st_size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(info.st_size);
}

void FileRename(std::string_view from, std::string_view to) {
  std::string source = HostPathToWrite(Places(), from), target = HostPathToWrite(Places(), to);
  Files().status = ::rename(source.c_str(), target.c_str()) == 0 ? 0 : DosErrorOf(errno, source);
}

// A link is erased itself, whatever it points to.
void FileErase(std::string_view name) {
  FileState& files = Files();
  std::string host = HostPathToWrite(Places(), name);
  struct stat info {};
  if (::lstat(host.c_str(), &info) == 0 && (IsReadOnlyFile(info) || S_ISDIR(info.st_mode))) {
    files.failureReason = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "the file is read-only";
    files.status = dosAccessDenied;
    return;
  }
  files.status = ::unlink(host.c_str()) == 0 ? 0 : DosErrorOf(errno, host);
}

// A question, not an operation: the status of the last operation stays.
bool FileExists(std::string_view name) {
  struct stat info {};
  return ::stat(HostPathToRead(Places(), name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int16_t IOResult() {
  FileState& files = Files();
  int16_t status = files.status;
  files.status = 0;
  return status;
}

void SetFileStatus(int16_t status) { Files().status = status; }

void SetFileError(int error, const std::string& name) { Files().status = DosErrorOf(error, name); }

void SetFileFailure(int16_t status, const std::string& reason) {
  FileState& files = Files();
  files.status = status;
  files.failureReason = reason;
}

void SetDiskSpaceLeft(int64_t bytes) { Files().diskSpaceLeft = bytes < 0 ? -1 : bytes; }

std::string FileFailureReason() { return Files().failureReason; }

void CloseOpenFiles(Machine& machine) {
  for (const int handle : machine.files.openHandles) ::close(handle);
  machine.files.openHandles.clear();
}

std::string FileHostPath(std::string_view name) { return HostPathToWrite(Places(), name); }

bool ReadRegularFile(const std::string& path, size_t limit, std::string& contents) {
  contents.clear();
  bool notAFile = false;
  int fd = OpenFileOnly(path, O_RDONLY, notAFile);
  if (fd < 0) return false;
  // Closed however the read is left: a stop, or memory that runs out.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  char buffer[16384];
  while (contents.size() < limit) {
    long got = ReadHostFile(fd, buffer, std::min(sizeof buffer, limit - contents.size()));
    if (got <= 0) return got == 0;
    contents.append(buffer, static_cast<size_t>(got));
  }
  return true;
}
