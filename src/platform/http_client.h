// One HTTP/1.1 request over a TCP connection of its own, blocking, bounded in time and size: the
// game's only network traffic, for --server.
#pragma once
#include <string>

#include "platform/server_url.h"

struct HttpAnswer {
  int status = 0;
  std::string body;
};

struct HttpLimits {
  int connectMs = 3000;  // to connect
  int answerMs = 5000;   // from the request sent to the whole answer read
  size_t largestAnswer = 256u << 10;
};

// method is GET or POST; a POST's body goes as application/json. False with the reason in words
// when no whole answer came (no connection, a timeout, an answer too large or not HTTP).
bool HttpRequest(const ServerAddress& server, const std::string& method, const std::string& target,
                 const std::string& body, HttpAnswer& answer, std::string& problem,
                 const HttpLimits& limits = {});
