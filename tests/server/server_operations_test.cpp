// talmero-server as an operator runs it: the page's files, the limits on requests, games and
// connections, the command line's and the start's failures with their exit codes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/server_fixture.h"
#include "server/server_process.h"
#include "support/program_run.h"

namespace {

// Runs talmero-server as a process of its own and judges it from outside, by its answers, messages
// and exit codes. Tests that need a serving server get one from Start, which adds the options
// under test to the usual ServerArguments; tests of failures and of printed text run the program
// to its end with RunProgram. Each test has its own directory_ for database and page files, and a
// server held in a test's local variable is gone before that directory is.
class ServerOperations : public ::testing::Test {
 protected:
  std::unique_ptr<ServerProcess> Start(const std::vector<std::string>& more) {
    auto server = std::make_unique<ServerProcess>(
        ServerArguments(directory_, "--database=" + directory_.In("scores.sqlite"), more),
        directory_.Path());
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void; the
    // server's log then shows why it is not serving.
    EXPECT_TRUE(server->Serving()) << server->Log();
    return server;
  }
  TestDirectory directory_{"server", TestDirectory::Current::Kept};
};

TEST_F(ServerOperations, ServesThePageFromItsDirectoryAndNothingOutsideIt) {
  directory_.Write("site/index.html", "<p>page</p>");
  const std::string script(5000, 'x');
  directory_.Write("site/game.js", script);
  // The content differs from game.js and is not real gzip, so the body alone shows which file was
  // sent and that the server did not pack it itself.
  directory_.Write("site/game.js.gz", "not really gzip, sent as it is");
  directory_.Write("site/.hidden", "no");
  // The link lies inside the site but leads out of it, and must be answered like a missing file.
  std::filesystem::create_symlink("/etc/hostname", directory_ / "site/host.txt");
  auto server = Start({"--site=" + directory_.In("site")});
  httplib::Client client("127.0.0.1", server->Port());
  // Otherwise the client would try to unpack the body marked as gzip, which is not gzip at all.
  client.set_decompress(false);
  const auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_EQ(page->body, "<p>page</p>");
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  const auto packed = client.Get("/game.js", {{"Accept-Encoding", "gzip, deflate, br"}});
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->body, "not really gzip, sent as it is");
  EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
  EXPECT_EQ(packed->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
  // The same path without a request for gzip must give the plain file, though the packed one lies
  // beside it.
  const auto plain = client.Get("/game.js");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->body, script);
  EXPECT_FALSE(plain->has_header("Content-Encoding"));
  for (const char* path : {"/host.txt", "/.hidden", "/missing.html"}) {
    const auto refused = client.Get(path);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404) << path;
  }
  // The dots are percent-encoded, so the climb shows only after decoding. It is refused as a bad
  // request, 400, not as a missing file.
  const auto climbing = client.Get("/%2e%2e/%2e%2e/etc/hostname");
  ASSERT_TRUE(climbing);
  EXPECT_EQ(climbing->status, 400);
}

TEST_F(ServerOperations, LimitsRequestsPerAddress) {
  auto server = Start({"--address-rate=5"});
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Get(server->Port(), "/api/health").status, 200);
  const Answer refused = Get(server->Port(), "/api/health");
  EXPECT_EQ(refused.status, 429);
  // The rate counts per minute, so one place comes free every 60 / 5 = 12 seconds; the message and
  // the Retry-After header must agree on it.
  EXPECT_EQ(refused.json["reason"], "too many requests from this address; try again in 12 s");
  EXPECT_EQ(refused.headers.find("Retry-After")->second, "12");
}

TEST_F(ServerOperations, LimitsGamesPerKey) {
  auto server = Start({"--key-rate=2"});
  const std::string path = std::string(BoardPath) + "/games";
  // "x" is no game record, so these posts are answered 400, yet they use up the key's allowance:
  // the third gets 429 before its game is looked at. The wait is 60 / 2 = 30 seconds.
  for (int k = 0; k < 2; ++k) EXPECT_EQ(Post(server->Port(), path, Body("A", Key(1), "x")).status, 400);
  const Answer refused = Post(server->Port(), path, Body("A", Key(1), "x"));
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.json["reason"], "too many games from this key; try again in 30 s");
  EXPECT_EQ(Post(server->Port(), path, Body("A", Key(2), "x")).status, 400);  // another key
}

// Connects and sends nothing. The caller owns the descriptor and must close it, as the connection
// holds its place in the server until then.
int OpenConnection(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

TEST_F(ServerOperations, LimitsOpenConnections) {
  auto server = Start({"--max-connections=2", "--threads=2"});
  // Two connections that say nothing hold both places.
  const int idle[2] = {OpenConnection(server->Port()), OpenConnection(server->Port())};
  // connect returns once the kernel has finished the handshake, which can be before the server has
  // accepted. The pause lets it count both connections before the third arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  const Answer refused = Get(server->Port(), "/api/health");
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.json["reason"], "the server has too many open connections; try again shortly");
  // Both threads are held by the silent connections, so a quick answer shows that the refusal does
  // not wait for one of them to come free.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  for (int fd : idle) close(fd);
  // The server needs a moment to notice the closed connections and free their places.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Get(server->Port(), "/api/health").status, 200);
}

