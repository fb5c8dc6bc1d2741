// The scores in one SQLite file: WAL, every commit synced, one writer of this process at a time
// (the others wait on a mutex rather than in SQLite's sleeping busy loop), readers alongside.
#include <sqlite3.h>

#include <map>
#include <mutex>

#include "server/sql.h"

namespace {

// Runs statements on one SQLite file through connections that share a mutex for writing. Begin
// takes the mutex and then SQLite's write lock, and Commit or Rollback gives both back, so a Begin
// that succeeded needs one of them after it. Run binds, steps and resets a statement that Prepared
// keeps for the next use. Statements outside a transaction never touch the mutex.
constexpr int BusyMilliseconds = 10000;  // another process holding the write lock

// SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the handle, so only one thread at a time
// may use a connection.
class SqliteConnection : public SqlConnection {
 public:
  SqliteConnection(const std::string& file, std::shared_ptr<std::mutex> writeLock)
      : file_(file), writeLock_(std::move(writeLock)) {
    const int code = sqlite3_open_v2(file.c_str(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                         SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    if (code != SQLITE_OK) {
      // A failed open can still leave a handle, which holds the message and has to be closed; the
      // text is copied before that.
      const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
      sqlite3_close(db_);
      db_ = nullptr;
      throw SqlError(file + ": " + why);
    }
    sqlite3_busy_timeout(db_, BusyMilliseconds);
    // A constructor that throws gets no destructor call, so the handle is closed here.
    try {
      Run("PRAGMA journal_mode=WAL", {});
      Run("PRAGMA synchronous=FULL", {});
    } catch (...) {
      Close();
      throw;
    }
  }
  ~SqliteConnection() override { Close(); }

  std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* statement = Prepared(sql);
    // A statement from the cache may still hold the last call's values, and it can only be bound
    // again after a reset.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t k = 0; k < params.size(); ++k) {
      // Binding goes by name: params[0] is $1 wherever and however often it stands. A parameter
      // the statement does not use is skipped.
      const std::string name = "$" + std::to_string(k + 1);
      const int at = sqlite3_bind_parameter_index(statement, name.c_str());
      if (at == 0) continue;
      if (const auto* number = std::get_if<int64_t>(&params[k])) {
        sqlite3_bind_int64(statement, at, *number);
      } else {
        const std::string& text = std::get<std::string>(params[k]);
        sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
      }
    }
    std::vector<SqlRow> rows;
    for (;;) {
      const int code = sqlite3_step(statement);
      if (code == SQLITE_DONE) break;
      if (code != SQLITE_ROW) {
        const std::string why = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        throw SqlError(file_ + ": " + why);
      }
      SqlRow row;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        // The text is asked for before its length, because the call may convert the value, and the
        // length must be that of the converted text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        if (text == nullptr) {
          row.emplace_back();
        } else {
          row.emplace_back(std::string(text, sqlite3_column_bytes(statement, c)));
        }
      }
      rows.push_back(std::move(row));
    }
    // Without the reset the finished statement would stay active in the cache.
    sqlite3_reset(statement);
    return rows;
  }

  // The flag changes nothing here, since SQLite lets only one writer at a time into the file
  // anyway. IMMEDIATE takes the write lock now rather than at the first write.
  void Begin(bool) override {
    lock_ = std::unique_lock<std::mutex>(*writeLock_);
    try {
      Run("BEGIN IMMEDIATE", {});
    } catch (...) {
      lock_.unlock();
      throw;
    }
  }
  void Commit() override { End("COMMIT"); }
  void Rollback() override { End("ROLLBACK"); }
  bool Broken() const override { return false; }

 private:
  void Close() {
    // sqlite3_close refuses a handle that still has statements, so they go first.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
  }

  void End(std::string_view sql) {
    try {
      Run(sql, {});
    } catch (...) {
      // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
      // Autocommit is 0 just while one is open.
      if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      lock_.unlock();
      throw;
    }
    lock_.unlock();
  }

  // Each distinct text stays prepared until the connection closes, so values belong in params, not
  // in the SQL.
  sqlite3_stmt* Prepared(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
      throw SqlError(file_ + ": " + sqlite3_errmsg(db_));
    }
    statements_.emplace(std::string(sql), statement);
    return statement;
  }

  std::string file_;
  sqlite3* db_ = nullptr;
  std::shared_ptr<std::mutex> writeLock_;
  // Declared after writeLock_ so that it is destroyed first, while the mutex still exists.
  std::unique_lock<std::mutex> lock_;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

class SqliteDatabase : public SqlDatabase {
 public:
  explicit SqliteDatabase(std::string file) : file_(std::move(file)) {}
  std::unique_ptr<SqlConnection> Connect() override {
    return std::make_unique<SqliteConnection>(file_, writeLock_);
  }
  std::string Kind() const override { return "sqlite"; }

 private:
  std::string file_;
  std::shared_ptr<std::mutex> writeLock_ = std::make_shared<std::mutex>();
};

}  // namespace

// Nothing is opened yet: a bad file name shows at the first Connect.
std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& file) {
  return std::make_unique<SqliteDatabase>(file);
}
