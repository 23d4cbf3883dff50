#pragma once
// Owning handles of an SQLite connection and statement, closed and finalised on every path.
#include <sqlite3.h>

#include <memory>
#include <string>

namespace caldon::sqlite {

struct DbCloser {
  void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StmtCloser {
  void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

} // namespace caldon::sqlite

namespace caldon {
// Opens an existing component database for reading or writing, defensively: SQL cannot write
// the schema and the file's views and triggers call no function with side effects. A missing
// file, a file that is no database and a database whose table "Component" has triggers are
// refused (nothing, with the reason).
sqlite::Db OpenComponentDb(const std::string &path, bool writable, std::string *error);
} // namespace caldon