TEST_F(ServerOperations, NamesWhyItCannotStart) {
  // This serves two cases: a directory that exists but has no list, and a file that exists but is
  // not a SQLite database.
  directory_.Write("empty/README", "no lists here");
  directory_.Write("newer.sqlite", "");
  // Exit code 2 stands for a bad option or setting, 1 for a start that failed with well-formed
  // ones. The messages are searched for within standard error, so the PostgreSQL one can stop
  // before the rest of that library's text.
  const struct {
    std::string arguments;
    std::vector<std::string> environment;
    int exitCode;
    std::string message;
  } cases[] = {
      {"--bogus", {}, 2, "talmero-server: unknown option '--bogus' (see --help)\n"},
      {"--port=99999", {}, 2, "talmero-server: --port: '99999' is not a number from 0 to 65535\n"},
      {"", {"TALMERO_SERVER_MAX_BODY=12"}, 2,
       "talmero-server: TALMERO_SERVER_MAX_BODY: '12' is not a number from 1024 to 1099511627776\n"},
      {"--lexicons=" + directory_.In("none"), {}, 1,
       "talmero-server: " + directory_.In("none") + ": No such file or directory\n"},
      {"--lexicons=" + directory_.In("empty"), {}, 1,
       "talmero-server: " + directory_.In("empty") + ": holds no word list (TAL*.LEX)\n"},
      {"--site=" + directory_.In("none"), {}, 1,
       "talmero-server: " + directory_.In("none") + ": is not a directory (the page's files)\n"},
      {"--database=" + directory_.In("none/scores.sqlite"), {}, 1,
       "talmero-server: " + directory_.In("none/scores.sqlite") + ": unable to open database file\n"},
      {"--database=" + directory_.In("empty/README"), {}, 1,
       "talmero-server: " + directory_.In("empty/README") + ": file is not a database\n"},
      {"--database=postgresql://127.0.0.1:1/none", {}, 1, "talmero-server: PostgreSQL: connection to server at \"127.0.0.1\", port 1 failed: Connection refused"},
      {"--address=192.0.2.1", {}, 1,
       "talmero-server: cannot listen on 192.0.2.1:0 (in use, or not an address of this machine)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // The case's arguments come after a working set, so each case spoils a single setting and the
    // others cannot be the cause of the failure.
    const ProgramRun run =
        RunProgram(ServerProgram(),
                   "--port=0 --lexicons=" + GameFile("").string() + " --database=" +
                       directory_.In("scores.sqlite") + " " + c.arguments,
                   directory_.Path(), {c.environment});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.Said();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(ServerOperations, SaysWhenItsPortIsTaken) {
  auto server = Start({});
  const std::string port = std::to_string(server->Port());
  // If the second server did start, timeout would end it after 20 seconds with exit code 124, and
  // the test would fail instead of hanging. It gets another database, so the two servers do not
  // share one.
  const ProgramRun second =
      RunProgram("/usr/bin/timeout", "20 " + ServerProgram().string() + " --port=" + port +
                                         " --database=" + directory_.In("other.sqlite"),
                 directory_.Path());
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("cannot listen on 127.0.0.1:" + port), std::string::npos) << second.err;
}

TEST_F(ServerOperations, HelpAndVersion) {
  const ProgramRun help = RunProgram(ServerProgram(), "--help", directory_.Path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("usage: talmero-server [OPTION]...\n"));
  // Only the options named here are looked for; a new option needs its own entry to be covered.
  for (const char* option : {"--database=", "--max-body=", "--address-rate=", "--key-rate=",
                             "--max-connections=", "--min-ticks-per-move=", "--clock="}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const ProgramRun version = RunProgram(ServerProgram(), "--version", directory_.Path());
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "talmero-server 1.0\n");
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Left out under the address and thread sanitizers, which reserve far more address space than
// these limits allow.
TEST_F(ServerOperations, OutOfMemoryAtStartIsAMessageNotAnAbort) {
  // With less address space than the word lists and the threads take, it stops with exit code 1
  // and says why, wherever the memory runs out.
  for (const char* limit : {"40000", "60000", "150000"}) {
    // ulimit -v counts in KiB, so the limits run from about 40 MB to about 150 MB and memory gives
    // out at different points of the start.
    SCOPED_TRACE(limit);
    // The script must reach sh as the single argument after -c, so it holds no blanks: the shell
    // itself expands each ${IFS} and splits the words there. exec puts the server in the shell's
    // place, so the exit code is the server's own.
    const ProgramRun run = RunProgram(
        "/bin/sh",
        std::string("-c ulimit${IFS}-v${IFS}") + limit + ";exec${IFS}" + ServerProgram().string() +
            "${IFS}--port=0${IFS}--database=" + directory_.In("m.sqlite") + "${IFS}--lexicons=" +
            GameFile("").string(),
        directory_.Path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The prefix may stand anywhere in standard error, as the wording after it depends on where
    // memory ran out.
    EXPECT_NE(run.err.rfind("talmero-server: "), std::string::npos);
  }
}
#endif

}  // namespace
