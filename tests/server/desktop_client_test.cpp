// The desktop game's --server against talmero-server on 127.0.0.1 and SQLite: a headless daily
// game is sent and its rank shown; a second game of the player's key on the board is refused with
// the server's reason; a server that does not listen gives the unreachable line and the run ends
// as usual; and a run without --server opens no network socket at all.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>


#include "server/server_fixture.h"
#include "server/server_process.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// The language (the one list), BagoVex, "Ready!"; the time runs out; "Not enough points", the
// listing, the share screen; a screenshot of the rank screen, whose key ends the run. moves are
// played on the board first.
std::string DailyScript(const std::string& moves = "") {
  return "key Enter\nkey Down\nkey Down\nkey Enter\nkey Enter\n" + moves +
         "wait 5000\nkey Enter\nkey Enter\nkey Enter\nscreenshot rank.png\nkey Enter\n";
}

class DesktopClient : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_.CopyGameFile("TALENG.LEX", "game/");
    directory_.CopyGameFiles(GraphicsFiles, "game/");
  }

  std::unique_ptr<ServerProcess> Start() {
    auto server = std::make_unique<ServerProcess>(
        ServerArguments(directory_, NewDatabase(Backend::Sqlite, directory_)), directory_.Path());
    EXPECT_TRUE(server->Serving()) << server->Log();
    return server;
  }

  // A headless daily run in the game folder at the servers' noon, with more options.
  ProgramRun Play(const std::string& options, const std::string& moves = "") {
    std::ofstream(directory_ / "game/daily.script") << DailyScript(moves);
    return RunProgram(GameFile("talmero"),
                      "--headless --no-mouse --daily --script=daily.script " + std::string(TestClock) +
                          (options.empty() ? "" : " " + options),
                      directory_ / "game", {.environment = {"TZ=UTC0"}});
  }

  std::string KeyText() const { return ReadFileText(directory_ / "game/TALMERO.KEY"); }

  TestDirectory directory_{"client", TestDirectory::Current::Kept};
};

std::string TopLine(int rank, const std::string& name, int score) {
  char line[64];
  std::snprintf(line, sizeof line, "%3d. %-30s%7d\n", rank, name.c_str(), score);
  return line;
}

