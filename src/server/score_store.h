// The games the server accepted and the rankings of each day's board: one schema and one set of
// statements for SQLite and PostgreSQL, migrated by version number, with a pool of connections.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/sql.h"

// A day's board as the tables key it: every table starts with these columns, so a board's games
// sit together and the tables can be partitioned by day.
struct BoardKey {
  std::string day;       // YYYY-MM-DD
  std::string language;  // TALENG
  std::string mode;      // BagoVex
  std::string listHash;  // the served list's SHA-256: a new list makes a new board
};

struct StoredGame {
  std::string keyHash;   // the keyed hash of the player's key
  std::string gameHash;  // SHA-256 of the replay's text: the same game sent again is the same
  std::string name;      // UTF-8
  int64_t score = 0;
  int64_t words = 0;
  bool ranked = true;       // false: kept but flagged, not ranked
  int64_t paceTicks = -1;   // the fastest run of moves, in ticks (-1: too short to judge)
  int64_t receivedUs = 0;   // microseconds since 1970-01-01 00:00 UTC, by the server's clock
  std::string replay;
};

enum class StoreOutcome {
  Stored,        // committed
  SentAgain,     // this key's game, byte for byte, was stored before: nothing changed
  KeyHasRanked,  // the key has another ranked game on the board: refused, nothing changed
};

// Where a score stands among the board's ranked games. rank: 1 + the players with a higher score
// (ties share a rank). percentile: the share of the board's players whose score is at most this
// one, in tenths of a percent, rounded down (1000: no one scored more).
struct Standing {
  int64_t players = 0;
  int64_t rank = 0;
  int64_t percentileTenths = 0;
};

struct RankedEntry {
  int64_t rank = 0;
  std::string name;
  int64_t score = 0;
  int64_t words = 0;
};

struct Ranking {
  int64_t players = 0;
  std::vector<RankedEntry> top;  // best first; ties in the order they were received
  // The key's own ranked game, when it has one.
  std::optional<RankedEntry> own;
  std::optional<Standing> standing;
};

constexpr int TopCount = 20;
constexpr int SchemaVersion = 1;

class ScoreStore {
 public:
  // Opens the database, brings its schema to SchemaVersion and reads (or makes) the secret that
  // the players' keys are hashed with. Throws SqlError.
  static std::unique_ptr<ScoreStore> Open(const std::string& name);

  // The secret kept in the database; the same for every server on it.
  const std::string& KeySecret() const { return keySecret_; }
  std::string Kind() const { return database_->Kind(); }

  // Committed before it returns when the outcome is Stored.
  StoreOutcome Store(const BoardKey& board, const StoredGame& game);
  Standing StandingOf(const BoardKey& board, int64_t score);
  Ranking RankingOf(const BoardKey& board, const std::optional<std::string>& keyHash);
  // The key's ranked game on the board, if any.
  std::optional<RankedEntry> RankedGameOf(const BoardKey& board, const std::string& keyHash);
  // One round trip to the database, for the health check.
  void Ping();

 private:
  explicit ScoreStore(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {}

  // A connection of the pool for one request, given back afterwards unless it broke.
  class Lease {
   public:
    explicit Lease(ScoreStore& store);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqlConnection* operator->() const { return connection_.get(); }

   private:
    ScoreStore& store_;
    std::unique_ptr<SqlConnection> connection_;
  };

  void Migrate();
  void ReadKeySecret();

  std::unique_ptr<SqlDatabase> database_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::string keySecret_;
};
