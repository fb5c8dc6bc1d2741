// Token buckets by name, refilled by the time since they were last used.
#include "server/rate_limit.h"

#include <algorithm>
#include <cmath>

// A rate of 120 per minute becomes 2 tokens a second. The burst is raised to at least 1, since
// Take spends a whole token and a lower cap would refuse every call.
RateLimit::RateLimit(double perMinute, double burst, std::size_t room)
    : perSecond_(perMinute / 60.0), burst_(std::max(burst, 1.0)), room_(room) {}

double RateLimit::Refilled(const Bucket& bucket, Clock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - bucket.at).count();
  return std::min(burst_, bucket.tokens + seconds * perSecond_);
}

// Forgetting a full bucket loses nothing, because a name seen anew starts with burst_ tokens too.
// Runs with mutex_ already held by Take.
void RateLimit::MakeRoom(Clock::time_point now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    it = Refilled(it->second, now) >= burst_ ? buckets_.erase(it) : std::next(it);
  }
  if (buckets_.size() >= room_) buckets_.clear();
}

bool RateLimit::Take(std::string_view name, Clock::time_point now, int64_t& retryAfterSeconds) {
  if (perSecond_ <= 0) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = buckets_.find(name);
  if (found == buckets_.end()) {
    if (buckets_.size() >= room_) MakeRoom(now);
    found = buckets_.emplace(std::string(name), Bucket{burst_, now}).first;
  }
  Bucket& bucket = found->second;
  bucket.tokens = Refilled(bucket, now);
  bucket.at = now;
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return true;
  }
  // With 0.25 tokens left and 0.5 a second, 0.75 / 0.5 = 1.5 rounds up to 2 seconds.
  retryAfterSeconds = static_cast<int64_t>(std::ceil((1.0 - bucket.tokens) / perSecond_));
  return false;
}
