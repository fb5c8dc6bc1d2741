// Worker threads over a queue of connections, bounded by the limit of open ones.
#include "server/connection_queue.h"

namespace {

thread_local bool turningAway = false;  // which thread answers a refused connection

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
    : maxConnections_(maxConnections) {
  for (std::size_t k = 0; k < threads; ++k) workers_.emplace_back([this] { Work(); });
}

ConnectionQueue::~ConnectionQueue() { shutdown(); }

bool ConnectionQueue::TurningAway() { return turningAway; }

void ConnectionQueue::enqueue(std::function<void()> connection) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (serving_ + waiting_.size() < maxConnections_) {
      waiting_.push_back(std::move(connection));
      ready_.notify_one();
      return;
    }
  }
  turningAway = true;
  Serve(connection);
  turningAway = false;
}

void ConnectionQueue::shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void ConnectionQueue::Work() {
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
