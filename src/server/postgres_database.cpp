// The scores in PostgreSQL, through libpq: the same statements as on SQLite, sent with their
// parameters as text; a connection that breaks is dropped and a new one made for the next request.
#include <libpq-fe.h>

#include "server/sql.h"

namespace {

// Several servers may start at once on one database: the migrations take this lock in turn.
constexpr char MigrationLock[] = "SELECT pg_advisory_xact_lock(7463221)";

void Quiet(void*, const char*) {}  // notices such as "relation already exists, skipping"

// Owns one libpq connection from constructor to destructor. Transaction statements go through Run
// as well, so their failures also come out as SqlError.
class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (conn_ == nullptr) throw SqlError("PostgreSQL: out of memory");
    if (PQstatus(conn_) != CONNECTION_OK) {
      const std::string why = Message();
      // A constructor that throws gets no destructor call, so the connection is released here,
      // after its message has been copied out.
      PQfinish(conn_);
      throw SqlError("PostgreSQL: " + why);
    }
    PQsetNoticeProcessor(conn_, Quiet, nullptr);
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) override {
    std::vector<std::string> texts;
    for (const SqlValue& value : params) {
      if (const auto* number = std::get_if<int64_t>(&value)) {
        texts.push_back(std::to_string(*number));
      } else {
        texts.push_back(std::get<std::string>(value));
      }
    }
    // Pointers are taken only once texts is complete: growing it may move the strings and leave
    // earlier pointers dangling.
    std::vector<const char*> values;
    for (const std::string& text : texts) values.push_back(text.c_str());
    const std::string statement(sql);
    // With no types given the server infers each parameter's; the last 0 asks for the results as
    // text.
    PGresult* result = PQexecParams(conn_, statement.c_str(), static_cast<int>(values.size()),
                                    nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // A null result, as when memory runs out, reads as a fatal error and lands here too; PQclear
    // accepts null.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      const std::string why = Message();
      PQclear(result);
      throw SqlError("PostgreSQL: " + why);
    }
    std::vector<SqlRow> rows;
    for (int r = 0; r < PQntuples(result); ++r) {
      SqlRow row;
      for (int c = 0; c < PQnfields(result); ++c) {
        if (PQgetisnull(result, r, c)) {
          row.emplace_back();
        } else {
          row.emplace_back(std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
        }
      }
      rows.push_back(std::move(row));
    }
    PQclear(result);
    return rows;
  }

  void Begin(bool exclusive) override {
    Run("BEGIN", {});
    // The lock lasts until the transaction ends, so it is taken after BEGIN, and Commit or
    // Rollback releases it.
    if (exclusive) Run(MigrationLock, {});
  }
  void Commit() override { Run("COMMIT", {}); }
  void Rollback() override { Run("ROLLBACK", {}); }
  // Reads the state libpq last recorded and sends nothing: a lost connection shows only once a
  // call has run into it.
  bool Broken() const override { return PQstatus(conn_) != CONNECTION_OK; }

 private:
  std::string Message() const {
    std::string why = PQerrorMessage(conn_);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    for (char& ch : why) {
      if (ch == '\n') ch = ' ';
    }
    return why.empty() ? "unknown error" : why;
  }

  PGconn* conn_;
};

// Keeps just the URL: each Connect opens a separate connection that the caller owns, or throws
// SqlError when that fails.
class PostgresDatabase : public SqlDatabase {
 public:
  explicit PostgresDatabase(std::string url) : url_(std::move(url)) {}
  std::unique_ptr<SqlConnection> Connect() override {
    return std::make_unique<PostgresConnection>(url_);
  }
  std::string Kind() const override { return "postgresql"; }

 private:
  std::string url_;
};

}  // namespace

std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& url) {
  return std::make_unique<PostgresDatabase>(url);
}
