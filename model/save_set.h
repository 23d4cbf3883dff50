#pragma once
// Saves of several files that a kill cannot leave half done, and the rule that a save writes
// nowhere but inside the folder it belongs to.
//
// A set of two or more files is replaced in three steps: every new content goes to a
// temporary beside its file (synced); a journal naming each temporary and its file is stored
// in the folder that holds them all (written beside, synced, renamed into place, the folder
// synced); then the temporaries are renamed over their files and the journal removed. A save
// cut off between two renames leaves the journal: the next open or save in that folder
// completes the renames before anything is read, so the set is either all old or all new.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/keyed_file.h"

namespace caldon {

// The real path of the file a save to `path` replaces: every link followed, the file's folder
// must exist. Nothing (with the reason) for a link that leads nowhere, a missing folder, or a
// path given in `root` whose real path lies outside the real path of `root` (which may itself
// be a link): a link in the folder to a file or folder elsewhere. A path the user chose
// outside the folder is taken as it is; an empty root sets no limit.
std::optional<std::string> ResolveSaveTarget(std::string_view root, std::string_view path,
                                             WriteError &error);

// One file of a set: its real path and its new bytes.
struct SaveItem {
  std::string path;
  std::string bytes;
};

// Replaces the files as one set (a single file by its rename alone). `saved` tells per file
// whether it was replaced. Before any rename a failure leaves every file as it was; a rename
// that fails after the first is passed over and the others still done, so that only the
// files at fault keep their old content. `fault` is the first file that failed.
WriteError ReplaceFiles(const std::vector<SaveItem> &items, std::vector<bool> &saved,
                        std::size_t &fault);

// Completes the sets cut off in the folder whose save no longer runs; a journal that is
// damaged, or that names a file outside the folder or anything but the program's own
// temporaries, is removed with the temporaries it names and none of its renames is made.
// The program's stale temporaries there are removed next (see RemoveStaleTemporaries). The
// number of sets completed.
int CompleteInterruptedSaves(std::string_view folder);
// The same for the folder of every path and each folder above it up to and including `root`
// (up to the file system's root for a path that `root` does not hold).
void CompleteInterruptedSavesFor(std::string_view root, const std::vector<std::string> &paths);

// The text of a journal of the process `pid`: each temporary and the file it replaces, as
// paths relative to the journal's folder, and a checksum of the whole.
std::string SaveJournalText(long pid,
                            const std::vector<std::pair<std::string, std::string>> &renames);

// For tests: called after each rename of a set with the number of renames made; true stops
// the save there as a kill would, leaving its journal and temporaries behind.
void SetSaveStopHook(std::function<bool(std::size_t)> hook);

} // namespace caldon
