// One of the game directory's programs run as a child process, its output kept for the test.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
  int exitCode = -1;  // 128 + the signal's number when a signal ended it, as a shell says it
  std::string out;    // standard output
  std::string err;    // standard error
  std::string Said() const { return out + err; }
};

// How the child is started beside its arguments and folder.
struct ChildSetup {
  std::vector<std::string> environment;  // "NAME=value" is set, a bare "NAME" is taken away
  bool asNobody = false;  // runs as the user nobody, for whom permissions hold (tests run as root)
};

// arguments are separated by single spaces (none of the tests' own holds a space); folder is the
// child's current directory, left without any file of the run's own.
ProgramRun RunProgram(const std::filesystem::path& program, std::string_view arguments,
                      const std::filesystem::path& folder, const ChildSetup& setup = {});
