#pragma once
// A component database refused for what stands beside it (a rollback journal that came from
// elsewhere, see model/component_db_journal.h) or for its mode (WAL), and the way out the user
// is offered: the journal, or the files beside a database in WAL mode, set aside in the same
// folder (renamed, never removed), a database in WAL mode switched to the rollback journal the
// program uses, and the database then used as it stands, checked whole. Every way in that
// tells the user of a database fault tells it here: the lookups, the chooser's and the
// editor's read, the editor's OK and, through the lookups, Calculate.
#include <functional>
#include <string>

#include "model/component_db.h"

namespace caldon {

struct AppState;

// True for a refusal that the user can end from the program: a rollback journal that came from
// elsewhere, a database in WAL mode.
bool HasWayOut(const DbFault &fault);

// Tells a database fault: Message(15) with the database and, on a line of its own, the cause
// (DbFaultMessage), title Caption(8). A fault with a way out is asked instead, Yes or No, with
// what ends the refusal and what the program would do; on Yes it does that (a fault there is
// said, and nothing is removed), checks the database whole and says so when it is not. True
// when the way out was taken: the database may be opened again. With `offer` false every fault
// is only told.
bool TellDbRefusal(AppState &state, const DbFault &fault, bool offer = true);

// Runs `attempt` (an opening, a read or a write of the database: true when done, else false
// with its fault). A refusal is told (TellDbRefusal) and, once its way out is taken, the
// attempt is made again on the database as it then stands. True when done; false when told.
bool WithDbWayOut(AppState &state, const std::function<bool(DbFault &)> &attempt);

// The chooser's and the editor's read of the whole table (ReadComponentTable), a fault told
// with its way out. False when told: the dialog does not open.
bool ReadComponentTableForUser(AppState &state, const std::string &path, ComponentTable &table);

// The header of a database file given in `bytes` switched from WAL mode to rollback-journal
// mode (its file format numbers, bytes 18 and 19, set to 1). False, the bytes untouched, when
// they are no database header in WAL mode.
bool SwitchHeaderToRollbackJournal(std::string &bytes);

} // namespace caldon
