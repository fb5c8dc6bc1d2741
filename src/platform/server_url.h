// The address of a score server as --server takes it: http://HOST:PORT, nothing more.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct ServerAddress {
  std::string host;   // a name, an IPv4 address, or an IPv6 address without its brackets
  uint16_t port = 80;
};

// http://HOST[:PORT][/]: plain HTTP (the game holds no TLS), no user, path, query or fragment.
// False with the problem in words otherwise.
bool ParseServerUrl(std::string_view url, ServerAddress& address, std::string& problem);
