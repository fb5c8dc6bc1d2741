// The two databases the scores can live in, SQLite and PostgreSQL, behind one small interface: a
// statement with $1, $2, ... parameters, its rows as text, and write transactions.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using SqlValue = std::variant<int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;  // nullopt: NULL

// A statement or a connection that failed; the message names the database and the reason.
class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // One statement; its rows, each column as text. Throws SqlError.
  virtual std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) = 0;
  // A write transaction. exclusive: the only one of its kind at a time across every server on the
  // database, for the migrations.
  virtual void Begin(bool exclusive) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  // True once the connection has failed in a way that makes it unfit for the next request.
  virtual bool Broken() const = 0;
};

class SqlDatabase {
 public:
  virtual ~SqlDatabase() = default;
  virtual std::unique_ptr<SqlConnection> Connect() = 0;  // throws SqlError
  virtual std::string Kind() const = 0;                  // "sqlite" or "postgresql"
};

// A database named as --database takes it: postgresql://... or postgres://... for PostgreSQL
// (an empty rest takes the PG* environment variables), anything else the name of a SQLite file.
std::unique_ptr<SqlDatabase> OpenSqlDatabase(const std::string& name);
bool IsPostgresName(std::string_view name);

std::unique_ptr<SqlDatabase> OpenSqliteDatabase(const std::string& file);
std::unique_ptr<SqlDatabase> OpenPostgresDatabase(const std::string& url);
