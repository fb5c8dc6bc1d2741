// A small blocking HTTP/1.1 client: the host's name looked up, a connect with a deadline, the
// request written whole, the answer read until the server closes or its length is in.
#include "platform/http_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstring>

#include "platform/host_io.h"

namespace {

using Deadline = std::chrono::steady_clock::time_point;

// The steady clock only moves forward, so a change of the host's wall clock neither shortens nor
// stretches a deadline.
Deadline After(int milliseconds) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

// Waits until the socket is ready for events or the deadline passes; a stop signal ends the run.
bool WaitFor(int fd, short events, Deadline deadline) {
  for (;;) {
    // The time left is worked out anew on each round, so signals that break off the poll cannot
    // extend the wait. A remainder under one millisecond truncates to 0 and counts as passed.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
    HaltOnStopSignal();
  }
}

// Owns the descriptor so that every early return of HttpRequest closes it. It may hold -1, from a
// failed Connect, which the destructor leaves alone.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice, the second time perhaps one the host had handed
  // out again.
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string Words(int error) { return std::strerror(error); }

// A connected socket to one of the host's addresses, or -1 with the problem.
int Connect(const ServerAddress& server, int connectMs, std::string& problem) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(server.port);
  const int looked = ::getaddrinfo(server.host.c_str(), port.c_str(), &hints, &found);
  if (looked != 0) {
    problem = "the host " + server.host + " is not found (" + ::gai_strerror(looked) + ")";
    return -1;
  }
  // Stands only if the list turns out empty; otherwise each failed address overwrites it, so the
  // caller hears about the last one tried.
  problem = "no address of " + server.host;
  // Counted from after the lookup and shared by all the addresses: with 3000 ms, a first address
  // that uses up 2000 leaves 1000 for the others.
  const Deadline deadline = After(connectMs);
  int connected = -1;
  for (addrinfo* at = found; at != nullptr && connected < 0; at = at->ai_next) {
    // Non-blocking, so that connect returns at once with EINPROGRESS and the waiting is done in
    // WaitFor, under the deadline.
    const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                            at->ai_protocol);
    if (fd < 0) {
      problem = Words(errno);
      continue;
    }
    int started = ::connect(fd, at->ai_addr, at->ai_addrlen);
    if (started != 0 && errno == EINPROGRESS) {
      // Assumed until the socket says otherwise: if WaitFor gives up, this value stays and is
      // reported as a timeout. Otherwise SO_ERROR replaces it with the connect's real outcome, 0
      // for success, since being writable alone does not mean connected.
      int error = ETIMEDOUT;
      socklen_t size = sizeof error;
      if (WaitFor(fd, POLLOUT, deadline) &&
          ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
        error = errno;
      }
      // Put back into errno so that a connect that failed at once and one that failed later are
      // reported by the same line below.
      errno = error;
      started = error == 0 ? 0 : -1;
    }
    if (started == 0) {
      connected = fd;
    } else {
      problem = Words(errno);
      ::close(fd);
    }
  }
  ::freeaddrinfo(found);
  if (connected >= 0) {
    const int on = 1;  // a request is one small write: no waiting to fill a segment
    ::setsockopt(connected, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  return connected;
}

bool SendAll(int fd, std::string_view bytes, Deadline deadline) {
  while (!bytes.empty()) {
    if (!WaitFor(fd, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a connection closed by the server into an EPIPE error; without it SIGPIPE
    // would by default kill the program.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Changes ASCII letters only, whatever the locale, which is enough for header names and the word
// chunked.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return lower;
}

// The head's field of that (lower-case) name, or empty.
std::string Field(std::string_view head, std::string_view name) {
  // The first line end closes the status line, so the search starts with the first field. The last
  // field has no line end after it, as the caller cuts the head before the blank line: end is then
  // npos, substr takes the rest, and the loop stops.
  size_t at = head.find("\r\n");
  while (at != std::string_view::npos && at + 2 < head.size()) {
    const size_t end = head.find("\r\n", at + 2);
    const std::string_view line = head.substr(at + 2, end - at - 2);
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && Lower(line.substr(0, colon)) == name) {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
      return std::string(value);
    }
    at = end;
  }
  return {};
}

// A chunked body put together; false when it is not whole yet or malformed.
bool Unchunk(std::string_view chunked, std::string& body) {
  // Each call starts over from the first chunk, because WholeAnswer is run on the whole text again
  // after every read. For "5\r\nhello\r\n0\r\n\r\n" the first round appends hello and drops 1 + 2
  // + 5 + 2 = 10 bytes; the next finds size 0 and is done.
  body.clear();
  for (;;) {
    const size_t line = chunked.find("\r\n");
    if (line == std::string_view::npos) return false;
    size_t size = 0;
    const auto [end, failed] = std::from_chars(chunked.data(), chunked.data() + line, size, 16);
    // The hexadecimal size ends at the first other character, so a chunk extension after it is
    // ignored; a line with no digit at all is malformed.
    if (failed != std::errc() || end == chunked.data()) return false;
    if (size == 0) return true;
    if (chunked.size() < line + 2 + size + 2) return false;
    body.append(chunked.substr(line + 2, size));
    chunked.remove_prefix(line + 2 + size + 2);
  }
}

// Whether the bytes read so far hold the whole answer; fills it in when they do.
bool WholeAnswer(const std::string& read, bool closed, HttpAnswer& answer, std::string& problem) {
  const size_t headEnd = read.find("\r\n\r\n");
  if (headEnd == std::string::npos) {
    if (closed) problem = read.empty() ? "the server closed the connection without an answer"
                                       : "the server's answer is not HTTP";
    return false;
  }
  const std::string_view head(read.data(), headEnd);
  int status = 0;
  // In "HTTP/1.1 200" the status takes the characters 9 to 11, hence at least 12 characters.
  if (!head.starts_with("HTTP/1.") || head.size() < 12 ||
      std::from_chars(head.data() + 9, head.data() + 12, status).ec != std::errc()) {
    problem = "the server's answer is not HTTP";
    return false;
  }
  const std::string_view rest = std::string_view(read).substr(headEnd + 4);
  // Set before the body is known to be complete, so the answer counts only when true is returned.
  answer.status = status;
  // Chunked is tested first, so a Content-Length sent along with it is ignored.
  if (Lower(Field(head, "transfer-encoding")) == "chunked") {
    if (Unchunk(rest, answer.body)) return true;
  } else if (const std::string length = Field(head, "content-length"); !length.empty()) {
    size_t size = 0;
    if (std::from_chars(length.data(), length.data() + length.size(), size).ec != std::errc()) {
      problem = "the server's answer has a bad length";
      return false;
    }
    // Bytes beyond the stated length are dropped.
    if (rest.size() >= size) {
      answer.body = std::string(rest.substr(0, size));
      return true;
    }
  } else if (closed) {
    // With neither chunks nor a length, only the close marks the end of the body.
    answer.body = std::string(rest);
    return true;
  }
  if (closed) problem = "the server closed the connection within its answer";
  return false;
}

}  // namespace

bool HttpRequest(const ServerAddress& server, const std::string& method, const std::string& target,
                 const std::string& body, HttpAnswer& answer, std::string& problem,
                 const HttpLimits& limits) {
  const Socket socket(Connect(server, limits.connectMs, problem));
  if (socket.fd() < 0) return false;
  // A colon in the host means an IPv6 address, which needs brackets to set it apart from the port:
  // ::1 with port 8080 gives "Host: [::1]:8080".
  const bool v6 = server.host.find(':') != std::string::npos;
  std::string request = method + " " + target + " HTTP/1.1\r\nHost: " +
                        (v6 ? "[" + server.host + "]" : server.host) + ":" +
                        std::to_string(server.port) +
                        "\r\nUser-Agent: talmero/1.0\r\nAccept: application/json\r\n"
                        "Connection: close\r\n";
  if (method == "POST") {
    request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n";
  }
  request += "\r\n" + body;
  // One deadline covers sending and reading together, so a server that trickles its answer cannot
  // prolong the call.
  const Deadline deadline = After(limits.answerMs);
  if (!SendAll(socket.fd(), request, deadline)) {
    problem = "the request could not be sent (" + Words(errno != 0 ? errno : ETIMEDOUT) + ")";
    return false;
  }
  std::string read;
  char buffer[16384];
  for (;;) {
    if (!WaitFor(socket.fd(), POLLIN, deadline)) {
      problem = "no whole answer within " + std::to_string(limits.answerMs / 1000) + " seconds";
      return false;
    }
    const ssize_t got = ::recv(socket.fd(), buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got < 0) {
      problem = "the answer could not be read (" + Words(errno) + ")";
      return false;
    }
    read.append(buffer, static_cast<size_t>(got));
    // The limit counts the head as well as the body.
    if (read.size() > limits.largestAnswer) {
      problem = "the server's answer is larger than " + std::to_string(limits.largestAnswer) + " bytes";
      return false;
    }
    // A read of 0 bytes is the server's close; it still goes through WholeAnswer, which may accept
    // a body that ends there or else sets the problem for the return below.
    if (WholeAnswer(read, got == 0, answer, problem)) return true;
    if (got == 0) return false;
  }
}
