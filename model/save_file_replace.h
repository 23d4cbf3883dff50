#pragma once
// Part of the save machinery: the bytes of a file, read as they are or decoded into lines, and
// the crash-safe replacement of a file: written whole to a temporary file beside it, flushed,
// and renamed over the old one, so a failed write leaves the old file as it was. The keyed
// format (model/keyed_file) and the save set (model/save_set) write through this.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/save_pinned_folder.h"

namespace caldon {

enum class FileStatus { Ok, Missing, Fault };

std::vector<std::string> SplitLines(std::string_view text);
// Every line followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string> &lines);
// The bytes of a file as they are.
FileStatus ReadFileBytes(std::string_view path, std::string &bytes);
// The decoded text of a file, split into lines.
FileStatus ReadTextLines(std::string_view path, std::vector<std::string> &lines);
// True when the file exists and may not be written (no write permission bit, or no access).
bool IsReadOnlyFile(std::string_view path);
enum class WriteError {
  None,
  NoFileName,
  NotAFile,
  ReadOnly,
  CannotCreate,
  WriteFailed,
  Unreadable,        // the file's old content, which the new one builds on, could not be read
  OutsideFolder,     // the file, or the folder it is in, lies outside the folder saves belong to
  BrokenLink,        // the file is a symbolic link to nothing
  JournalUnusable,   // the user's journal folder could not be made, or is not the user's alone
  JournalNotWritten, // the save's journal could not be written in that folder (no room)
};

// What a save does with a link that stands where its file goes.
enum class LinkRule {
  Follow,  // the file the link points to is replaced (the path was not resolved before)
  Replace, // the link itself is replaced: the path is the real path a check resolved already
};

// The replacement of one file in two steps, so that several files can be written before any of
// them is replaced. Prepare opens the file's folder once (see PinnedFolder), writes the new
// bytes to a temporary beside the file (hidden, named after it, created anew, locked while it
// is in use) and syncs it; Replace renames the temporary over the file in that same folder. A
// temporary that was prepared but not used is removed when the object goes. A read-only file
// is not replaced unless Prepare is told to; on failure the old file is untouched and the
// result says why.
class PendingFile {
public:
  // Told the name of each temporary just before it is created (the folder, the file's name and
  // its state before are known by then), so that a record of it exists before the temporary
  // does; false (the record could not be written) refuses the temporary, and Prepare fails
  // with JournalNotWritten.
  using TemporaryNotice = std::function<bool(const PendingFile &, const std::string &temporary)>;

  explicit PendingFile(std::string_view path, LinkRule links = LinkRule::Follow);
  ~PendingFile();
  PendingFile(PendingFile &&other) noexcept;
  PendingFile(const PendingFile &) = delete;
  PendingFile &operator=(const PendingFile &) = delete;
  PendingFile &operator=(PendingFile &&) = delete;

  WriteError Prepare(std::string_view bytes, bool evenReadOnly = false,
                     const TemporaryNotice &notice = {});
  WriteError Replace();
  // The file replaced (its real folder and name) and the prepared temporary.
  const std::string &Target() const { return target_; }
  std::string Temporary() const;
  const std::string &Folder() const { return folder_.Path(); }
  const std::string &Name() const { return name_; }
  const std::string &TemporaryName() const { return tempName_; }
  // The file as it stood when the temporary was prepared.
  const FileState &Before() const { return before_; }
  // Makes the renames in the file's folder durable.
  void SyncFolder() const { folder_.Sync(); }
  // Forgets the temporary without removing it and lets go of its lock: a save of several files
  // cut off after its journal was stored leaves its temporaries for the journal's completion.
  void Release();

private:
  void Drop();
  std::string path_; // as given
  LinkRule links_;
  PinnedFolder folder_;
  std::string target_;   // the real path of the file replaced
  std::string name_;     // its name in the folder
  std::string tempName_; // the prepared temporary, empty when there is none
  int tempFd_ = -1;      // held open with its lock until the rename
  FileState before_;
};

// Replaces (or creates) the file with the bytes through a PendingFile, a read-only file too
// when `evenReadOnly` says so.
WriteError WriteFileAtomic(std::string_view path, std::string_view bytes,
                           LinkRule links = LinkRule::Follow, bool evenReadOnly = false);

// The temporaries the program writes beside a file: "." + file name + "." + the process id of
// the save + "." + six characters + this suffix. The save that writes one holds a lock on it
// until its rename. A temporary is stale once no save holds it and its process is gone (or,
// for one that names no running process, after kStaleTemporarySeconds), unless a journal still
// names it: the temporaries of a save that was cut off wait for its journal's completion, which
// renames them (a committed set) or removes them (see model/save_set.h).
inline constexpr const char *kTemporarySuffix = ".caldon-tmp";
inline constexpr int kStaleTemporarySeconds = 600;
// True for the name of one of the program's temporaries; `pid` the process named in it (0
// when it names none).
bool IsOwnTemporary(std::string_view name, long &pid);
// True when a process of that id runs (the program's own process included).
bool ProcessRuns(long pid);
// A short Dutch sentence for the second line of a write-fault message.
std::string WriteErrorText(WriteError error);

} // namespace caldon
