#pragma once
// The save machinery as the program's files use it: several files saved as one set, the saves
// that were cut off completed before a file is read or written, and the words for a fault.
// Below it lie, read from the top: the set replaced as one and the completion of the sets cut
// off (save_set), the journal that holds a set together (save_journal, and its text in
// save_journal_text), the sweep of stale temporaries (save_sweep), the rule of where a save may
// write (save_target), the replacement of one file (save_file_replace) in its folder held open
// (save_pinned_folder), and the keyed format of the content (keyed_file).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/keyed_file.h"
#include "model/save_set.h"
#include "model/save_sweep.h" // the sweep that a read and the start run

namespace caldon {

struct AppState;

// The reason of a write fault in the language's words.
std::string WriteFaultReason(const AppState &state, WriteError error);

// The folder of the save journals: Paths.JournalDir, else the user's own (SaveJournalFolder).
std::string JournalFolderOf(const AppState &state);
// Completes what saves that were cut off left behind (see CompleteInterruptedSaves). A set
// that cannot finish is reported once, in a message that names the files that may not belong
// together and the folder that refused. The sets that are still unfinished.
std::vector<UnfinishedSave> FinishInterruptedSaves(AppState &state);
// Before a file is read: the same, the file's folder cleared of stale temporaries, and a word
// when the file belongs to a set that could not be completed (once per set and run).
void FinishSavesBeforeReading(AppState &state, std::string_view path);
// At the start, before a project is opened: the same, and the stale temporaries of the data
// folder, its part folders and the program's settings folder removed. A journal folder that
// cannot be used (not the user's alone, or not to be opened) is named once, as such; a save
// that waits there is told of only when the folder holds a journal of this user's.
void FinishInterruptedSavesAtStart(AppState &state);

// Several files saved as one: one keyed-file writer per file (the same file, however spelled,
// gets the same writer); each file's new content is built once, as after the same writes one
// key at a time. A file given in the data folder must stay in it once its links are followed
// (see ResolveSaveTarget); the first look at a file completes the saves that were cut off
// (see FinishInterruptedSaves) and clears the stale temporaries of its folder. Commit replaces the
// files whose content changed as one set (see ReplaceFiles): a failure or a kill leaves them all
// old or all new, unless a rename itself fails part-way, and then the message names the files that
// were saved and those that were not.
class FileBatch {
public:
  explicit FileBatch(AppState &state) : state_(state) {}
  KeyedFileWriter &For(std::string_view path);
  // The whole new content of a file that is no keyed file (a report).
  void Put(std::string_view path, std::string bytes);
  // Saves every file; false when one failed. A failure shows one message: Message(27) with the
  // file at fault and why, and, for several files, which were saved and which were not.
  bool Commit();

private:
  struct Entry {
    std::string key;
    std::unique_ptr<KeyedFileWriter> writer; // none for a file given whole
    std::string path, bytes;
  };
  Entry &Find(std::string_view path);
  AppState &state_;
  std::vector<Entry> entries_;
  bool completed_ = false; // the saves cut off were completed before the first file was read
};

} // namespace caldon
