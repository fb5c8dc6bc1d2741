// What the score server's tests share: the word lists, daily games made for a date, the JSON a
// player's side sends, a client on 127.0.0.1, and the database each test runs on.
#pragma once
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rules/game_record.h"
#include "rules/word_list.h"
#include "server/daily_game.h"
#include "support/test_directory.h"

// The date the tests play on; the servers' clocks are set to its noon.
inline constexpr char TestDate[] = "2027-03-14";
inline constexpr char TestClock[] = "--clock=2027-03-14T12:00:00";
inline constexpr char BoardPath[] = "/api/daily/2027-03-14/TALENG/BagoVex";

struct ShippedList {
  std::string fileName;
  std::string bytes;
  std::string hash;
  WordList list;
};
const ShippedList& Shipped(const std::string& fileName);  // loaded once

// The record of a daily game on TALENG.LEX.
GameRecord TestGame(const DailyGamePlay& play);
DailyGamePlay Play(const std::string& date = TestDate, uint32_t variation = 1, int16_t mode = 2);
// A player's key: 32 hex digits made from n.
std::string Key(int n);
std::string Body(const std::string& name, const std::string& key, const std::string& replay);

struct Answer {
  int status = 0;  // 0: no answer
  nlohmann::json json;
  std::string body;
  httplib::Headers headers;
};
Answer Get(int port, const std::string& path, const httplib::Headers& headers = {});
Answer Post(int port, const std::string& path, const std::string& body);

// Where a test keeps its scores: a SQLite file in its directory, or a database of its own on
// the throwaway PostgreSQL cluster that pg_virtualenv started (TALMERO_TEST_POSTGRES set).
enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend backend);
bool PostgresAvailable();
// The --database argument of a new, empty database for the running test.
std::string NewDatabase(Backend backend, const TestDirectory& directory);

// The server's arguments for the tests: the two lists, the date's clock, no page.
std::vector<std::string> ServerArguments(const TestDirectory& directory,
                                         const std::string& database,
                                         const std::vector<std::string>& more = {});
