// An output file of the lexicon builder, replaced only by a whole new file, never written through
// a name that someone else may have put there.
#include "output_file.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/dos.h"

namespace fs = std::filesystem;

namespace {

// The number of the program's open file that /dev/stdout, /dev/fd/N or /proc/self/fd/N names,
// or -1: a file that the shell opened for the program is written as it stands, never replaced.
int OpenFileNamed(fs::path path) {
  std::error_code ec;
  const fs::path own = fs::canonical("/proc/self/fd", ec);
  for (int hop = 0; !own.empty() && hop < 40 && fs::is_symlink(path, ec); ++hop) {
    const fs::path folder = fs::canonical(path.has_parent_path() ? path.parent_path() : ".", ec);
    if (!ec && folder == own) {
      const std::string name = path.filename().string();
      int number = -1;
      const auto [end, problem] = std::from_chars(name.data(), name.data() + name.size(), number);
      return problem == std::errc() && end == name.data() + name.size() ? number : -1;
    }
    const fs::path next = fs::read_symlink(path, ec);
    if (ec) return -1;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return -1;
}

constexpr int StandardOutput = 1;

std::string Reason(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

OutputFile::~OutputFile() {
  if (temporary_.empty()) return;
  try {
    FileErase(temporary_);
    IOResult();
  } catch (...) {  // out of memory for the name: the temporary file stays
  }
}

bool OutputFile::Write(const std::string& path, std::string_view bytes, std::string& error) {
  path_ = path;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::fifo:
    case fs::file_type::character:
      return WriteStraight(OpenFileNamed(path) == StandardOutput, bytes, error);
    case fs::file_type::regular:
      if (const int open = OpenFileNamed(path); open >= 0)
        return WriteStraight(open == StandardOutput, bytes, error);
      target_ = fs::is_symlink(path, ec) ? fs::canonical(path, ec).string() : path;
      if (ec) return Fail(ec.message(), error);
      return WriteTemporary(bytes, error);
    case fs::file_type::not_found:
      if (fs::is_symlink(fs::symlink_status(path, ec)))
        return Fail("it is a link to a file that does not exist", error);
      target_ = path;
      return WriteTemporary(bytes, error);
    case fs::file_type::directory:
      return Fail("it is a directory", error);
    case fs::file_type::socket:
      return Fail("it is a socket", error);
    case fs::file_type::none:
      return Fail(ec.message(), error);
    default:
      return Fail("it is neither a file nor a pipe nor a character device", error);
  }
}

// The standard output is written through the program's own stream, so that nothing else the
// program prints there can come between or over the bytes.
bool OutputFile::WriteStraight(bool toStandardOutput, std::string_view bytes,
                               std::string& error) {
  toStandardOutput_ = toStandardOutput;
  errno = 0;
  if (toStandardOutput_) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    return std::cout ? true : Fail(Reason(errno), error);
  }
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.flush();
  return out ? true : Fail(Reason(errno), error);
}

bool OutputFile::WriteTemporary(std::string_view bytes, std::string& error) {
  const fs::path target(target_);
  for (int n = 1; n <= TemporaryNames; ++n) {
    const std::string name =
        (target.parent_path() / ("." + target.filename().string() + "." + std::to_string(n) +
                                 ".part"))
            .string();
    DosFile file;
    FileCreateNew(file, name);
    if (IOResult() != 0) {
      std::error_code ec;
      if (fs::exists(fs::symlink_status(name, ec))) continue;  // another run's, or planted
      return Fail(FileFailureReason(), error);
    }
    temporary_ = name;
    bool written = true;
    for (std::size_t done = 0; written && done < bytes.size();) {
      const auto part = static_cast<uint32_t>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
      done += FileWrite(file, bytes.data() + done, part);
      written = IOResult() == 0;
    }
    if (written) {
      FileFlush(file);
      written = IOResult() == 0;
    }
    std::string reason = written ? std::string() : FileFailureReason();
    FileClose(file);
    if (IOResult() != 0 && reason.empty()) reason = FileFailureReason();
    return reason.empty() ? true : Fail(reason, error);
  }
  return Fail("the " + std::to_string(TemporaryNames) +
                  " names for a temporary file beside it are taken (." +
                  target.filename().string() + ".N.part)",
              error);
}

bool OutputFile::Replace(std::string& error) {
  if (temporary_.empty()) return true;  // written straight
  FileRename(temporary_, target_);
  if (IOResult() != 0) return Fail(FileFailureReason(), error);
  temporary_.clear();
  return true;
}

bool OutputFile::Fail(const std::string& reason, std::string& error) const {
  error = "cannot write \"" + path_ + "\"";
  if (!target_.empty() && target_ != path_) error += " (a link to \"" + target_ + "\")";
  error += ": " + reason;
  return false;
}
