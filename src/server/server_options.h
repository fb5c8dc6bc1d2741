// talmero-server's configuration: each option a flag --NAME=VALUE or the environment variable
// TALMERO_SERVER_NAME (upper case, '_' for '-'); a flag wins over the environment.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ServerOptions {
  std::string address = "127.0.0.1";
  int64_t port = 8080;  // 0: any free port, printed when serving
  std::string database = "talmero-scores.sqlite";
  std::string site;      // the page's directory; "" serves no page
  std::string lexicons;  // the directory of the TAL*.LEX files
  int64_t threads = 16;
  int64_t maxConnections = 256;
  int64_t maxBody = 131072;  // bytes of a request's body
  int64_t addressRate = 1200;  // requests a minute per address (0: no limit)
  int64_t keyRate = 10;        // games a minute per key (0: no limit)
  int64_t minTicksPerMove = 2;
  int64_t keepAlive = 3;  // seconds an idle connection is kept
  int64_t timeout = 5;    // seconds to read a request or write an answer
  std::string keySecret;  // "" : the secret kept in the database
  bool trustForwardedFor = false;
  std::optional<int64_t> clock;  // for tests: the time at start, in seconds since 1970 UTC
  bool help = false;
  bool version = false;
};

// What the build gives as the defaults of the page's and the word lists' directories.
struct BuildDefaults {
  std::string site;
  std::string lexicons;
};

// The options from args (without the program's name) over the environment, looked up by
// environment(NAME). nullopt with the reason when an option or a value is bad.
std::optional<ServerOptions> ParseServerOptions(
    const std::vector<std::string_view>& args,
    const std::function<std::optional<std::string>(const std::string&)>& environment,
    const BuildDefaults& defaults, std::string& problem);

std::string ServerUsage(const BuildDefaults& defaults);

// Seconds since 1970-01-01 00:00 UTC of YYYY-MM-DDTHH:MM:SS (a final Z allowed), or nullopt.
std::optional<int64_t> ParseUtcTime(std::string_view text);
