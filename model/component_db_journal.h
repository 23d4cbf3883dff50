#pragma once
// The rollback journal beside the component database, and the file system that every
// connection of the database opens its files through.
//
// A write of the database that a crash or a kill cut off leaves SQLite's rollback journal
// ("<database>-journal") beside it, which the next writable connection plays back. Such a
// journal may end with a super-journal record (the name of a file, its length, a checksum and
// the journal's magic), which a transaction over several databases writes: after playing the
// journal back, SQLite opens the named file, reads it as a list of journals and removes it when
// none of them is live. The program's own transactions touch one database and never write one,
// so a journal that names another file, or that is no plain file of its own, came from
// elsewhere (a data folder received from someone else) and is never played back.
#include <cstddef>
#include <string>
#include <string_view>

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

// The name of the file system every connection of the component database opens through: the
// default one, registered once, except that it never opens a super-journal, and opens a
// rollback journal only when it is a plain file with one name that does not end with a
// super-journal record, checked on the very file it opened and that a rollback then reads.
const char *ComponentDbVfs();

} // namespace caldon
