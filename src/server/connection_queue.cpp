// Worker threads over queues of connections, bounded by the limit of open ones.
#include "server/connection_queue.h"

namespace {

constexpr std::size_t TurnAwayThreads = 2;
constexpr std::size_t TurnAwayRoom = 64;

// Stays at namespace scope: the HTTP library hands a request's handler nothing that tells which
// queue its connection came through, so the threads that answer refused ones say it themselves.
thread_local bool turningAway = false;

// A connection that fails past its request's own handler (out of memory while reading a request)
// is dropped; the server goes on.
void Serve(const std::function<void()>& connection) {
  try {
    connection();
  } catch (...) {
  }
}

}  // namespace

ConnectionQueue::ConnectionQueue(std::size_t threads, std::size_t maxConnections)
    : serving_(threads, maxConnections, false), turningAway_(TurnAwayThreads, TurnAwayRoom, true) {}
// (Should the second lane fail, the first one's destructor ends its threads.)

ConnectionQueue::~ConnectionQueue() { shutdown(); }

bool ConnectionQueue::TurningAway() { return turningAway; }

void ConnectionQueue::enqueue(std::function<void()> connection) {
  if (serving_.Take(connection) || turningAway_.Take(connection)) return;
  // Even the refusals are full: the thread that accepts waits on this one, and the system's
  // queue of connections not yet accepted holds the rest.
  turningAway = true;
  Serve(connection);
  turningAway = false;
}

void ConnectionQueue::shutdown() {
  serving_.Shutdown();
  turningAway_.Shutdown();
}

ConnectionQueue::Lane::Lane(std::size_t threads, std::size_t room, bool refusing) : room_(room) {
  try {
    for (std::size_t k = 0; k < threads; ++k) {
      workers_.emplace_back([this, refusing] { Work(refusing); });
    }
  } catch (...) {  // no thread to be had: the ones made end before the failure goes on
    Shutdown();
    throw;
  }
}

bool ConnectionQueue::Lane::Take(std::function<void()>& connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (serving_ + waiting_.size() >= room_) return false;
  waiting_.push_back(std::move(connection));
  ready_.notify_one();
  return true;
}

void ConnectionQueue::Lane::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void ConnectionQueue::Lane::Work(bool refusing) {
  turningAway = refusing;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, and nothing is left to serve
    std::function<void()> connection = std::move(waiting_.front());
    waiting_.pop_front();
    ++serving_;
    lock.unlock();
    Serve(connection);
    connection = nullptr;
    lock.lock();
    --serving_;
  }
}
