// One of the game directory's programs run as a child process, its output kept for the test.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
  int exitCode = -1;  // 128 + the signal's number when a signal ended it, as a shell says it
  std::string out;    // standard output
  std::string err;    // standard error
  std::string Said() const { return out + err; }
};

// A player the child runs as (the test must be root): user and group numbers need no account.
struct ChildIdentity {
  uid_t uid;
  gid_t gid;                  // the player's own group, which new files get
  std::vector<gid_t> groups;  // the further groups the player is a member of
};

// How the child is started beside its arguments and folder.
struct ChildSetup {
  std::vector<std::string> environment;  // "NAME=value" is set, a bare "NAME" is taken away
  bool asNobody = false;  // runs as the user nobody, for whom permissions hold (tests run as root)
  std::optional<ChildIdentity> as = std::nullopt;  // or as this player
};

// arguments are separated by single spaces (none of the tests' own holds a space); folder is the
// child's current directory, left without any file of the run's own.
ProgramRun RunProgram(const std::filesystem::path& program, std::string_view arguments,
                      const std::filesystem::path& folder, const ChildSetup& setup = {});
