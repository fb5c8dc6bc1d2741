// The game's HTTP client against a server of the test's own on 127.0.0.1 that answers as told:
// whole answers by length, by chunks and by the close; and what it refuses to wait for or keep.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/http_client.h"

namespace {

// Takes one connection, reads the request's head, writes the answer (or nothing) and holds the
// connection for holdMs before it closes it.
class OneAnswer {
 public:
  OneAnswer(std::string answer, int holdMs) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(::listen(listener_, 1), 0);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, answer, holdMs] {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      std::string head;
      char ch;
      while (!head.ends_with("\r\n\r\n") && ::read(fd, &ch, 1) == 1) head += ch;
      request_ = head;
      // The body too, so that the close resets nothing that the client is still to read.
      const size_t length = head.find("Content-Length: ");
      for (int left = length == std::string::npos ? 0 : std::stoi(head.substr(length + 16));
           left > 0 && ::read(fd, &ch, 1) == 1; --left) {
      }
      for (size_t at = 0; at < answer.size();) {
        const ssize_t wrote = ::write(fd, answer.data() + at, answer.size() - at);
        if (wrote <= 0) break;
        at += static_cast<size_t>(wrote);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
      ::close(fd);
    });
  }
  ~OneAnswer() {
    thread_.join();
    ::close(listener_);
  }
  uint16_t Port() const { return port_; }
  const std::string& Request() const { return request_; }

 private:
  int listener_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::string request_;
};

// The client's time for an answer, and a hold longer than it: an answer whose end the client
// knows is taken before the close, one it does not know of runs out of time.
constexpr int AnswerMs = 400;
constexpr int Held = 700;

struct Case {
  std::string what;
  std::string answer;
  int holdMs;
  int status;          // 0: no answer
  std::string body;    // or the problem's words
};

TEST(HttpClient, TakesWholeAnswersAndRefusesTheRest) {
  const std::string big(300000, 'x');
  const std::vector<Case> cases = {
      {"by length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", Held, 200, "hello"},
      {"by length, a field's name in any case", "HTTP/1.1 409 Conflict\r\ncontent-LENGTH:  2 \r\n\r\n{}", Held, 409, "{}"},
      {"by chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", Held, 200, "abcde"},
      {"by the close", "HTTP/1.0 404 Not Found\r\n\r\nnot here", 0, 404, "not here"},
      {"too large", "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\n\r\n" + big, 0, 0, "larger than 262144 bytes"},
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", 0, 0, "not HTTP"},
      {"closed without an answer", "", 0, 0, "closed the connection without an answer"},
      {"closed within its body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", 0, 0, "within its answer"},
      {"no answer in time", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", Held, 0, "no whole answer within"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OneAnswer server(c.answer, c.holdMs);
    HttpAnswer answer;
    std::string problem;
    HttpLimits limits;
    limits.answerMs = AnswerMs;
    const bool answered = HttpRequest({"127.0.0.1", server.Port()}, "POST", "/api/x", "{\"a\":1}",
                                      answer, problem, limits);
    EXPECT_EQ(answered, c.status != 0) << problem;
    if (c.status != 0) {
      EXPECT_EQ(answer.status, c.status);
      EXPECT_EQ(answer.body, c.body);
    } else {
      EXPECT_NE(problem.find(c.body), std::string::npos) << problem;
    }
  }
}

TEST(HttpClient, SendsOneRequestAndClosesIt) {
  const OneAnswer server("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 0);
  HttpAnswer answer;
  std::string problem;
  ASSERT_TRUE(HttpRequest({"127.0.0.1", server.Port()}, "POST", "/api/daily/x/games", "{}", answer,
                          problem))
      << problem;
  // The head only: the server read up to its blank line.
  EXPECT_EQ(server.Request(), "POST /api/daily/x/games HTTP/1.1\r\nHost: 127.0.0.1:" +
                                  std::to_string(server.Port()) +
                                  "\r\nUser-Agent: talmero/1.0\r\nAccept: application/json\r\n"
                                  "Connection: close\r\nContent-Type: application/json\r\n"
                                  "Content-Length: 2\r\n\r\n");
}

}  // namespace
