#pragma once
// Part of the save machinery: the removal of the program's temporaries that no save will use.
// The sweep of a folder removes the stale ones, those whose save is gone and that no journal
// names; a completion (model/save_set) removes those that a journal never committed, or a
// damaged one, names. A temporary is removed only while no save holds its lock, a link as
// itself, never followed, and a folder under a temporary's name only when it is empty.
#include <string>
#include <string_view>
#include <vector>

#include "model/save_journal_text.h"

struct stat;

namespace caldon {

// Removes the program's stale temporaries from the folder: those that are the user's own, that
// no save holds, whose process is gone (or that are older than kStaleTemporarySeconds) and that
// no journal of the journal folder names. While the journals cannot be read (the journal folder
// is there but not used, a journal does not read) no temporary goes. One that is no ordinary
// file goes as well: a link as itself, never followed, a folder only when it is empty. A
// journal that the earlier versions left in the folder (".caldon-save.<process id>.journal")
// goes by the same rule of its owner, process and age: no set of it is completed. The number
// removed.
int RemoveStaleTemporaries(std::string_view folder, std::string_view journalFolder);

// Removes the program's temporaries that the entries name, in their folders opened without
// following a link. False when a folder they name is not there now (a stick taken out): what
// lies in it can only go once it is back.
bool DropTemporaries(const std::vector<JournalEntry> &entries);

// Removes what stands under a temporary's name but is no file (`st` is its look, not
// followed): a link as itself, never followed; a folder only when it is empty, as nothing of
// a save is ever in one. True when it went.
bool RemoveNoFile(int folder, const std::string &name, const struct stat &st);

} // namespace caldon
