// The score server tests' shared pieces.
#include "server/server_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <random>

#include "rules/sha256.h"
#include "support/program_run.h"

// Supplies the tests with word lists, recorded games, request bodies, HTTP calls and server
// command lines. Shipped loads a list on its first request and keeps it until the process ends,
// under a lock, so its reference stays valid and threads may share it. TestGame plays on such a
// list, and Body wraps the formatted record for Post. NewDatabase and ServerArguments together
// make the arguments a ServerProcess is started with.
const ShippedList& Shipped(const std::string& fileName) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<ShippedList>> lists;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = lists[fileName];
  if (!slot) {
    std::string bytes = ReadFileText(GameFile(fileName));
    std::string problem;
    auto list = WordList::FromBytes(bytes, problem);
    EXPECT_TRUE(list) << fileName << ": " << problem;
    slot = std::make_unique<ShippedList>(
        ShippedList{fileName, bytes, Sha256Hex(bytes), std::move(*list)});
  }
  return *slot;
}

GameRecord TestGame(const DailyGamePlay& play) {
  const ShippedList& english = Shipped("TALENG.LEX");
  return DailyGame(english.list, english.fileName, english.hash, play);
}

DailyGamePlay Play(const std::string& date, uint32_t variation, int16_t mode) {
  DailyGamePlay play;
  play.date = date;
  play.variation = variation;
  play.mode = mode;
  return play;
}

// Two halves of 16 hex digits and the closing zero fill the 33 bytes exactly. The first half is
// the same for every n, so Key(1) is 0000000000005eed0000000000000001, and a test gets the same
// player again by using the same n.
std::string Key(int n) {
  char text[33];
  std::snprintf(text, sizeof text, "%016x%016x", 0x5eedu, static_cast<unsigned>(n));
  return text;
}

// dump escapes quotes and line ends, so a record of many lines fits in one JSON string; it throws
// if a text is not valid UTF-8.
std::string Body(const std::string& name, const std::string& key, const std::string& replay) {
  return nlohmann::json{{"name", name}, {"key", key}, {"replay", replay}}.dump();
}

namespace {

// A failed request keeps status 0. Parsing is told not to throw, so a body that is not JSON gives
// a discarded json value and can still be checked through body.
Answer Of(const httplib::Result& result) {
  Answer answer;
  if (!result) return answer;
  answer.status = result->status;
  answer.body = result->body;
  answer.headers = result->headers;
  answer.json = nlohmann::json::parse(result->body, nullptr, false);
  return answer;
}

// Get and Post each make a client of their own, so no connection stays open between calls to take
// up a place in the server's limit.
httplib::Client ClientOn(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(10);
  client.set_read_timeout(30);
  client.set_decompress(true);
  client.set_tcp_nodelay(true);
  return client;
}

}  // namespace

Answer Get(int port, const std::string& path, const httplib::Headers& headers) {
  httplib::Client client = ClientOn(port);
  return Of(client.Get(path, headers));
}

Answer Post(int port, const std::string& path, const std::string& body) {
  httplib::Client client = ClientOn(port);
  return Of(client.Post(path, body, "application/json"));
}

std::string BackendName(Backend backend) {
  return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

bool PostgresAvailable() { return std::getenv("TALMERO_TEST_POSTGRES") != nullptr; }

// The SQLite name is fixed, so a second call with the same directory names the same file. Each
// PostgreSQL call creates a database under a random number; its URL names no host, which leaves
// the cluster to libpq's environment.
std::string NewDatabase(Backend backend, const TestDirectory& directory) {
  static std::mt19937 random{std::random_device{}()};
  if (backend == Backend::Sqlite) return "--database=" + directory.In("scores.sqlite");
  const std::string name = "talmero_test_" + std::to_string(random());
  const ProgramRun made = RunProgram("/usr/bin/createdb", name, directory.Path());
  EXPECT_EQ(made.exitCode, 0) << made.Said();
  return "--database=postgresql:///" + name;
}

std::vector<std::string> ServerArguments(const TestDirectory& directory,
                                         const std::string& database,
                                         const std::vector<std::string>& more) {
  const std::filesystem::path lexicons = directory / "lexicons";
  // The lists are copied only once, so a test may start a second server on the same directory.
  if (!std::filesystem::exists(lexicons)) {
    directory.CopyGameFile("TALENG.LEX", "lexicons/");
    directory.CopyGameFile("TALDEU.LEX", "lexicons/");
  }
  std::vector<std::string> arguments = {database, "--lexicons=" + lexicons.string(), "--site=",
                                        TestClock};
  // The caller's options go last, so a test's own --site follows the empty one set above.
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}
