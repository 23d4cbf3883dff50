#pragma once
// Part of the save machinery: several files replaced as one set, so that a kill leaves them all
// old or all new, and the completion of the sets that a kill cut off, which every start, open
// and save runs first. The program's files reach it through FileBatch (model/save_batch). The
// journal that holds a set together is model/save_journal (the journal folder, and the journal
// held while its save runs) and model/save_journal_text (what a journal says); one file is
// replaced through model/save_file_replace. Beside it: the sweep of stale temporaries
// (model/save_sweep) and the rule of where a save may write (model/save_target).
//
// A set of two or more files is replaced in three steps. First a journal is begun in the
// user's journal folder, locked by the save until it ends, and every new content goes to a
// temporary beside its file (synced); each temporary's entry (the file's real folder, the
// temporary, the file and the file as it stood before: device, inode, size, time, or absent)
// is in the journal, synced, before the temporary is created. Then the journal is committed
// (its end line written and synced, renamed into place, the folder synced). Last the
// temporaries are renamed over their files and the journal removed. The journal folder is one
// per user, so every start, open and save finds the journals of every set, wherever its files
// lie. A journal whose lock can be taken belongs to a save that no longer runs. When it was
// committed its set is completed, but a temporary is renamed only while its file is still the
// one the journal saw; a file changed since belongs to a later save, which wins. When it was
// not, nothing of it is followed: the temporaries it names are removed, and the old files
// stand. A single file is saved the same way without the commit: its journal only names its
// temporary until the rename.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/save_file_replace.h"
#include "model/save_journal_text.h" // the text of the journals that a completion reads

namespace caldon {

// One file of a set: its real path (see ResolveSaveTarget, model/save_target.h) and its new
// bytes.
struct SaveItem {
  std::string path;
  std::string bytes;
};

// Replaces the files as one set (a single file by its rename alone), the set's journal in
// `journalFolder`. `saved` tells per file whether it was replaced. Before any rename a
// failure leaves every file as it was; a rename that fails after the first is passed over and
// the others still done, so that only the files at fault keep their old content. `fault` is
// the first file that failed. A link that stands where a file goes is replaced, not followed.
// A set is not saved when the journal folder cannot be used (JournalUnusable) or its journal
// cannot be written there (JournalNotWritten); a single file is saved without a journal when
// the folder cannot be used.
WriteError ReplaceFiles(std::string_view journalFolder, const std::vector<SaveItem> &items,
                        std::vector<bool> &saved, std::size_t &fault);

// A set whose completion could not finish: its files (real paths), the folder that refused a
// rename (or could not be opened; empty when a temporary was lost and nothing more can be
// done), and whether the user was told of it before.
struct UnfinishedSave {
  std::vector<std::string> files;
  std::string folder;
  bool toldBefore = false;
};
struct CompletedSaves {
  int completed = 0; // sets completed now
  std::vector<UnfinishedSave> unfinished;
  // The journal folder is there but is not used (a link, another owner, others may write to
  // it, or it cannot be opened).
  bool folderRefused = false;
  // Such a folder holds journals of this user's saves: they wait, untouched, until it is the
  // user's alone again.
  bool journalsRefused = false;
};

// Completes the sets of the journal folder whose save no longer runs. A journal that was never
// committed, that is damaged, or that names anything but the program's own temporaries beside
// their files, is removed with the temporaries it names (those that no save holds, in folders
// opened without following a link) and none of its renames is made; one never committed is
// kept while a folder it names is not there, until its temporaries there can go. A journal that
// cannot finish (a folder refuses the rename or is not there) keeps what is left to do and is
// marked as told, so that it is reported once; it is tried again at every completion. A
// temporary's name under which stands no file goes as a stale one does (a folder only when
// empty).
// Anything of the program's in the journal folder that no save can use (a journal that is a
// folder or a link) is removed.
CompletedSaves CompleteInterruptedSaves(std::string_view journalFolder);

// Lets a write beyond the process's file-size limit (ulimit -f) fail as a write fault, which
// the save reports with the old file kept, instead of the signal ending the program and the
// unsaved work with it. Called once, at the program's start.
void IgnoreFileSizeSignal();

// The save machinery's test hooks, all in one place (one program-wide object, SaveHooks()).
// Each is empty in the program; a test sets a field (SaveHooks().stopAfterRename = ...) and
// clears it again (= nullptr).
struct SaveTestHooks {
  // Called after each rename of a set with the number of renames made; true stops the save
  // there as a kill would, leaving its journal and temporaries behind.
  std::function<bool(std::size_t)> stopAfterRename;
  // Called after each temporary of a save is written, with the number written so far, before
  // the set's journal is committed; true stops the save there as a kill would, leaving its
  // journal, not yet committed, and its temporaries behind.
  std::function<bool(std::size_t)> stopAfterTemporary;
  // Called with each file's real path after the save's checks, just before its folder is
  // opened and its temporary written.
  std::function<void(const std::string &)> beforeWrite;
  // Called with the folder before each rename of a completion; true makes the rename fail as
  // in a folder that may not be written to.
  std::function<bool(const std::string &)> completionRename;
};
SaveTestHooks &SaveHooks();

} // namespace caldon
