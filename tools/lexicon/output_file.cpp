// An output file of the lexicon builder, replaced only by a whole new file, never written through
// a name that someone else may have put there.
#include "output_file.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "platform/host_io.h"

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

// The standard output is written through the program's own stream, so that nothing else the
// program prints there can come between or over the bytes.
bool WriteStraight(const std::string& path, bool toStandardOutput, std::string_view bytes,
                   std::string& reason) {
  errno = 0;
  if (toStandardOutput) {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) reason = Reason(errno);
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (out) out.flush();
  if (!out) reason = Reason(errno);
  return static_cast<bool>(out);
}

// Where the bytes go, or why they cannot go there.
bool WriteTo(const std::string& path, std::string_view bytes, bool& toStandardOutput,
             std::string& target, std::string& reason) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::fifo:
    case fs::file_type::character:
      toStandardOutput = OpenFileNamed(path) == StandardOutput;
      return WriteStraight(path, toStandardOutput, bytes, reason);
    case fs::file_type::regular:
      if (const int open = OpenFileNamed(path); open >= 0) {
        toStandardOutput = open == StandardOutput;
        return WriteStraight(path, toStandardOutput, bytes, reason);
      }
      target = fs::is_symlink(path, ec) ? fs::canonical(path, ec).string() : path;
      if (ec) {
        reason = ec.message();
        return false;
      }
      return WriteHostFileSafely(target, bytes, reason);
    case fs::file_type::not_found:
      if (fs::is_symlink(fs::symlink_status(path, ec))) {
        reason = "it is a link to a file that does not exist";
        return false;
      }
      return WriteHostFileSafely(path, bytes, reason);
    case fs::file_type::directory:
      reason = "it is a directory";
      return false;
    case fs::file_type::socket:
      reason = "it is a socket";
      return false;
    case fs::file_type::none:
      reason = ec.message();
      return false;
    default:
      reason = "it is neither a file nor a pipe nor a character device";
      return false;
  }
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view bytes, bool& toStandardOutput,
                     std::string& error) {
  toStandardOutput = false;
  std::string target, reason;
  if (WriteTo(path, bytes, toStandardOutput, target, reason)) return true;
  error = "cannot write \"" + path + "\"";
  if (!target.empty() && target != path) error += " (a link to \"" + target + "\")";
  error += ": " + reason;
  return false;
}