// A port of 127.0.0.1 on which nothing listens: one that was free a moment ago.
int SilentPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
  EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST_F(DesktopClient, ADailyGameGetsItsRankAndASecondGameOfTheKeyIsRefused) {
  auto server = Start();
  const std::string url = "--server=http://127.0.0.1:" + std::to_string(server->Port());
  // Another player's game on the same board scores more.
  const GameRecord other = TestGame(::Play(TestDate, 1));
  ASSERT_GT(*other.score, 0);
  ASSERT_EQ(Post(server->Port(), std::string(BoardPath) + "/games",
                 Body("Bob <3 & co", Key(1), FormatRecord(other)))
                .status,
            200);

  const ProgramRun first = Play(url);
  ASSERT_EQ(first.exitCode, 0) << first.Said();
  EXPECT_NE(first.out.find("\nScore server: the game is accepted, sent as Anonymous.\n"
                           "Score server: rank 2 of 2 players, percentile 50.0, 0 points.\n" +
                           TopLine(1, "Bob <3 & co", *other.score) + TopLine(2, "Anonymous", 0)),
            std::string::npos)
      << first.out;
  // The key the game made is the player's alone, and the server ranks the game under it.
  const std::string key = KeyText();
  EXPECT_TRUE(key.size() == 33 && key.find_first_not_of("0123456789abcdef") == 32 && key[32] == '\n')
      << key;
  struct stat info {};
  ASSERT_EQ(::lstat((directory_ / "game/TALMERO.KEY").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const Answer ranking = Get(server->Port(), std::string(BoardPath) + "/ranking?around=" + key.substr(0, 32));
  EXPECT_EQ(ranking.json["rank"], 2) << ranking.body;
  EXPECT_TRUE(fs::exists(directory_ / "game/rank.png"));

  // Another game of the same key (a pick taken back) on the board: refused, and the key's
  // standing still shown.
  const ProgramRun second = Play(url, "key Enter\nwait 20\nkey Backspace\n");
  ASSERT_EQ(second.exitCode, 0) << second.Said();
  EXPECT_NE(second.out.find("\nScore server: the game was refused: this key has a ranked game on "
                            "this board already.\nScore server: rank 2 of 2 players"),
            std::string::npos)
      << second.out;
  EXPECT_EQ(KeyText(), key);
  EXPECT_EQ(server->Stop(SIGTERM), 0);
  // The log holds no key.
  EXPECT_EQ(server->Log().find(key.substr(0, 32)), std::string::npos);
}

// Picks and take-backs a tick apart are faster than a person: the server keeps the game, does not
// rank it, and says why; the rank screen says so.
TEST_F(DesktopClient, AGameFasterThanAPersonIsSaidAsKeptNotRanked) {
  auto server = Start();
  std::string moves;
  for (int n = 0; n < 6; ++n) moves += "key Enter\nkey Backspace\n";
  const ProgramRun run = Play("--server=http://127.0.0.1:" + std::to_string(server->Port()), moves);
  ASSERT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_NE(run.out.find("\nScore server: the game is kept, not ranked: 10 moves in a row took "),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(" the game is kept but not ranked.\nScore server: no ranked game of yours on "
                         "this board, of 0 players.\n"),
            std::string::npos)
      << run.out;
}

TEST_F(DesktopClient, AServerThatDoesNotListenIsSaidAndTheRunEndsAsUsual) {
  const ProgramRun run = Play("--server=http://127.0.0.1:" + std::to_string(SilentPort()));
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_NE(run.out.find("\nScore server: server unreachable (Connection refused); the game was "
                         "not sent.\n"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(fs::exists(directory_ / "game/rank.png"));
  // The day's own files are written as always.
  EXPECT_TRUE(fs::exists(directory_ / "game/daily-2027-03-14-BagoVex-TALENG.rec"));
}

// A key file that is no key, or a link, is said as the reason and left as it is: never read
// through, never replaced.
TEST_F(DesktopClient, AKeyFileThatIsNoKeyIsSaidAndLeftAlone) {
  const std::string url = "--server=http://127.0.0.1:" + std::to_string(SilentPort());
  std::ofstream(directory_ / "game/TALMERO.KEY") << "not a key\n";
  ProgramRun run = Play(url);
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_NE(run.out.find("Score server: the game was not sent: TALMERO.KEY holds no key of 32 hex "
                         "digits.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(KeyText(), "not a key\n");

  fs::remove(directory_ / "game/TALMERO.KEY");
  const std::string elsewhere(32, 'a');
  std::ofstream(directory_ / "elsewhere.txt") << elsewhere;
  fs::create_symlink(directory_ / "elsewhere.txt", directory_ / "game/TALMERO.KEY");
  run = Play(url);
  EXPECT_EQ(run.exitCode, 0) << run.Said();
  EXPECT_NE(run.out.find("Score server: the game was not sent: TALMERO.KEY cannot be read ("),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(fs::is_symlink(directory_ / "game/TALMERO.KEY"));
  EXPECT_EQ(ReadFileText(directory_ / "elsewhere.txt"), elsewhere);
}

// strace sees every socket the run makes: none of the Internet's without --server, while the
// same run with --server makes one and connects it (so the check can see one).
TEST_F(DesktopClient, WithoutServerTheRunOpensNoNetworkSocket) {
  if (std::system("strace -f -o /dev/null true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot trace here";
  }
  const auto traced = [&](const std::string& options) {
    const fs::path trace = directory_ / ("trace" + std::to_string(options.size()) + ".txt");
    std::ofstream(directory_ / "game/daily.script") << DailyScript();
    const ProgramRun run = RunProgram(
        "/usr/bin/strace",
        "-f -qq -e trace=socket,connect -o " + trace.string() + " " + GameFile("talmero").string() +
            " --headless --no-mouse --daily --script=daily.script " + TestClock + options,
        // LeakSanitizer, where the build has it, cannot work under a tracer.
        directory_ / "game", {.environment = {"TZ=UTC0", "ASAN_OPTIONS=detect_leaks=0"}});
    EXPECT_EQ(run.exitCode, 0) << run.Said();
    return ReadFileText(trace);
  };
  const std::string without = traced("");
  EXPECT_EQ(without.find("socket("), std::string::npos) << without;
  EXPECT_EQ(without.find("connect("), std::string::npos) << without;
  const std::string with = traced(" --server=http://127.0.0.1:" + std::to_string(SilentPort()));
  EXPECT_NE(with.find("socket(AF_INET, SOCK_STREAM"), std::string::npos) << with;
  EXPECT_NE(with.find("connect("), std::string::npos) << with;
}

}  // namespace
