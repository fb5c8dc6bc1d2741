// The HTTP side of the score server: the API's routes, the page's files, the limits, one log
// line per request, and a stop that lets the answers in flight finish.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "server/rate_limit.h"
#include "server/score_store.h"
#include "server/server_options.h"
#include "server/site_files.h"
#include "server/word_lists.h"

// The server's idea of now: the host's UTC clock, or for tests a given start that runs on.
class ServerClock {
 public:
  explicit ServerClock(std::optional<int64_t> startSecond);
  int64_t NowUs() const;
  int64_t NowSeconds() const { return NowUs() / 1000000; }

 private:
  std::optional<int64_t> startUs_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

// The HTTP library's server with a longer queue of connections not yet accepted: the library
// listens with room for 5, and a sixth connection at once waits a second for its retry.
class ListeningServer : public httplib::Server {
 public:
  void WidenBacklog(int connections);
};

class ScoreServer {
 public:
  ScoreServer(const ServerOptions& options, const WordLists& lists, ScoreStore& store);

  // Binds the address and port; the port bound (the one asked for, or a free one for 0), or
  // nullopt when it cannot be bound.
  std::optional<int> Bind();
  // Serves until Stop; then the requests in flight are answered before it returns.
  void Serve();
  void Stop() { http_.stop(); }

 private:
  void Routes();
  void Daily(const httplib::Request& request, httplib::Response& response);
  void Games(const httplib::Request& request, httplib::Response& response);
  void RankingOf(const httplib::Request& request, httplib::Response& response);
  void Health(const httplib::Request& request, httplib::Response& response);
  void File(const httplib::Request& request, httplib::Response& response);
  httplib::Server::HandlerResponse BeforeRouting(const httplib::Request& request,
                                                 httplib::Response& response);
  void Log(const httplib::Request& request, const httplib::Response& response);
  std::string AddressOf(const httplib::Request& request) const;

  const ServerOptions& options_;
  const WordLists& lists_;
  ScoreStore& store_;
  std::string keySecret_;
  ServerClock clock_;
  SiteFiles site_;
  DayBoards boards_;
  RateLimit addressLimit_;
  RateLimit keyLimit_;
  std::mutex logMutex_;
  ListeningServer http_;
};
