#include "model/save_set.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

#include "model/paths.h"

namespace caldon {

namespace {

std::optional<std::string> RealPath(const std::string &path) {
  char resolved[PATH_MAX];
  if (::realpath(path.empty() ? "." : path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

// True when `path` is `folder` itself or lies in it (both real paths).
bool WithinOrAt(const std::string &folder, const std::string &path) {
  if (folder == "/") return !path.empty() && path[0] == '/';
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// True when the path, made absolute but with its links and ".." as they stand, begins with the
// folder.
bool InFolderAsGiven(std::string_view folder, const std::string &path) {
  std::string base = AbsolutePath(NativePath(folder));
  if (base.empty() || base.back() != '/') base += '/';
  return AbsolutePath(path).compare(0, base.size(), base) == 0;
}

// ---- The journal folder --------------------------------------------------------------------

// Opens the user's journal folder, made (for the user alone) when `create` asks for it. A
// folder that is a link, that belongs to someone else or that others may write to is not
// used: a journal there could be forged. `noRoom` tells that the folder could not be made for
// lack of room.
PinnedFolder OpenJournalFolder(std::string_view folder, bool create, bool *noRoom = nullptr) {
  const std::string path = NativePath(folder);
  if (path.empty()) return PinnedFolder();
  std::string plain = path;
  while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
  if (create) {
    std::error_code ec;
    std::filesystem::create_directories(FolderOf(plain), ec);
    const bool made = ::mkdir(plain.c_str(), 0700) == 0 || errno == EEXIST;
    const int error = made ? ec.value() : errno;
    if (noRoom) *noRoom = error == ENOSPC || error == EDQUOT;
  }
  const std::optional<std::string> parent = RealPath(FolderOf(plain));
  if (!parent) return PinnedFolder();
  int error = 0;
  PinnedFolder pinned = PinnedFolder::Open(JoinPath(*parent, FileTitleOf(plain)), error);
  struct stat st {};
  if (!pinned.IsOpen() || ::fstat(pinned.Fd(), &st) != 0 || st.st_uid != ::geteuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return PinnedFolder();
  return pinned;
}

// True when no journal can lie at the path: nothing stands there, or a file stands in its way.
bool NoJournalFolder(std::string_view folder) {
  const std::string path = NativePath(folder);
  struct stat st {};
  return !path.empty() && ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// ---- The journal's text --------------------------------------------------------------------

constexpr std::string_view kJournalHeader = "caldon save journal 2";
constexpr std::string_view kJournalPrefix = "save.";
constexpr std::string_view kToldMark = ".told";
constexpr std::string_view kBeingWritten = ".new";

std::uint64_t Checksum(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = digits[value & 15];
  return out;
}

// A path on one line of the journal: blanks, control characters and "%" as "%" + two hex
// digits.
std::string Escape(std::string_view path) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '%') {
      out += '%';
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = value(text[i + 1]), lo = value(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// True for a real absolute path: no empty, "." or ".." part.
bool IsRealFolder(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  if (path == "/") return true;
  std::size_t start = 1;
  for (;;) {
    const auto slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool IsBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// True for an entry whose folder is a real path and whose temporary is one of the program's,
// beside its file and named after it.
bool PlausibleEntry(const JournalEntry &e) {
  if (!IsRealFolder(e.folder) || !IsBareName(e.temporary) || !IsBareName(e.file)) return false;
  long pid = 0;
  return IsOwnTemporary(e.temporary, pid) && e.temporary.rfind("." + e.file + ".", 0) == 0;
}

// A journal's text: its head (the process and the number of entries), a line per entry and, once
// every entry is in, the end line with the checksum of all before it.
std::string JournalHead(long pid, std::size_t count) {
  return std::string(kJournalHeader) + "\n" + std::to_string(pid) + "\n" + std::to_string(count) +
         "\n";
}
std::string EntryLine(const JournalEntry &e) {
  return Escape(e.folder) + "\t" + Escape(e.temporary) + "\t" + Escape(e.file) + "\t" +
         e.before.Text() + "\n";
}
std::string EndLine(std::string_view text) { return "end " + Hex(Checksum(text)) + "\n"; }

std::string JournalText(long pid, const std::vector<JournalEntry> &entries) {
  std::string text = JournalHead(pid, entries.size());
  for (const JournalEntry &e : entries) text += EntryLine(e);
  return text + EndLine(text);
}

// One entry line; nothing when it does not read.
std::optional<JournalEntry> ParseEntry(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (fields.size() != 4) return std::nullopt;
  const auto folder = Unescape(fields[0]);
  const auto temp = Unescape(fields[1]);
  const auto file = Unescape(fields[2]);
  const auto before = FileState::Parse(fields[3]);
  if (!folder || !temp || !file || !before) return std::nullopt;
  return JournalEntry{*folder, *temp, *file, *before};
}

// The entries of a journal's text; nothing when the text is damaged (a wrong header, owner,
// count or checksum, an entry that does not read).
std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text) {
  const auto endAt = text.rfind("end ");
  if (endAt == std::string_view::npos || (endAt > 0 && text[endAt - 1] != '\n')) return {};
  if (text.substr(endAt) != EndLine(text.substr(0, endAt))) return {};
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < endAt;) {
    const auto nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  if (lines.size() < 3 || lines[0] != kJournalHeader || lines[1].empty() ||
      lines[1].find_first_not_of("0123456789") != std::string_view::npos ||
      lines[2] != std::to_string(lines.size() - 3))
    return {};
  std::vector<JournalEntry> entries;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    auto entry = ParseEntry(lines[i]);
    if (!entry) return {};
    entries.push_back(std::move(*entry));
  }
  return entries;
}

// The entries that can still be read from a damaged journal, so that its temporaries can go.
std::vector<JournalEntry> LooseEntries(std::string_view text) {
  std::vector<JournalEntry> entries;
  for (std::size_t start = 0; start < text.size();) {
    auto nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    if (auto entry = ParseEntry(text.substr(start, nl - start))) entries.push_back(*entry);
    start = nl + 1;
  }
  return entries;
}

// True for the name of a journal: "save." ... ".journal", or ".journal.new" for one being
// written; `told` when the user was told that it could not finish.
bool IsJournalName(std::string_view name, bool &beingWritten, bool &told) {
  beingWritten = name.size() > kBeingWritten.size() &&
                 name.substr(name.size() - kBeingWritten.size()) == kBeingWritten;
  if (beingWritten) name.remove_suffix(kBeingWritten.size());
  const std::string_view suffix = kJournalSuffix;
  if (name.size() <= kJournalPrefix.size() + suffix.size() ||
      name.substr(0, kJournalPrefix.size()) != kJournalPrefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return false;
  name.remove_suffix(suffix.size());
  told = name.size() > kToldMark.size() && name.substr(name.size() - kToldMark.size()) == kToldMark;
  return true;
}

// True for a journal of the earlier versions, which lay in a folder that held every file of
// its set: ".caldon-save." + the process id + ".journal", with ".new" while it was written.
bool IsEarlierJournal(std::string_view name, long &pid) {
  constexpr std::string_view prefix = ".caldon-save.";
  pid = 0;
  if (name.size() > kBeingWritten.size() &&
      name.substr(name.size() - kBeingWritten.size()) == kBeingWritten)
    name.remove_suffix(kBeingWritten.size());
  const std::string_view suffix = kJournalSuffix;
  if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return false;
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 9) return false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    pid = pid * 10 + (c - '0');
  }
  return true;
}

// The journal of a save that runs, held open with its lock until the save ends. It is begun
// before the save's first temporary, and each temporary's entry is in it (synced) before the
// temporary is created: whatever a kill leaves of the save, wherever it lies, is named there.
// Until it is committed its name ends in ".new", and such a journal is never followed: the
// temporaries it names are removed. Commit adds the end line and renames it into place; from
// then on a kill leaves a set that the next completion finishes.
class HeldJournal {
public:
  // The save has ended (or given up): the journal goes. The temporaries go before it.
  ~HeldJournal() { Remove(); }

  // Makes the journal in the journal folder: created under a name of its own, locked before
  // anything is in it, its head written and synced, the folder synced. JournalUnusable when
  // the folder is not used (see OpenJournalFolder), JournalNotWritten when the folder is the
  // user's but the journal could not be written in it (no room).
  WriteError Begin(std::string_view journalFolder, std::size_t count) {
    bool noRoom = false;
    folder_ = OpenJournalFolder(journalFolder, true, &noRoom);
    if (!folder_.IsOpen())
      return noRoom ? WriteError::JournalNotWritten : WriteError::JournalUnusable;
    const int dir = folder_.Fd();
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
      name_ = JournalFileName(::getpid(), RandomTag());
      writing_ = name_ + std::string(kBeingWritten);
      fd_ =
          ::openat(dir, writing_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

  // Puts the entry of the save's file `index` in, synced, before its temporary is created. A
  // second entry for the same file (its first temporary's name was taken) replaces the first.
  bool Note(std::size_t index, const JournalEntry &entry) {
    if (fd_ < 0) return false;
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

  // Every temporary is written: the end line goes in, synced, and the journal is renamed into
  // place, the folder synced. From here a kill leaves a set to be completed.
  bool Commit() {
    if (fd_ < 0) return false;
    const std::string end = EndLine(text_);
    if (::lseek(fd_, 0, SEEK_END) < 0 || !WriteAll(fd_, end) || ::fsync(fd_) != 0 ||
        ::renameat(folder_.Fd(), writing_.c_str(), folder_.Fd(), name_.c_str()) != 0)
      return false;
    committed_ = true;
    folder_.Sync();
    return true;
  }

  // Nothing of the set was replaced and the save gives up: the journal goes back to one that
  // is never followed before the temporaries go.
  void Withdraw() {
    if (fd_ < 0 || !committed_) return;
    if (IsEntry(folder_.Fd(), name_, fd_) &&
        ::renameat(folder_.Fd(), name_.c_str(), folder_.Fd(), writing_.c_str()) == 0) {
      committed_ = false;
      folder_.Sync();
    }
  }

  // The save has ended: the journal goes.
  void Remove() {
    if (fd_ < 0) return;
    const std::string &now = committed_ ? name_ : writing_;
    if (IsEntry(folder_.Fd(), now, fd_)) ::unlinkat(folder_.Fd(), now.c_str(), 0);
    folder_.Sync();
    Release();
  }

  // Lets go of the lock, leaving the journal as a kill would.
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

private:
  PinnedFolder folder_;
  std::string name_, writing_; // committed, and while it is written
  std::string text_;           // what is in it
  std::size_t noted_ = 0;      // the entries in it
  std::size_t lastEntry_ = 0;  // where the last entry begins
  bool committed_ = false;
  int fd_ = -1;
};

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

// Removes what stands under a temporary's name but is no file (`st` is its look, not
// followed): a link as itself, never followed; a folder only when it is empty, as nothing of
// a save is ever in one. True when it went.
bool RemoveNoFile(int folder, const std::string &name, const struct stat &st) {
  return ::unlinkat(folder, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) == 0;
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

// Removes the program's temporaries that the entries name, in their folders opened without
// following a link. False when a folder they name is not there now (a stick taken out): what
// lies in it can only go once it is back.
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

// True when a journal folder that is not used may hold journals of this user's saves: it lists
// a journal's name that is this user's. Only the names and owners are looked at; nothing in it
// is read. A folder that cannot be listed holds nothing known to be this user's.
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

} // namespace

std::optional<std::string> ResolveSaveTarget(std::string_view root, std::string_view path,
                                             WriteError &error) {
  const std::string native = NativePath(path);
  error = WriteError::None;
  if (native.empty() || native.back() == '/') {
    error = WriteError::NoFileName;
    return std::nullopt;
  }
  std::string real;
  struct stat st {};
  const bool present = ::lstat(native.c_str(), &st) == 0;
  const int lookError = errno;
  if (present) {
    const auto resolved = RealPath(native);
    if (!resolved) {
      error = S_ISLNK(st.st_mode) ? WriteError::BrokenLink : WriteError::CannotCreate;
      return std::nullopt;
    }
    real = *resolved;
  } else {
    const std::string folder = FolderOf(native);
    const auto resolved = RealPath(folder.empty() ? std::string(".") : folder);
    if (lookError != ENOENT || !resolved) {
      error = WriteError::CannotCreate;
      return std::nullopt;
    }
    real = JoinPath(*resolved, FileTitleOf(native));
  }
  // A path given in the folder must stay there once its links are followed; a path the user
  // chose elsewhere is no link out of it.
  if (!root.empty() && InFolderAsGiven(root, native)) {
    const auto rootReal = RealPath(NativePath(root));
    if (!rootReal) {
      error = WriteError::CannotCreate;
      return std::nullopt;
    }
    if (real == *rootReal || !WithinOrAt(*rootReal, real)) {
      error = WriteError::OutsideFolder;
      return std::nullopt;
    }
  }
  return real;
}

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
        const std::string base =
            name.substr(0, name.size() - std::string_view(kJournalSuffix).size());
        const std::string toldName = base + std::string(kToldMark) + kJournalSuffix;
        ::renameat(dir, name.c_str(), dir, toldName.c_str());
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

int RemoveStaleTemporaries(std::string_view folder, std::string_view journalFolder) {
  const auto real = RealPath(folder.empty() ? std::string(".") : NativePath(folder));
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
  auto readNames = [&] {
    namesRead = true;
    const PinnedFolder journals = OpenJournalFolder(journalFolder, false);
    if (!journals.IsOpen()) {
      journalsRead = NoJournalFolder(journalFolder);
      return;
    }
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
        journalsRead = journalsRead && fd < 0 && errno == ENOENT; // gone meanwhile
        if (fd >= 0) ::close(fd);
        continue;
      }
      for (const JournalEntry &e : LooseEntries(text))
        named.insert(JoinPath(e.folder, e.temporary));
      ::close(fd);
    }
  };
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
    if (!namesRead) readNames();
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

std::string SaveJournalText(long pid, const std::vector<JournalEntry> &entries) {
  return JournalText(pid, entries);
}

std::string JournalFileName(long pid, std::string_view tag) {
  return std::string(kJournalPrefix) + std::to_string(pid) + "." + std::string(tag) +
         kJournalSuffix;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

SaveTestHooks &SaveHooks() {
  static SaveTestHooks hooks;
  return hooks;
}

} // namespace caldon
