// The server's worker threads and its limit of open connections: each accepted connection waits
// for a worker; one past the limit goes to a few threads of its own that answer "too many open
// connections" (a client may still hold such a connection open until the keep-alive time ends).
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

  // True on a thread that is turning away a connection past the limit.
  static bool TurningAway();

 private:
  // Threads over a queue of connections, with a limit on the connections they hold.
  class Lane {
   public:
    Lane(std::size_t threads, std::size_t room, bool turningAway);
    ~Lane() { Shutdown(); }
    bool Take(std::function<void()>& connection);  // false when the lane is full
    void Shutdown();

   private:
    void Work(bool turningAway);
    std::size_t room_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> waiting_;
    std::size_t serving_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
  };

  Lane serving_;
  Lane turningAway_;
};
