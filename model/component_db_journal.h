#pragma once
// The rollback journal beside the component database, the side files of a database in WAL mode,
// and the file system that every connection of the database opens its files through.
//
// A write of the database that a crash or a kill cut off leaves SQLite's rollback journal
// ("<database>-journal") beside it, which the next writable connection plays back. Such a
// journal may end with a super-journal record (the name of a file, its length, a checksum and
// the journal's magic), which a transaction over several databases writes: after playing the
// journal back, SQLite opens the named file, reads it as a list of journals and removes it when
// none of them is live. The program's own transactions touch one database and never write one,
// so a journal that names another file, or that is no plain file of its own, came from
// elsewhere (a data folder received from someone else) and is never played back.
//
// A database whose header (bytes 18 and 19) gives WAL mode makes SQLite keep a write-ahead log
// ("<database>-wal") and a shared-memory file ("<database>-shm") beside it. The program never
// makes such a database and never uses either file: whatever stands under those names may be
// any file of the user's, so it is neither opened, created, looked at nor removed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

// What stands beside a database as its rollback journal.
enum class JournalState {
  None,         // nothing
  Plain,        // a plain file with one name that names no other file: a rollback may take it
  NotPlain,     // a link, a file with more than one name, or no file (a folder, a pipe)
  NamesAnother, // it ends with a super-journal record: its rollback would reach another file
  Unreadable,   // it cannot be looked at; a rollback would fail the same way
};

// The journal of the database at `databasePath` (by its real path, as SQLite names it), looked
// at without following a link, opening anything but a plain file, or reading more than its
// last 16 bytes.
JournalState InspectRollbackJournal(const std::string &databasePath);

// True when the last bytes of a journal (`tail`, the file's end) end with the journal's magic:
// the mark of a super-journal record. Only the record's last field is needed, so the name's
// length and checksum, which another program may have written as it likes, are not trusted.
bool EndsWithSuperJournalRecord(std::string_view tail);

// The names SQLite gives the files beside a database: its rollback journal, and in WAL mode its
// write-ahead log and its shared memory.
inline constexpr std::string_view kDbJournalSuffix = "-journal";
inline constexpr std::string_view kDbWalSuffix = "-wal";
inline constexpr std::string_view kDbShmSuffix = "-shm";
// The path of such a file: beside the database's real path, as SQLite names it.
std::string BesideDatabase(const std::string &databasePath, std::string_view suffix);

// True when the first bytes of a database file are an SQLite header whose file format numbers
// (bytes 18 and 19, each 1 for a rollback journal, 2 for WAL) give WAL mode for writing or
// reading. A file that is no SQLite database, or too short, is not.
bool HeaderGivesWalMode(std::string_view header);
// The same for the database at the path, looked at without opening anything but a plain file.
bool InWalMode(const std::string &databasePath);

// Something that stands beside a database as its journal or side file, and the name it is set
// aside as in the same folder: its own name with ".set-aside" added ("-2", "-3", ... when that
// is taken). Such a name ends with none of the suffixes above, so SQLite never takes it for a
// journal or side file.
struct SetAsideEntry {
  std::string from; // full path
  std::string to;   // full path
};
// What stands beside the database under each of the suffixes (a link or a folder as itself),
// with the first set-aside name nothing stands at yet.
std::vector<SetAsideEntry> PlanSetAside(const std::string &databasePath,
                                        const std::vector<std::string_view> &suffixes);
// Renames each entry of the plan in its folder, held open without following a link, to its
// set-aside name, or to the next free one when that was taken meanwhile; never over another
// entry, and nothing is removed. An entry that is gone meanwhile drops out. False with the
// errno at the first that could not be renamed; `plan` then holds those renamed so far. Each
// entry holds the name it got.
bool SetAside(std::vector<SetAsideEntry> &plan, int &error);

// The name of the file system every connection of the component database opens through: the
// default one, registered once, except that it never opens a super-journal, and opens a
// rollback journal only when it is a plain file with one name that does not end with a
// super-journal record, checked on the very file it opened and that a rollback then reads. It
// gives no shared memory, so SQLite cannot take a database in WAL mode; it refuses a database
// whose header gives WAL mode, never opens, looks at or removes a write-ahead log or
// shared-memory file, and removes nothing but a rollback journal.
const char *ComponentDbVfs();

} // namespace caldon
