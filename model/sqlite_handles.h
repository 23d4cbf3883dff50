#pragma once
// Owning handles of an SQLite connection and statement, closed and finalised on every path.
#include <sqlite3.h>

#include <memory>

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
