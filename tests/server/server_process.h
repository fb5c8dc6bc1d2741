// talmero-server run by a test: started on 127.0.0.1 and a free port, its log kept in a file,
// stopped by a signal, and its exit code read.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class ServerProcess {
 public:
  // Starts the server with arguments (besides --address and --port), in folder, with extra
  // "NAME=value" environment; waits until it serves or ends.
  ServerProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                const std::vector<std::string>& environment = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Serving() const { return port_ > 0; }
  int Port() const { return port_; }
  // Sends signal and waits for the end: the exit code, 128 + the signal's number when one
  // ended it, -1 when it did not end within a minute.
  int Stop(int signal);
  // What it wrote on standard error so far: the start-up lines and one line per request.
  std::string Log() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::filesystem::path log_;
};

std::filesystem::path ServerProgram();
