#include "model/save_set.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include "model/paths.h"
#include "model/save_journal.h"
#include "model/save_sweep.h"

namespace caldon {

namespace {

// What became of one journal whose save no longer runs.
enum class Outcome { Completed, Discarded, Kept, Lost };

// Completes or discards the journal held open (and locked) as `fd`.
Outcome RollForward(int fd, std::vector<std::string> &files, std::string &refused) {
  std::string text;
  std::optional<std::vector<JournalEntry>> entries;
  if (ReadAll(fd, text)) entries = ParseJournal(text);
  bool whole = entries.has_value();
  if (whole)
    for (const JournalEntry &e : *entries) whole = whole && PlausibleEntry(e);
  if (!whole) {
    // Nothing of it is followed; the temporaries it names go.
    DropTemporaries(entries ? *entries : LooseEntries(text));
    return Outcome::Discarded;
  }
  bool kept = false, lost = false;
  for (const JournalEntry &e : *entries) {
    files.push_back(JoinPath(e.folder, e.file));
    int error = 0;
    const PinnedFolder folder = PinnedFolder::Open(e.folder, error);
    if (!folder.IsOpen()) { // not there now (a stick taken out), or a link put in its path
      kept = true;
      if (refused.empty()) refused = e.folder;
      continue;
    }
    const int dir = folder.Fd();
    const FileState now = FileStateAt(dir, e.file);
    struct stat ts {};
    const bool present = ::fstatat(dir, e.temporary.c_str(), &ts, AT_SYMLINK_NOFOLLOW) == 0;
    if (!present || !S_ISREG(ts.st_mode)) {
      // Renamed before the cut, unless the file is still the old one: then the new content
      // is gone (a temporary removed by another hand, or one that was no file of ours).
      if (present) RemoveNoFile(dir, e.temporary, ts);
      if (now == e.before) lost = true;
      continue;
    }
    if (now != e.before) { // a later save replaced the file: it wins
      ::unlinkat(dir, e.temporary.c_str(), 0);
      folder.Sync();
      continue;
    }
    const auto &hook = SaveHooks().completionRename;
    if ((hook && hook(folder.Path())) ||
        ::renameat(dir, e.temporary.c_str(), dir, e.file.c_str()) != 0) {
      kept = true;
      if (refused.empty()) refused = folder.Path();
      continue;
    }
    folder.Sync();
  }
  if (kept) return Outcome::Kept;
  return lost ? Outcome::Lost : Outcome::Completed;
}

} // namespace

WriteError ReplaceFiles(std::string_view journalFolder, const std::vector<SaveItem> &items,
                        std::vector<bool> &saved, std::size_t &fault) {
  saved.assign(items.size(), false);
  fault = 0;
  if (items.empty()) return WriteError::None;
  // The journal is begun before the first temporary. It outlives the temporaries: on every way
  // out they are removed first, then the journal. A single file that cannot have one (the
  // journal folder cannot be used) is still saved, as it always could be; a set is not.
  HeldJournal journal;
  const WriteError begun = journal.Begin(journalFolder, items.size());
  const bool journaled = begun == WriteError::None;
  if (!journaled && items.size() > 1) return begun;
  std::vector<PendingFile> pending;
  pending.reserve(items.size());
  const auto &cut = SaveHooks().stopAfterTemporary;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (SaveHooks().beforeWrite) SaveHooks().beforeWrite(items[i].path);
    // The path is the real path the save's check found: a link that stands there now was put
    // in since, and is replaced, not followed.
    pending.emplace_back(items[i].path, LinkRule::Replace);
    PendingFile::TemporaryNotice notice;
    if (journaled)
      notice = [&journal, i](const PendingFile &file, const std::string &temporary) {
        return journal.Note(i, {file.Folder(), temporary, file.Name(), file.Before()});
      };
    const WriteError error = pending.back().Prepare(items[i].bytes, false, notice);
    if (error != WriteError::None) {
      fault = i;
      return error; // the temporaries written so far go with their owners
    }
    if (cut && cut(i + 1)) { // cut off here, as by a kill
      for (PendingFile &p : pending) p.Release();
      journal.Release();
      fault = i;
      return WriteError::WriteFailed;
    }
  }
  const auto &hook = SaveHooks().stopAfterRename;
  if (items.size() == 1) {
    const WriteError error = pending[0].Replace();
    saved[0] = error == WriteError::None;
    if (saved[0]) pending[0].SyncFolder();
    return error;
  }

  if (!journal.Commit()) return WriteError::JournalNotWritten;
  WriteError first = WriteError::None;
  for (std::size_t i = 0; i <= pending.size(); ++i) {
    if (hook && hook(i)) { // cut off here, as by a kill
      for (PendingFile &p : pending) p.Release();
      journal.Release();
      fault = i < pending.size() ? i : 0;
      return WriteError::WriteFailed;
    }
    if (i == pending.size()) break;
    const WriteError error = pending[i].Replace();
    if (error == WriteError::None) {
      saved[i] = true;
    } else if (i == 0) {
      journal.Withdraw(); // nothing replaced: every file keeps its old content
      return error;
    } else if (first == WriteError::None) {
      first = error;
      fault = i;
    }
  }
  std::set<std::string> synced;
  for (const PendingFile &p : pending)
    if (synced.insert(p.Folder()).second) p.SyncFolder();
  journal.Remove();
  return first;
}

CompletedSaves CompleteInterruptedSaves(std::string_view journalFolder) {
  CompletedSaves result;
  const PinnedFolder folder = OpenJournalFolder(journalFolder, false);
  if (!folder.IsOpen()) {
    result.folderRefused = !NoJournalFolder(journalFolder);
    result.journalsRefused = result.folderRefused && MayHoldJournals(journalFolder);
    return result;
  }
  const int dir = folder.Fd();
  for (const std::string &name : EntriesOf(dir)) {
    bool beingWritten = false, told = false;
    if (!IsJournalName(name, beingWritten, told)) continue;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode)) { // a folder or a link of that name is no journal of a save
      RemoveEntryAt(dir, name);
      continue;
    }
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // A save that runs holds the lock; one that was cut off holds nothing. A journal removed
    // while this one waited was its own save's.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !IsEntry(dir, name, fd)) {
      ::close(fd);
      continue;
    }
    if (beingWritten) {
      // Cut off before it was committed: no rename was made, the old files stand. It is never
      // followed; the temporaries it names go, wherever they lie, and then the journal, unless
      // a folder it names is not there now: then it is kept until that folder is back.
      std::string text;
      if (ReadAll(fd, text) && DropTemporaries(LooseEntries(text)))
        ::unlinkat(dir, name.c_str(), 0);
      ::close(fd);
      continue;
    }
    UnfinishedSave unfinished;
    unfinished.toldBefore = told;
    const Outcome outcome = RollForward(fd, unfinished.files, unfinished.folder);
    if (outcome == Outcome::Kept) {
      // Kept for the next completion, marked so that the user is told once.
      if (!told) {
        ::renameat(dir, name.c_str(), dir, ToldJournalName(name).c_str());
      }
    } else {
      ::unlinkat(dir, name.c_str(), 0);
    }
    ::close(fd);
    if (outcome == Outcome::Completed) ++result.completed;
    if (outcome == Outcome::Kept || outcome == Outcome::Lost) {
      if (outcome == Outcome::Lost) unfinished.folder.clear();
      result.unfinished.push_back(std::move(unfinished));
    }
  }
  folder.Sync();
  return result;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

SaveTestHooks &SaveHooks() {
  static SaveTestHooks hooks;
  return hooks;
}

} // namespace caldon
