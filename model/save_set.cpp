#include "model/save_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "model/paths.h"

namespace caldon {

namespace {

std::function<bool(std::size_t)> &StopHook() {
  static std::function<bool(std::size_t)> hook;
  return hook;
}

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

// The folder of a real path, without a trailing separator ("/" for the root).
std::string FolderPart(const std::string &path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

void SyncFolder(const std::string &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// ---- The journal's text --------------------------------------------------------------------

constexpr std::string_view kJournalHeader = "caldon save journal 1";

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

// One rename of a journal: the temporary and its file, relative to the journal's folder.
struct Entry {
  std::string temp, target;
};

// True for a relative path that stays in its folder: no leading "/", no empty, "." or ".."
// part.
bool StaysInside(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  for (;;) {
    const auto slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// True for an entry whose paths stay in the folder and whose temporary is one of the
// program's, beside its file and named after it.
bool PlausibleEntry(const Entry &e) {
  if (!StaysInside(e.temp) || !StaysInside(e.target)) return false;
  const std::string folder = FolderOf(e.target);
  if (FolderOf(e.temp) != folder) return false;
  const std::string tempName = FileTitleOf(e.temp);
  long pid = 0;
  return IsOwnTemporary(tempName, pid) && tempName.rfind("." + FileTitleOf(e.target) + ".", 0) == 0;
}

std::string JournalText(long pid, const std::vector<Entry> &entries) {
  std::string text = std::string(kJournalHeader) + "\n" + std::to_string(pid) + "\n" +
                     std::to_string(entries.size()) + "\n";
  for (const Entry &e : entries) text += Escape(e.temp) + "\t" + Escape(e.target) + "\n";
  return text + "end " + Hex(Checksum(text)) + "\n";
}

// The entries of a journal's text; nothing when the text is damaged (a wrong header, owner,
// count or checksum, an entry that does not read).
std::optional<std::vector<Entry>> ParseJournal(std::string_view text, long pid) {
  const auto endAt = text.rfind("end ");
  if (endAt == std::string_view::npos || (endAt > 0 && text[endAt - 1] != '\n')) return {};
  if (text.substr(endAt) != "end " + Hex(Checksum(text.substr(0, endAt))) + "\n") return {};
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < endAt;) {
    const auto nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  if (lines.size() < 3 || lines[0] != kJournalHeader || lines[1] != std::to_string(pid) ||
      lines[2] != std::to_string(lines.size() - 3))
    return {};
  std::vector<Entry> entries;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const auto tab = lines[i].find('\t');
    if (tab == std::string_view::npos) return {};
    const auto temp = Unescape(lines[i].substr(0, tab));
    const auto target = Unescape(lines[i].substr(tab + 1));
    if (!temp || !target) return {};
    entries.push_back({*temp, *target});
  }
  return entries;
}

// The entries that can still be read from a damaged journal, so that its temporaries can go.
std::vector<Entry> LooseEntries(std::string_view text) {
  std::vector<Entry> entries;
  for (std::size_t start = 0; start < text.size();) {
    auto nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    const std::string_view line = text.substr(start, nl - start);
    start = nl + 1;
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const auto temp = Unescape(line.substr(0, tab));
    const auto target = Unescape(line.substr(tab + 1));
    if (temp && target) entries.push_back({*temp, *target});
  }
  return entries;
}

// Stores the journal in the folder: written beside under a name of its own, synced, renamed
// into place, the folder synced.
bool StoreJournal(const std::string &folder, const std::string &text) {
  const std::string path = JoinPath(folder, JournalName(::getpid()));
  const std::string beside = path + ".new";
  const int fd =
      ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) ok = false;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(beside.c_str(), path.c_str()) != 0) {
    ::unlink(beside.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

void DropJournal(const std::string &folder) {
  ::unlink(JoinPath(folder, JournalName(::getpid())).c_str());
  SyncFolder(folder);
}

// The deepest folder that holds every path (real paths).
std::string CommonFolder(const std::vector<std::string> &paths) {
  std::string common = FolderPart(paths.front());
  for (const std::string &p : paths)
    while (!WithinOrAt(common, FolderPart(p)) && common != "/") common = FolderPart(common);
  return common;
}

// Completes or discards one journal of the folder (real path).
bool RollForward(const std::string &folder, const std::string &name, long pid) {
  const std::string path = JoinPath(folder, name);
  struct stat st {};
  std::string bytes;
  std::optional<std::vector<Entry>> entries;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ReadFileBytes(path, bytes) == FileStatus::Ok)
    entries = ParseJournal(bytes, pid);
  // Every entry checked before any rename: names, the real folder, what stands there now.
  bool follow = entries.has_value();
  std::vector<std::pair<std::string, std::string>> renames; // temporary, file
  std::set<std::string> folders;
  {
    for (const Entry &e : entries ? *entries : LooseEntries(bytes)) {
      if (!PlausibleEntry(e)) {
        follow = false;
        continue;
      }
      const auto real = RealPath(JoinPath(folder, FolderOf(e.target)));
      if (!real || !WithinOrAt(folder, *real)) {
        follow = false;
        continue;
      }
      const std::string temp = JoinPath(*real, FileTitleOf(e.temp));
      const std::string target = JoinPath(*real, FileTitleOf(e.target));
      struct stat ts {};
      if (::lstat(target.c_str(), &ts) == 0 && !S_ISREG(ts.st_mode)) follow = false;
      if (::lstat(temp.c_str(), &ts) == 0 && !S_ISREG(ts.st_mode)) {
        follow = false;
        continue; // not a file the program made: left alone
      }
      renames.emplace_back(temp, target);
      folders.insert(*real);
    }
  }
  for (const auto &[temp, target] : renames) {
    struct stat ts {};
    if (::lstat(temp.c_str(), &ts) != 0) continue; // renamed before the cut
    if (!follow || ::rename(temp.c_str(), target.c_str()) != 0) ::unlink(temp.c_str());
  }
  for (const std::string &f : folders) SyncFolder(f);
  ::unlink(path.c_str());
  SyncFolder(folder);
  return follow;
}

// The process id of a journal's name (also of one being written, with ".new"); 0 for
// another name.
long JournalOwner(std::string_view name, bool &beingWritten) {
  const std::string_view prefix = kJournalPrefix, suffix = kJournalSuffix;
  beingWritten = name.size() > 4 && name.substr(name.size() - 4) == ".new";
  if (beingWritten) name.remove_suffix(4);
  if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return 0;
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  if (digits.size() > 9) return 0;
  long pid = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// True when the path, made absolute but with its links and ".." as they stand, begins with the
// folder.
bool InFolderAsGiven(std::string_view folder, const std::string &path) {
  auto absolute = [](const std::string &p) {
    if (!p.empty() && p[0] == '/') return p;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) != nullptr ? JoinPath(cwd, p) : p;
  };
  std::string base = absolute(NativePath(folder));
  if (base.empty() || base.back() != '/') base += '/';
  return absolute(path).compare(0, base.size(), base) == 0;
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

WriteError ReplaceFiles(const std::vector<SaveItem> &items, std::vector<bool> &saved,
                        std::size_t &fault) {
  saved.assign(items.size(), false);
  fault = 0;
  if (items.empty()) return WriteError::None;
  std::vector<PendingFile> pending;
  pending.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    pending.emplace_back(items[i].path);
    const WriteError error = pending.back().Prepare(items[i].bytes);
    if (error != WriteError::None) {
      fault = i;
      return error; // the temporaries written so far go with their owners
    }
  }
  const auto &hook = StopHook();
  if (items.size() == 1) {
    const WriteError error = pending[0].Replace();
    saved[0] = error == WriteError::None;
    if (saved[0]) SyncFolder(FolderPart(pending[0].Target()));
    return error;
  }

  std::vector<std::string> targets;
  for (const PendingFile &p : pending) targets.push_back(p.Target());
  const std::string folder = CommonFolder(targets);
  std::vector<Entry> entries;
  for (const PendingFile &p : pending) {
    const std::size_t skip = folder == "/" ? 1 : folder.size() + 1;
    entries.push_back({p.Temporary().substr(skip), p.Target().substr(skip)});
  }
  if (!StoreJournal(folder, JournalText(::getpid(), entries))) return WriteError::CannotCreate;

  WriteError first = WriteError::None;
  for (std::size_t i = 0; i <= pending.size(); ++i) {
    if (hook && hook(i)) { // cut off here, as by a kill
      for (PendingFile &p : pending) p.Release();
      fault = i < pending.size() ? i : 0;
      return WriteError::WriteFailed;
    }
    if (i == pending.size()) break;
    const WriteError error = pending[i].Replace();
    if (error == WriteError::None) {
      saved[i] = true;
    } else if (i == 0) {
      DropJournal(folder); // nothing replaced: every file keeps its old content
      return error;
    } else if (first == WriteError::None) {
      first = error;
      fault = i;
    }
  }
  std::set<std::string> folders;
  for (const std::string &t : targets) folders.insert(FolderPart(t));
  for (const std::string &f : folders) SyncFolder(f);
  DropJournal(folder);
  return first;
}

int CompleteInterruptedSaves(std::string_view folder) {
  const auto real = RealPath(folder.empty() ? std::string(".") : NativePath(folder));
  if (!real) return 0;
  std::vector<std::pair<std::string, long>> journals, beingWritten;
  if (DIR *d = ::opendir(real->c_str())) {
    while (const dirent *entry = ::readdir(d)) {
      bool partial = false;
      const long pid = JournalOwner(entry->d_name, partial);
      // A journal of a save that runs now in another process is its own business.
      if (pid <= 0 || (pid != static_cast<long>(::getpid()) && ProcessRuns(pid))) continue;
      (partial ? beingWritten : journals).emplace_back(entry->d_name, pid);
    }
    ::closedir(d);
  }
  // A journal cut off while it was written: no rename was made, the old files stand.
  for (const auto &[name, pid] : beingWritten) ::unlink(JoinPath(*real, name).c_str());
  int completed = 0;
  for (const auto &[name, pid] : journals)
    if (RollForward(*real, name, pid)) ++completed;
  // What no save owns any more goes now.
  RemoveStaleTemporaries(*real);
  return completed;
}

void CompleteInterruptedSavesFor(std::string_view root, const std::vector<std::string> &paths) {
  const auto rootReal = root.empty() ? std::nullopt : RealPath(NativePath(root));
  std::set<std::string> folders;
  for (const std::string &p : paths) {
    const std::string folder = FolderOf(NativePath(p));
    auto at = RealPath(folder.empty() ? std::string(".") : folder);
    if (!at) continue;
    folders.insert(*at);
    // A set with a file outside the root keeps its journal in a folder above both.
    const std::string top = rootReal && WithinOrAt(*rootReal, *at) ? *rootReal : "/";
    while (*at != top) {
      *at = FolderPart(*at);
      folders.insert(*at);
    }
  }
  for (const std::string &f : folders) CompleteInterruptedSaves(f);
}

std::string SaveJournalText(long pid,
                            const std::vector<std::pair<std::string, std::string>> &renames) {
  std::vector<Entry> entries;
  for (const auto &[temp, target] : renames) entries.push_back({temp, target});
  return JournalText(pid, entries);
}

void SetSaveStopHook(std::function<bool(std::size_t)> hook) { StopHook() = std::move(hook); }

} // namespace caldon
