// The schema, its migrations and the statements on it, written once for both databases: plain
// SQL that SQLite 3.35+ and PostgreSQL 9.5+ read alike (ON CONFLICT, RETURNING, partial indexes).
#include "server/score_store.h"

#include <chrono>
#include <iterator>
#include <span>

#include "server/key_hash.h"

namespace {

// Each version's statements, applied in order in one transaction; a version once shipped is
// never changed, a change of the schema is a new version.
constexpr const char* Version1[] = {
    "CREATE TABLE games ("
    " day TEXT NOT NULL, language TEXT NOT NULL, mode TEXT NOT NULL,"
    " list_hash TEXT NOT NULL, key_hash TEXT NOT NULL, game_hash TEXT NOT NULL,"
    " name TEXT NOT NULL, score BIGINT NOT NULL, words BIGINT NOT NULL,"
    " ranked SMALLINT NOT NULL, pace_ticks BIGINT NOT NULL, received_us BIGINT NOT NULL,"
    " replay TEXT NOT NULL,"
    " PRIMARY KEY (day, language, mode, list_hash, key_hash, game_hash))",
    // One ranked game per key and board; flagged games do not count.
    "CREATE UNIQUE INDEX games_ranked_key ON games"
    " (day, language, mode, list_hash, key_hash) WHERE ranked = 1",
    "CREATE INDEX games_order ON games"
    " (day, language, mode, list_hash, ranked, score DESC, received_us, key_hash)",
    // How many ranked players have each score: a rank is a sum over the distinct scores above
    // it, whatever the number of players.
    "CREATE TABLE board_scores ("
    " day TEXT NOT NULL, language TEXT NOT NULL, mode TEXT NOT NULL,"
    " list_hash TEXT NOT NULL, score BIGINT NOT NULL, players BIGINT NOT NULL,"
    " PRIMARY KEY (day, language, mode, list_hash, score))",
    "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

struct Migration {
  int version;
  std::span<const char* const> statements;
};
constexpr Migration Migrations[] = {{1, Version1}};
// Ties the length of the table to SchemaVersion: a new version does not compile until both are
// changed.
static_assert(std::size(Migrations) == SchemaVersion);

// Gives $1 to $4 in the order the statements expect; callers append their own values from $5 on.
std::vector<SqlValue> BoardParams(const BoardKey& board) {
  return {board.day, board.language, board.mode, board.listHash};
}

// A NULL counts as 0. MAX(version) on a table without rows is NULL, which makes a new database
// version 0.
int64_t Number(const std::optional<std::string>& text) {
  return text ? std::stoll(*text) : 0;
}

// The host's clock, used to stamp migrations; games bring their own time of receipt.
int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Every statement on a board names all of its key, $1 to $4: "day = $1 AND language = $2 AND
// mode = $3 AND list_hash = $4".
constexpr char InsertGame[] =
    "INSERT INTO games (day, language, mode, list_hash, key_hash, game_hash, name, score, words,"
    " ranked, pace_ticks, received_us, replay)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)"
    " ON CONFLICT DO NOTHING RETURNING ranked";
// The first ranked game with a score makes its row with 1 player; each later one adds 1 to it.
constexpr char CountScore[] =
    "INSERT INTO board_scores (day, language, mode, list_hash, score, players)"
    " VALUES ($1, $2, $3, $4, $5, 1)"
    " ON CONFLICT (day, language, mode, list_hash, score)"
    " DO UPDATE SET players = board_scores.players + 1";
// Finds at most one row, by the unique index on ranked games. Store reads column 0 and
// RankedGameOf columns 1 to 3, so the order of the columns matters.
constexpr char KeysRankedGame[] =
    "SELECT game_hash, name, score, words FROM games"
    " WHERE day = $1 AND language = $2 AND mode = $3 AND list_hash = $4"
    " AND key_hash = $5 AND ranked = 1";
// First all ranked players of the board, then those strictly above $5. With 2 players at 50, 3 at
// 40 and 1 at 30, a score of 40 gives 6 and 2. SUM over no rows is NULL, which COALESCE makes 0.
constexpr char StandingOfScore[] =
    "SELECT COALESCE(SUM(players), 0),"
    " COALESCE(SUM(CASE WHEN score > $5 THEN players ELSE 0 END), 0)"
    " FROM board_scores WHERE day = $1 AND language = $2 AND mode = $3 AND list_hash = $4";
// Among equal scores the game received first is listed first, and key_hash settles what is left,
// so the list has one fixed order.
constexpr char TopGames[] =
    "SELECT name, score, words FROM games"
    " WHERE day = $1 AND language = $2 AND mode = $3 AND list_hash = $4"
    " AND ranked = 1 ORDER BY score DESC, received_us, key_hash LIMIT 20";
static_assert(TopCount == 20);

}  // namespace

// Takes an idle connection or opens a new one. The lock covers only the list, so a slow connect
// does not hold up other threads; there can be as many connections as leases held at once.
ScoreStore::Lease::Lease(ScoreStore& store) : store_(store) {
  {
    std::lock_guard<std::mutex> lock(store.poolMutex_);
    if (!store.idle_.empty()) {
      connection_ = std::move(store.idle_.back());
      store.idle_.pop_back();
    }
  }
  if (!connection_) connection_ = store.database_->Connect();
}

// A broken connection is closed with the lease, and the next one needed is opened afresh. A
// working one goes back for any thread to use, so its transaction must have ended by now.
ScoreStore::Lease::~Lease() {
  if (connection_->Broken()) return;
  std::lock_guard<std::mutex> lock(store_.poolMutex_);
  store_.idle_.push_back(std::move(connection_));
}

// Migrate has to come first, because it creates the settings table that ReadKeySecret uses.
std::unique_ptr<ScoreStore> ScoreStore::Open(const std::string& name) {
  std::unique_ptr<ScoreStore> store(new ScoreStore(OpenSqlDatabase(name)));
  store->Migrate();
  store->ReadKeySecret();
  return store;
}

// Brings the schema up to date in one transaction, so a failure halfway leaves the database as it
// was. At version 0 it runs the statements of version 1 and records it; at version 1 it skips
// them.
void ScoreStore::Migrate() {
  Lease connection(*this);
  connection->Begin(true);
  try {
    connection->Run(
        "CREATE TABLE IF NOT EXISTS schema_migrations"
        " (version BIGINT PRIMARY KEY, applied_us BIGINT NOT NULL)",
        {});
    const int64_t current =
        Number(connection->Run("SELECT MAX(version) FROM schema_migrations", {}).at(0).at(0));
    // A schema newer than this program is refused and left untouched, since the statements here
    // were not written for it.
    if (current > SchemaVersion) {
      throw SqlError("the database has schema version " + std::to_string(current) +
                     "; this server knows versions up to " + std::to_string(SchemaVersion));
    }
    for (const Migration& migration : Migrations) {
      if (migration.version <= current) continue;
      for (const char* statement : migration.statements) connection->Run(statement, {});
      connection->Run("INSERT INTO schema_migrations (version, applied_us) VALUES ($1, $2)",
                      {int64_t{migration.version}, NowUs()});
    }
    connection->Commit();
  } catch (...) {
    // A broken connection cannot take a rollback, and trying could replace the error that is about
    // to be passed on.
    if (!connection->Broken()) connection->Rollback();
    throw;
  }
}

// Offers a new secret on every start, but only the first is kept, as a later insert meets the
// existing row and does nothing. Reading it back gives each server on the same database the same
// secret.
void ScoreStore::ReadKeySecret() {
  Lease connection(*this);
  connection->Run(
      "INSERT INTO settings (name, value) VALUES ('key_secret', $1) ON CONFLICT DO NOTHING",
      {NewKeySecret()});
  const auto rows = connection->Run("SELECT value FROM settings WHERE name = 'key_secret'", {});
  keySecret_ = rows.at(0).at(0).value_or("");
}

// The insert gives no row when it meets either the primary key, which means the same game again,
// or the index of one ranked game per key and board. The query after the commit tells which of the
// two it was.
StoreOutcome ScoreStore::Store(const BoardKey& board, const StoredGame& game) {
  Lease connection(*this);
  std::vector<SqlValue> params = BoardParams(board);
  // Continues with $5 to $13, in the column order of InsertGame.
  params.insert(params.end(), {game.keyHash, game.gameHash, game.name, game.score, game.words,
                               int64_t{game.ranked ? 1 : 0}, game.paceTicks, game.receivedUs,
                               game.replay});
  connection->Begin(false);
  bool inserted = false;
  try {
    inserted = !connection->Run(InsertGame, params).empty();
    // Counted in the same transaction as the game, so board_scores always agrees with the ranked
    // games. A repeated or flagged game adds nothing.
    if (inserted && game.ranked) {
      std::vector<SqlValue> count = BoardParams(board);
      count.emplace_back(game.score);
      connection->Run(CountScore, count);
    }
    connection->Commit();
  } catch (...) {
    if (!connection->Broken()) connection->Rollback();
    throw;
  }
  if (inserted) return StoreOutcome::Stored;
  std::vector<SqlValue> key = BoardParams(board);
  key.emplace_back(game.keyHash);
  const auto ranked = connection->Run(KeysRankedGame, key);
  // With no ranked game for the key, only the primary key can have stopped the insert. With one,
  // an equal hash means that very game was sent again.
  if (ranked.empty() || ranked[0][0] == game.gameHash) return StoreOutcome::SentAgain;
  return StoreOutcome::KeyHasRanked;
}

// With 8 players and 2 of them higher, the rank is 3 and the percentile (8 - 2) * 1000 / 8 = 750
// tenths. Equal scores share a rank, the division rounds down, and a board without players gives 0
// rather than dividing by it.
Standing ScoreStore::StandingOf(const BoardKey& board, int64_t score) {
  Lease connection(*this);
  std::vector<SqlValue> params = BoardParams(board);
  params.emplace_back(score);
  const SqlRow row = connection->Run(StandingOfScore, params).at(0);
  Standing standing;
  standing.players = Number(row.at(0));
  const int64_t higher = Number(row.at(1));
  standing.rank = higher + 1;
  standing.percentileTenths =
      standing.players == 0 ? 0 : (standing.players - higher) * 1000 / standing.players;
  return standing;
}

std::optional<RankedEntry> ScoreStore::RankedGameOf(const BoardKey& board,
                                                    const std::string& keyHash) {
  Lease connection(*this);
  std::vector<SqlValue> params = BoardParams(board);
  params.emplace_back(keyHash);
  const auto rows = connection->Run(KeysRankedGame, params);
  if (rows.empty()) return std::nullopt;
  // The rank is left at 0 here; RankingOf fills it in from the standing.
  return RankedEntry{0, rows[0].at(1).value_or(""), Number(rows[0].at(2)), Number(rows[0].at(3))};
}

Ranking ScoreStore::RankingOf(const BoardKey& board, const std::optional<std::string>& keyHash) {
  Ranking ranking;
  {
    Lease connection(*this);
    const auto rows = connection->Run(TopGames, BoardParams(board));
    for (std::size_t k = 0; k < rows.size(); ++k) {
      RankedEntry entry{static_cast<int64_t>(k + 1), rows[k].at(0).value_or(""),
                        Number(rows[k].at(1)), Number(rows[k].at(2))};
      // Equal scores share the rank of the first of them: 90, 80, 80, 70 become 1, 2, 2, 4, the
      // same ranks StandingOf gives.
      if (k > 0 && entry.score == ranking.top.back().score) entry.rank = ranking.top.back().rank;
      ranking.top.push_back(std::move(entry));
    }
  }
  if (keyHash) ranking.own = RankedGameOf(board, *keyHash);
  // Without a game of its own the score 0 only serves to get the number of players, and the rank
  // that comes with it is dropped.
  const Standing standing = StandingOf(board, ranking.own ? ranking.own->score : 0);
  ranking.players = standing.players;
  if (ranking.own) {
    ranking.own->rank = standing.rank;
    ranking.standing = standing;
  }
  return ranking;
}

// Needs a connection and a full round trip, so a database that has gone away shows up as an
// exception, which Health turns into a 503.
void ScoreStore::Ping() {
  Lease connection(*this);
  connection->Run("SELECT 1", {});
}
