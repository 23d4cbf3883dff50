/*
 * Keeps the per-user journal folder and the journal of one running save of several files.
 * OpenJournalFolder makes and vets the folder, and the other free functions only look at what lies
 * in it. HeldJournal is used in order: Begin creates, locks and heads a journal under its
 * being-written name, Note adds each file's entry, and Commit appends the end line and renames the
 * journal to its final name. Withdraw and Remove undo that step by step. The lock lives on fd_
 * until Release closes it.
 */
#include "model/save_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "model/paths.h"

namespace caldon {

PinnedFolder OpenJournalFolder(std::string_view folder, bool create, bool *noRoom) {
  const std::string path = NativePath(folder);
  if (path.empty()) return PinnedFolder();
  std::string plain = path;
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  if (create) {
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(plain), ec);
    // The parents come from create_directories and the folder itself from mkdir with mode 0700; a
    // folder that already exists counts as made and is vetted below like any other.
    const bool made = ::mkdir(plain.c_str(), 0700) == 0 || errno == EEXIST;
    const int error = made ? ec.value() : errno;
    if (noRoom) *noRoom = error == ENOSPC || error == EDQUOT;
  }
  // Only the parent is resolved to its real path, while the last part is opened as it stands;
  // later checks and writes go through the pinned descriptor.
  const std::optional<std::string> parent = RealPath(FolderOf(plain));
  if (!parent) return PinnedFolder();
  int error = 0;
  PinnedFolder pinned = PinnedFolder::Open(JoinPath(*parent, FileTitleOf(plain)), error);
  struct stat st {};
  // A folder owned by another user, or writable by group or others, is refused.
  if (!pinned.IsOpen() || ::fstat(pinned.Fd(), &st) != 0 || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return PinnedFolder();
  return pinned;
}

bool NoJournalFolder(std::string_view folder) {
  const std::string path = NativePath(folder);
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool MayHoldJournals(std::string_view journalFolder) {
  const std::string path = NativePath(journalFolder);
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false; // nothing in it is known to be this user's
  bool found = false;
  for (const std::string &name : EntriesOf(fd)) {
    bool beingWritten = false, told = false;
    struct stat st {};
    // Only a journal of this user's own saves waits for this user.
    found = found || (IsJournalName(name, beingWritten, told) &&
                      ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                      st.st_uid == ::geteuid());
  }
  ::close(fd);
  return found;
}

bool ReadNamedTemporaries(std::string_view journalFolder, std::set<std::string> &named) {
  const PinnedFolder journals = OpenJournalFolder(journalFolder, false);
  // An unusable folder gives NoJournalFolder's answer: true when nothing is there, false when
  // something stands there that could not be used.
  if (!journals.IsOpen()) return NoJournalFolder(journalFolder);
  bool read = true;
  for (const std::string &name : EntriesOf(journals.Fd())) {
    bool beingWritten = false, told = false;
    if (!IsJournalName(name, beingWritten, told)) continue;
    struct stat st {};
    if (::fstatat(journals.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(st.st_mode))
      continue; // no journal of a save (the completion removes it)
    const int fd = ::openat(journals.Fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    std::string text;
    if (fd < 0 || !ReadAll(fd, text)) {
      // Only an entry that vanished between listing and open keeps the result true. A failed read,
      // or any other open error, makes it false, but the remaining journals are still read.
      read = read && fd < 0 && errno == ENOENT; // gone meanwhile
      if (fd >= 0) ::close(fd);
      continue;
    }
    // LooseEntries takes any line that reads as an entry, so a journal still being written, with
    // no end line, names its temporaries too.
    for (const JournalEntry &e : LooseEntries(text)) named.insert(JoinPath(e.folder, e.temporary));
    ::close(fd);
  }
  return read;
}

WriteError HeldJournal::Begin(std::string_view journalFolder, std::size_t count) {
  bool noRoom = false;
  folder_ = OpenJournalFolder(journalFolder, true, &noRoom);
  if (!folder_.IsOpen())
    return noRoom ? WriteError::JournalNotWritten : WriteError::JournalUnusable;
  const int dir = folder_.Fd();
  // Up to 100 random names are tried: a taken name moves on to the next, and any other open
  // failure ends Begin.
  for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
    name_ = JournalFileName(::getpid(), RandomTag());
    writing_ = name_ + std::string(kJournalBeingWritten);
    fd_ = ::openat(dir, writing_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      if (errno != EEXIST) return WriteError::JournalNotWritten;
      continue;
    }
    if (::flock(fd_, LOCK_EX) != 0) {
      ::unlinkat(dir, writing_.c_str(), 0);
      Release();
      return WriteError::JournalNotWritten;
    }
    // A completion that took the lock first, in the moment before ours, has removed it as
    // cut off: it is made again under another name.
    if (!IsEntry(dir, writing_, fd_)) Release();
  }
  if (fd_ < 0) return WriteError::JournalNotWritten;
  text_ = JournalHead(::getpid(), count);
  if (!WriteAll(fd_, text_) || ::fsync(fd_) != 0) {
    Remove();
    return WriteError::JournalNotWritten;
  }
  folder_.Sync();
  return WriteError::None;
}

bool HeldJournal::Note(std::size_t index, const JournalEntry &entry) {
  if (fd_ < 0) return false;
  // An index below noted_ repeats the last noted file, so text_ and the file are cut back to where
  // that entry began. Example: entries 0 and 1 are noted, so noted_ is 2. Note(1, e) truncates to
  // lastEntry_, the start of entry 1, and writes e there.
  if (index < noted_) {
    text_.resize(lastEntry_);
    if (::ftruncate(fd_, static_cast<off_t>(lastEntry_)) != 0) return false;
  }
  noted_ = index + 1;
  lastEntry_ = text_.size();
  const std::string line = EntryLine(entry);
  text_ += line;
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::pwrite(fd_, line.data() + done, line.size() - done,
                               static_cast<off_t>(lastEntry_ + done));
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  return ::fdatasync(fd_) == 0;
}

bool HeldJournal::Commit() {
  if (fd_ < 0) return false;
  const std::string end = EndLine(text_);
  // The final name appears only after the end line is synced.
  if (::lseek(fd_, 0, SEEK_END) < 0 || !WriteAll(fd_, end) || ::fsync(fd_) != 0 ||
      ::renameat(folder_.Fd(), writing_.c_str(), folder_.Fd(), name_.c_str()) != 0)
    return false;
  committed_ = true;
  folder_.Sync();
  return true;
}

void HeldJournal::Withdraw() {
  if (fd_ < 0 || !committed_) return;
  if (IsEntry(folder_.Fd(), name_, fd_) &&
      ::renameat(folder_.Fd(), name_.c_str(), folder_.Fd(), writing_.c_str()) == 0) {
    committed_ = false;
    folder_.Sync();
  }
}

void HeldJournal::Remove() {
  if (fd_ < 0) return;
  // The journal is unlinked under whichever name it has now, and only while that name is still
  // this open file, so a file made later under it is left alone.
  const std::string &now = committed_ ? name_ : writing_;
  if (IsEntry(folder_.Fd(), now, fd_)) ::unlinkat(folder_.Fd(), now.c_str(), 0);
  folder_.Sync();
  Release();
}

void HeldJournal::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

} // namespace caldon
