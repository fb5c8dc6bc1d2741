// Requests per address and games per key, limited by token buckets held in this process: a
// client that keeps to the rate is never refused, one that goes past it waits.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  // perMinute tokens come back each minute, up to burst; perMinute 0 limits nothing. At most
  // room names are remembered: past that, the buckets that have filled up again are forgotten,
  // and if that frees nothing, all are.
  RateLimit(double perMinute, double burst, std::size_t room);

  // True when name may go on now, using a token; false with the seconds until it may.
  bool Take(std::string_view name, Clock::time_point now, int64_t& retryAfterSeconds);
  bool Take(std::string_view name, int64_t& retryAfterSeconds) {
    return Take(name, Clock::now(), retryAfterSeconds);
  }

 private:
  struct Bucket {
    double tokens;
    Clock::time_point at;
  };
  double Refilled(const Bucket& bucket, Clock::time_point now) const;
  void MakeRoom(Clock::time_point now);

  double perSecond_;
  double burst_;
  std::size_t room_;
  std::mutex mutex_;
  std::map<std::string, Bucket, std::less<>> buckets_;
};
