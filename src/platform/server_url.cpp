// Reading --server's address: a scheme, a host and a port, checked before anything starts.
#include "platform/server_url.h"

#include <charconv>

namespace {

constexpr std::string_view Scheme = "http://";
constexpr size_t LongestHost = 253;  // a DNS name's longest

// Spelled out in ASCII ranges, so the host's locale has no say; a colon, an underscore or a byte
// above 127 fails.
bool NameCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '-' || ch == '.';
}

}  // namespace

// The address is written only after every check has passed: on false it keeps what the caller had
// in it.
bool ParseServerUrl(std::string_view url, ServerAddress& address, std::string& problem) {
  // Would fail the next test as well; asked first to give its own message.
  if (url.starts_with("https://")) {
    problem = "the game speaks plain HTTP only: http://HOST:PORT";
    return false;
  }
  if (!url.starts_with(Scheme)) {
    problem = "not an address http://HOST:PORT";
    return false;
  }
  std::string_view rest = url.substr(Scheme.size());
  // One slash only: a second one stays and is refused just below.
  if (rest.ends_with('/')) rest.remove_suffix(1);
  if (rest.find_first_of("/?#@") != std::string_view::npos) {
    problem = "only a host and a port: no user, path, query or fragment";
    return false;
  }
  std::string_view host = rest;
  std::string_view port;
  if (rest.starts_with('[')) {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) {
      problem = "an IPv6 address without its closing ]";
      return false;
    }
    // For "[::1]:8080" close is 4, so host is "::1" and after is ":8080".
    host = rest.substr(1, close - 1);
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) {
      problem = "only a port may follow the host";
      return false;
    }
    if (!after.empty()) port = after.substr(1);
    if (host.empty() || host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos ||
        host.find(':') == std::string_view::npos) {
      problem = "not an IPv6 address in brackets";
      return false;
    }
  } else {
    // An IPv6 address without brackets fails here: "::1" splits into host ":" and port "1", and
    // NameCharacter refuses the colon.
    const size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
      host = rest.substr(0, colon);
      port = rest.substr(colon + 1);
      if (port.empty()) {
        problem = "a : without a port";
        return false;
      }
    }
    bool named = !host.empty() && host.size() <= LongestHost && host.front() != '-' &&
                 host.front() != '.';
    for (char ch : host) named = named && NameCharacter(ch);
    if (!named) {
      problem = "no host name or address";
      return false;
    }
  }
  unsigned number = 80;
  if (!port.empty()) {
    const auto [end, failed] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The end must be reached, so "80x" fails; a number too large for unsigned comes back in
    // failed. The range makes the cast to 16 bits below lossless.
    if (failed != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
      problem = "the port is not a number from 1 to 65535";
      return false;
    }
  }
  address.host = std::string(host);
  address.port = static_cast<uint16_t>(number);
  return true;
}
