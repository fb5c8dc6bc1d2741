// Starting and stopping talmero-server as a child process.
#include "server/server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/test_directory.h"

namespace {

// Runs the server program as a child process and learns its port from the line it prints. The
// child writes standard output into a pipe and standard error into the log file; the parent reads
// the pipe until a line ends, the child closes it or time runs out. A port of 0 means that no
// serving line came. Stop signals the child and reaps it through WaitFor, and the destructor does
// the same with SIGKILL for a child still held.
constexpr int StartMilliseconds = 30000;
constexpr char ServingLine[] = "talmero-server: serving http://127.0.0.1:";

// Polls every 5 ms because waitpid has no timeout of its own. A child ended by SIGKILL, signal 9,
// gives 137.
int WaitFor(pid_t pid, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() > until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

std::filesystem::path ServerProgram() { return GameFile("talmero-server"); }

ServerProcess::ServerProcess(const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder,
                             const std::vector<std::string>& environment)
    : log_(folder / ("server-" + std::to_string(std::rand()) + ".log")) {
  std::vector<std::string> words = {ServerProgram().string(), "--address=127.0.0.1", "--port=0"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here until execv.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out[1], STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    close(log);
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    if (chdir(folder.c_str()) == 0) execv(argv[0], argv.data());
    // _exit skips the exit handlers and stream buffers copied from the test process.
    _exit(127);
  }
  // With the parent's copy of the write end open, read would not see the pipe end when the child
  // dies.
  close(out[1]);
  std::string said;
  pollfd wait{out[0], POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartMilliseconds);
  while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
    if (poll(&wait, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    said.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  const std::size_t at = said.find(ServingLine);
  // sizeof counts the closing zero byte, so one less lands on the port's first digit.
  if (at != std::string::npos) port_ = std::atoi(said.c_str() + at + sizeof ServingLine - 1);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) Stop(SIGKILL);
}

int ServerProcess::Stop(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  const int code = WaitFor(pid_, 60000);
  if (code == -1) {
    kill(pid_, SIGKILL);
    WaitFor(pid_, 60000);
  }
  pid_ = -1;
  port_ = 0;
  return code;
}

std::string ServerProcess::Log() const { return ReadFileText(log_); }
