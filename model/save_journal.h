#pragma once
// Part of the save machinery: the user's journal folder and the journal a save of several
// files holds there while it runs (its text is model/save_journal_text). The folder is one per
// user, so that every start, open and save finds the journals of every set, wherever its files
// lie; one that others could write to is never used, as a journal there could be forged. A
// journal is locked by its save from before anything is in it until the save ends: a journal
// whose lock can be taken belongs to a save that no longer runs (see model/save_set).
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "model/save_file_replace.h"
#include "model/save_journal_text.h"

namespace caldon {

// Opens the user's journal folder, made (for the user alone) when `create` asks for it. A
// folder that is a link, that belongs to someone else or that others may write to is not
// used: a journal there could be forged. `noRoom` tells that the folder could not be made for
// lack of room.
PinnedFolder OpenJournalFolder(std::string_view folder, bool create, bool *noRoom = nullptr);
// True when no journal can lie at the path: nothing stands there, or a file stands in its way.
bool NoJournalFolder(std::string_view folder);
// True when a journal folder that is not used may hold journals of this user's saves: it lists
// a journal's name that is this user's. Only the names and owners are looked at; nothing in it
// is read. A folder that cannot be listed holds nothing known to be this user's.
bool MayHoldJournals(std::string_view journalFolder);
// Puts the temporaries that the journals of the journal folder name (each its folder joined
// with its name) in `named`, for the sweep to leave them to their completion. False while the
// journals cannot all be read: the folder is there but not used, or a journal does not read (one
// removed meanwhile is passed over). A folder that is not there names none.
bool ReadNamedTemporaries(std::string_view journalFolder, std::set<std::string> &named);

// The journal of a save that runs, held open with its lock until the save ends. It is begun
// before the save's first temporary, and each temporary's entry is in it (synced) before the
// temporary is created: whatever a kill leaves of the save, wherever it lies, is named there.
// Until it is committed its name ends in ".new", and such a journal is never followed: the
// temporaries it names are removed. Commit adds the end line and renames it into place; from
// then on a kill leaves a set that the next completion finishes.
class HeldJournal {
public:
  HeldJournal() = default;
  // The save has ended (or given up): the journal goes. The temporaries go before it.
  ~HeldJournal() { Remove(); }
  HeldJournal(const HeldJournal &) = delete;
  HeldJournal &operator=(const HeldJournal &) = delete;

  // Makes the journal in the journal folder: created under a name of its own, locked before
  // anything is in it, its head written and synced, the folder synced. JournalUnusable when
  // the folder is not used (see OpenJournalFolder), JournalNotWritten when the folder is the
  // user's but the journal could not be written in it (no room).
  WriteError Begin(std::string_view journalFolder, std::size_t count);
  // Puts the entry of the save's file `index` in, synced, before its temporary is created. A
  // second entry for the same file (its first temporary's name was taken) replaces the first.
  bool Note(std::size_t index, const JournalEntry &entry);
  // Every temporary is written: the end line goes in, synced, and the journal is renamed into
  // place, the folder synced. From here a kill leaves a set to be completed.
  bool Commit();
  // Nothing of the set was replaced and the save gives up: the journal goes back to one that
  // is never followed before the temporaries go.
  void Withdraw();
  // The save has ended: the journal goes.
  void Remove();
  // Lets go of the lock, leaving the journal as a kill would.
  void Release();

private:
  PinnedFolder folder_;
  std::string name_, writing_; // committed, and while it is written
  std::string text_;           // what is in it
  std::size_t noted_ = 0;      // the entries in it
  std::size_t lastEntry_ = 0;  // where the last entry begins
  bool committed_ = false;
  int fd_ = -1;
};

} // namespace caldon
