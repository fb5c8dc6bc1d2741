// The server's worker threads and its limit of open connections: each accepted connection waits
// here for a worker; one past the limit is answered at once, by the thread that accepted it,
// with "too many open connections" and closed.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

class ConnectionQueue : public httplib::TaskQueue {
 public:
  ConnectionQueue(std::size_t threads, std::size_t maxConnections);
  ~ConnectionQueue() override;

  void enqueue(std::function<void()> connection) override;
  // Serves the connections that are being served and those waiting, then ends the workers.
  void shutdown() override;

  // True on the thread that is turning away a connection past the limit.
  static bool TurningAway();

 private:
  void Work();

  std::size_t maxConnections_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> waiting_;
  std::size_t serving_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};
