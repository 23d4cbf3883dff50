#include "model/save_sweep.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <set>

#include "model/paths.h"
#include "model/save_file_replace.h"
#include "model/save_journal.h"

namespace caldon {

namespace {

// Removes the file `name` of the folder unless a save holds its lock, and only while the entry
// is the file whose lock was taken; true when it went.
bool RemoveUnheld(int folder, const std::string &name) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsEntry(folder, name, fd) &&
                       ::unlinkat(folder, name.c_str(), 0) == 0;
  ::close(fd);
  return removed;
}

// Removes a temporary that a journal names, when it stands there as one of the program's and no
// save holds its lock (what is no file goes as RemoveNoFile says).
void DropTemporary(int folder, const std::string &name) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISREG(st.st_mode)) {
    RemoveNoFile(folder, name, st);
    return;
  }
  RemoveUnheld(folder, name);
}

} // namespace

bool RemoveNoFile(int folder, const std::string &name, const struct stat &st) {
  return ::unlinkat(folder, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0;
}

bool DropTemporaries(const std::vector<JournalEntry> &entries) {
  bool all = true;
  for (const JournalEntry &e : entries) {
    if (!PlausibleEntry(e)) continue;
    int error = 0;
    const PinnedFolder folder = PinnedFolder::Open(e.folder, error);
    if (!folder.IsOpen()) {
      if (error == ENOENT) all = false;
      continue;
    }
    DropTemporary(folder.Fd(), e.temporary);
    folder.Sync();
  }
  return all;
}

int RemoveStaleTemporaries(std::string_view folder, std::string_view journalFolder) {
  const auto real = RealPath(NativePath(folder));
  if (!real) return 0;
  int error = 0;
  const PinnedFolder pinned = PinnedFolder::Open(*real, error);
  if (!pinned.IsOpen()) return 0;
  const int dir = pinned.Fd();
  // The temporaries the journals name wait for their completion. While the journals cannot
  // all be read (the journal folder is not used, a journal does not read), no temporary goes:
  // one of them may be named there.
  std::set<std::string> named;
  bool namesRead = false, journalsRead = true;

  const std::time_t now = std::time(nullptr);
  const uid_t user = ::geteuid();
  int removed = 0;
  for (const std::string &name : EntriesOf(dir)) {
    long pid = 0;
    const bool earlier = IsEarlierJournal(name, pid);
    if (!earlier && !IsOwnTemporary(name, pid)) continue;
    // Only what is the user's own goes: in a folder that others may write to, another user's
    // temporaries wait for that user's journals.
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != user) continue;
    if (earlier) {
      // Of no use to any save now: its temporaries are cleared as stale, and a set it names is
      // never completed, as it cannot tell a file replaced since from the one it saw. It goes
      // once its process is gone, a link as itself, never followed; a folder is left.
      if (S_ISDIR(st.st_mode)) continue;
      if (now - st.st_mtime < kStaleTemporarySeconds && ProcessRuns(pid)) continue;
      if (::unlinkat(dir, name.c_str(), 0) == 0) ++removed;
      continue;
    }
    if (!S_ISREG(st.st_mode)) { // a link or a folder: of no use to any save
      if (RemoveNoFile(dir, name, st)) ++removed;
      continue;
    }
    if (!namesRead) {
      namesRead = true;
      journalsRead = ReadNamedTemporaries(journalFolder, named);
    }
    if (!journalsRead || named.count(JoinPath(pinned.Path(), name)) != 0) continue;
    // A save that runs holds its temporaries' locks, and one just made belongs to a process
    // that runs.
    const bool young = now - st.st_mtime < kStaleTemporarySeconds;
    if (young && (pid == 0 || ProcessRuns(pid))) continue;
    if (RemoveUnheld(dir, name)) ++removed;
  }
  if (removed > 0) pinned.Sync();
  return removed;
}

} // namespace caldon
