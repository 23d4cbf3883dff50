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
struct DbFault;
// Opens an existing component database for reading or writing, defensively: SQL cannot write
// the schema and the file's views and triggers call no function with side effects. A missing
// file, a file that is no database and a database whose table "Component" has triggers are
// refused (nothing, with the reason). A write that a crash or a kill cut off leaves its
// journal beside the database; the database is read only after that journal has been rolled
// back, which a read opening does through a writable connection of its own (by the file's real
// path, no link in it) and which writes nothing else. When that cannot be done the opening is
// refused with the reason. A journal that came from elsewhere (one that names another file, or
// that is no plain file of its own; see model/component_db_journal.h) is never played back:
// the opening is refused with that reason, and nothing is touched; so is a database in WAL mode,
// whose side files the program never uses.
sqlite::Db OpenComponentDb(const std::string &path, bool writable, DbFault *fault);
// The fault of the connection's last call, by the database's own result code.
DbFault FaultOf(sqlite3 *db);
} // namespace caldon
