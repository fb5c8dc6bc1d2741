// Choosing the database by its name.
#include "server/sql.h"

// Either URL prefix, in lower case, chooses PostgreSQL; every other name is opened as a SQLite
// file.
bool IsPostgresName(std::string_view name) {
  return name.starts_with("postgresql://") || name.starts_with("postgres://");
}

std::unique_ptr<SqlDatabase> OpenSqlDatabase(const std::string& name) {
  return IsPostgresName(name) ? OpenPostgresDatabase(name) : OpenSqliteDatabase(name);
}
