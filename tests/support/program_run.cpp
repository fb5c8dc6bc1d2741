// Child processes of the tests: arguments split, output read from two pipes, the exit status.
#include "support/program_run.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Cuts at each space and drops empty pieces, so "a  b" gives "a" and "b", and an empty string
// gives no words. There is no quoting.
std::vector<std::string> SplitArguments(std::string_view arguments) {
  std::vector<std::string> words;
  while (!arguments.empty()) {
    const std::size_t space = arguments.find(' ');
    if (space != 0) words.emplace_back(arguments.substr(0, space));
    if (space == std::string_view::npos) break;
    arguments.remove_prefix(space + 1);
  }
  return words;
}

// Reads both pipes to their ends at once, so that a child filling one never waits on the other.
void ReadBoth(int outFd, int errFd, ProgramRun& run) {
  pollfd pipes[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* into[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    if (poll(pipes, 2, -1) < 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "poll failed";
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A closed pipe has fd -1, which poll skips. Any event leads to a read, not just POLLIN,
      // since a hang-up may come alone and the read then returns 0.
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(pipes[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(pipes[i].fd);
        pipes[i].fd = -1;
        --open;
      }
    }
  }
  // Still open here only when poll failed and the loop was left early.
  for (const pollfd& pipe : pipes) {
    if (pipe.fd >= 0) close(pipe.fd);
  }
}

// In the child, before its program starts.
bool PrepareChild(const ChildSetup& setup) {
  for (const std::string& variable : setup.environment) {
    const std::size_t equals = variable.find('=');
    if (equals == std::string::npos) {
      unsetenv(variable.c_str());
    } else {
      setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
    }
  }
  // The groups and the gid change while the child is still root; after setuid it would no longer
  // be allowed to change them. This identity wins over asNobody.
  if (setup.as) {
    const ChildIdentity& player = *setup.as;
    return setgroups(player.groups.size(), player.groups.data()) == 0 && setgid(player.gid) == 0 &&
           setuid(player.uid) == 0;
  }
  if (!setup.asNobody) return true;
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
         setuid(nobody->pw_uid) == 0;
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program, std::string_view arguments,
                      const std::filesystem::path& folder, const ChildSetup& setup) {
  std::vector<std::string> words = SplitArguments(arguments);
  words.insert(words.begin(), program.string());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ProgramRun run;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) {
    ADD_FAILURE() << "no pipe for " << program;
    return run;
  }
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
    // The identity changes before chdir, so the folder must be open to that user. execv returns
    // only when it fails.
    if (PrepareChild(setup) && chdir(folder.c_str()) == 0) execv(argv[0], argv.data());
    // _exit also leaves the stdio buffers and exit handlers copied from the test process alone.
    _exit(127);  // as a shell ends when it can't start the program
  }
  // While the parent held these write ends, the reads would never meet the end of the output and
  // ReadBoth would not return.
  close(out[1]);
  close(err[1]);
  if (child < 0) {
    close(out[0]);
    close(err[0]);
    ADD_FAILURE() << "cannot start " << program;
    return run;
  }
  // Read before waiting: a child blocked on a full pipe would never exit.
  ReadBoth(out[0], err[0], run);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  // Signal 11, for example, gives 139.
  if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
  return run;
}
