#include "model/component_db_journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h> // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>

#include "model/paths.h"
#include "model/save_pinned_folder.h"

namespace caldon {

namespace {

// The eight bytes that begin a journal's header and end a super-journal record.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
// A super-journal record ends with the name's length (4 bytes), its checksum (4) and the magic.
constexpr std::size_t kRecordEnd = 16;

// A plain file with one name: what a rollback may read.
bool IsPlainFile(const struct stat &st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

} // namespace

bool EndsWithSuperJournalRecord(std::string_view tail) {
  if (tail.size() < kRecordEnd) return false;
  return std::memcmp(tail.data() + tail.size() - sizeof kJournalMagic, kJournalMagic,
                     sizeof kJournalMagic) == 0;
}

JournalState InspectRollbackJournal(const std::string &databasePath) {
  const std::string journal = BesideDatabase(databasePath, kDbJournalSuffix);
  // Looked at as it stands, so that nothing but a plain file is ever opened (a pipe would hold
  // the open, a device might act on it).
  struct stat seen {};
  if (::lstat(journal.c_str(), &seen) != 0)
    return errno == ENOENT || errno == ENOTDIR ? JournalState::None : JournalState::Unreadable;
  if (!IsPlainFile(seen)) return JournalState::NotPlain;
  const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return JournalState::None;
    return errno == ELOOP ? JournalState::NotPlain : JournalState::Unreadable;
  }
  JournalState state = JournalState::Plain;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    state = JournalState::Unreadable;
  } else if (!IsPlainFile(opened) || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
    state = JournalState::NotPlain; // another file was put in its place meanwhile
  } else if (opened.st_size >= static_cast<off_t>(kRecordEnd)) {
    char tail[kRecordEnd];
    const ssize_t got =
        ::pread(fd, tail, sizeof tail, opened.st_size - static_cast<off_t>(kRecordEnd));
    if (got != static_cast<ssize_t>(sizeof tail))
      state = JournalState::Unreadable;
    else if (EndsWithSuperJournalRecord(std::string_view(tail, sizeof tail)))
      state = JournalState::NamesAnother;
  }
  ::close(fd);
  return state;
}

std::string BesideDatabase(const std::string &databasePath, std::string_view suffix) {
  const std::string database = NativePath(databasePath);
  const std::optional<std::string> real = RealPath(database);
  return (real ? *real : database) + std::string(suffix);
}

namespace {

// The sixteen bytes that begin an SQLite database file, and the offsets of its file format
// numbers: 1 for a rollback journal, 2 for WAL.
constexpr char kDatabaseMagic[] = "SQLite format 3";
constexpr std::size_t kWriteVersion = 18, kReadVersion = 19;

// A name SQLite gives a write-ahead log or a shared-memory file.
bool IsWalSideFile(const char *name) {
  if (name == nullptr) return false;
  const std::string_view n(name);
  return n.ends_with(kDbWalSuffix) || n.ends_with(kDbShmSuffix);
}

} // namespace

bool HeaderGivesWalMode(std::string_view header) {
  if (header.size() <= kReadVersion || header.substr(0, sizeof kDatabaseMagic) !=
                                           std::string_view(kDatabaseMagic, sizeof kDatabaseMagic))
    return false;
  const auto write = static_cast<unsigned char>(header[kWriteVersion]);
  const auto read = static_cast<unsigned char>(header[kReadVersion]);
  // Numbers above 2 are a later format, which SQLite itself refuses or reads only.
  if (write < 1 || write > 2 || read < 1 || read > 2) return false;
  return write == 2 || read == 2;
}

bool InWalMode(const std::string &databasePath) {
  const int fd = ::open(NativePath(databasePath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool wal = false;
  struct stat st {};
  char header[kReadVersion + 1];
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header))
    wal = HeaderGivesWalMode(std::string_view(header, sizeof header));
  ::close(fd);
  return wal;
}

namespace {

constexpr const char *kSetAsideMark = ".set-aside";
constexpr int kSetAsideNames = 1000;

// The set-aside name of an entry of a folder: the first of "<name>.set-aside", "...-2", ...
// that nothing stands at; empty when all are taken.
std::string FreeSetAsideName(int folder, const std::string &name) {
  for (int n = 1; n <= kSetAsideNames; ++n) {
    const std::string candidate =
        name + kSetAsideMark + (n == 1 ? std::string() : "-" + std::to_string(n));
    struct stat st {};
    if (::fstatat(folder, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
      return candidate;
  }
  return std::string();
}

// Renames an entry of a folder without replacing anything that stands at the new name: 0, or
// the errno.
int RenameNoReplace(int folder, const std::string &from, const std::string &to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without that rename: the entry gets its second name, which replaces nothing
  // either, and loses the first while that is still the same entry. A folder takes no second
  // name.
  struct stat before {};
  if (::fstatat(folder, from.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISDIR(before.st_mode)) return EINVAL;
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
  struct stat now {};
  if (::fstatat(folder, from.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
      now.st_dev == before.st_dev && now.st_ino == before.st_ino &&
      ::unlinkat(folder, from.c_str(), 0) != 0)
    return errno;
  return 0;
}

} // namespace

std::vector<SetAsideEntry> PlanSetAside(const std::string &databasePath,
                                        const std::vector<std::string_view> &suffixes) {
  std::vector<SetAsideEntry> plan;
  for (std::string_view suffix : suffixes) {
    const std::string path = BesideDatabase(databasePath, suffix);
    int error = 0;
    const PinnedFolder folder = PinnedFolder::Open(FolderOf(path), error);
    if (!folder.IsOpen()) continue;
    const std::string name = FileTitleOf(path);
    struct stat st {};
    if (::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const std::string to = FreeSetAsideName(folder.Fd(), name);
    plan.push_back({path, to.empty() ? std::string() : FolderOf(path) + to});
  }
  return plan;
}

bool SetAside(std::vector<SetAsideEntry> &plan, int &error) {
  error = 0;
  std::vector<SetAsideEntry> done;
  for (const SetAsideEntry &entry : plan) {
    PinnedFolder folder = PinnedFolder::Open(FolderOf(entry.from), error);
    if (!folder.IsOpen()) break;
    const std::string name = FileTitleOf(entry.from);
    std::string to = entry.to.empty() ? std::string() : FileTitleOf(entry.to);
    for (int tries = 0; error == 0; ++tries) {
      if (to.empty() || tries == kSetAsideNames) {
        error = EEXIST;
        break;
      }
      error = RenameNoReplace(folder.Fd(), name, to);
      if (error == EEXIST) { // taken meanwhile: the next free name
        error = 0;
        to = FreeSetAsideName(folder.Fd(), name);
        continue;
      }
      if (error == ENOENT) { // gone meanwhile: nothing to set aside
        error = 0;
        to.clear();
      }
      break;
    }
    if (error != 0) break;
    folder.Sync();
    if (!to.empty()) done.push_back({entry.from, FolderOf(entry.from) + to});
  }
  plan = std::move(done);
  return error == 0;
}

namespace {

constexpr const char *kVfsName = "caldon-component";

// The default file system and the confined one that opens through it.
struct ConfinedVfs {
  sqlite3_vfs vfs; // first, so that SQLite's pointer to it is a pointer to the whole
  sqlite3_vfs *base;
};

// A file of a connection: the default file system's file lies right behind it, and every call
// is handed on to that one. Its methods are those of the first version, without shared memory
// (and without memory-mapped reads), so SQLite takes no database in WAL mode through it.
struct ConfinedFile {
  sqlite3_file file; // first, as above
  sqlite3_file *inner;
};
constexpr int kInnerOffset =
    static_cast<int>((sizeof(ConfinedFile) + alignof(std::max_align_t) - 1) /
                     alignof(std::max_align_t) * alignof(std::max_align_t));

int ConfinedOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
                 int *outFlags);
int ConfinedAccess(sqlite3_vfs *vfs, const char *name, int flags, int *result);
int ConfinedDelete(sqlite3_vfs *vfs, const char *name, int syncFolder);

// The confined file system, made once. Its calls reach the default file system found then,
// whichever file system object SQLite hands them (a copy of it registered under another name
// hands its own).
ConfinedVfs &Confined() {
  static ConfinedVfs confined = [] {
    ConfinedVfs c{};
    c.base = sqlite3_vfs_find(nullptr);
    if (c.base != nullptr) {
      c.vfs = *c.base;
      c.vfs.szOsFile = kInnerOffset + c.base->szOsFile;
    }
    c.vfs.pNext = nullptr;
    c.vfs.zName = kVfsName;
    c.vfs.xOpen = ConfinedOpen;
    c.vfs.xAccess = ConfinedAccess;
    c.vfs.xDelete = ConfinedDelete;
    return c;
  }();
  return confined;
}

sqlite3_vfs *Base() { return Confined().base; }

sqlite3_file *Inner(sqlite3_file *file) { return reinterpret_cast<ConfinedFile *>(file)->inner; }

int FileClose(sqlite3_file *file) {
  sqlite3_file *inner = Inner(file);
  const int rc = inner->pMethods != nullptr ? inner->pMethods->xClose(inner) : SQLITE_OK;
  inner->pMethods = nullptr;
  return rc;
}
int FileRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xRead(inner, data, amount, offset);
}
int FileWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xWrite(inner, data, amount, offset);
}
int FileTruncate(sqlite3_file *file, sqlite3_int64 size) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xTruncate(inner, size);
}
int FileSync(sqlite3_file *file, int flags) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xSync(inner, flags);
}
int FileSize(sqlite3_file *file, sqlite3_int64 *size) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xFileSize(inner, size);
}
int FileLock(sqlite3_file *file, int lock) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xLock(inner, lock);
}
int FileUnlock(sqlite3_file *file, int lock) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xUnlock(inner, lock);
}
int FileCheckReservedLock(sqlite3_file *file, int *reserved) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xCheckReservedLock(inner, reserved);
}
int FileControl(sqlite3_file *file, int op, void *arg) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xFileControl(inner, op, arg);
}
int FileSectorSize(sqlite3_file *file) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xSectorSize(inner);
}
int FileDeviceCharacteristics(sqlite3_file *file) {
  sqlite3_file *inner = Inner(file);
  return inner->pMethods->xDeviceCharacteristics(inner);
}

constexpr sqlite3_io_methods kFileMethods = {
    1, // no shared memory, no memory-mapped reads
    FileClose,
    FileRead,
    FileWrite,
    FileTruncate,
    FileSync,
    FileSize,
    FileLock,
    FileUnlock,
    FileCheckReservedLock,
    FileControl,
    FileSectorSize,
    FileDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// True when the rollback journal just opened ends with a super-journal record; also when its
// end cannot be read, as nothing is then known of it.
bool OpenedJournalNamesAnother(sqlite3_file *file) {
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return true;
  if (size < static_cast<sqlite3_int64>(kRecordEnd)) return false;
  char tail[kRecordEnd];
  if (file->pMethods->xRead(file, tail, static_cast<int>(sizeof tail),
                            size - static_cast<sqlite3_int64>(kRecordEnd)) != SQLITE_OK)
    return true;
  return EndsWithSuperJournalRecord(std::string_view(tail, sizeof tail));
}

// True when the database file just opened gives WAL mode in its header; also when its header
// cannot be read although the file is long enough to hold one.
bool OpenedDatabaseInWalMode(sqlite3_file *file) {
  sqlite3_int64 size = 0;
  if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return true;
  char header[kReadVersion + 1];
  if (size < static_cast<sqlite3_int64>(sizeof header)) return false;
  if (file->pMethods->xRead(file, header, static_cast<int>(sizeof header), 0) != SQLITE_OK)
    return true;
  return HeaderGivesWalMode(std::string_view(header, sizeof header));
}

int ConfinedOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
                 int *outFlags) {
  sqlite3_vfs *base = Base();
  auto *confined = reinterpret_cast<ConfinedFile *>(file);
  confined->file.pMethods = nullptr;
  confined->inner = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + kInnerOffset);
  confined->inner->pMethods = nullptr;
  // A super-journal is another file than the database and its journal: it is never opened, so
  // never read as a list of journals nor removed. Nor is a write-ahead log, or any file under
  // the name of one or of a shared-memory file: it may be a second name of any file.
  if ((flags & (SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0 || IsWalSideFile(name))
    return SQLITE_CANTOPEN;
  const bool journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
  const bool database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  if (journal && name != nullptr) {
    // Only a plain file with one name is opened as the journal (SQLite opens it without
    // following a link): a pipe, a folder or a second name of another file is not.
    struct stat st {};
    if (::lstat(name, &st) == 0 && !IsPlainFile(st)) return SQLITE_CANTOPEN;
  }
  sqlite3_file *inner = confined->inner;
  const int rc = base->xOpen(base, name, inner, flags, outFlags);
  if (rc != SQLITE_OK || inner->pMethods == nullptr) {
    if (inner->pMethods != nullptr) FileClose(file);
    return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
  }
  // The end of the journal opened, the file that a rollback reads next; the header of the
  // database opened, which SQLite reads next.
  if ((journal && OpenedJournalNamesAnother(inner)) ||
      (database && OpenedDatabaseInWalMode(inner))) {
    FileClose(file);
    return SQLITE_CANTOPEN;
  }
  confined->file.pMethods = &kFileMethods;
  return SQLITE_OK;
}

// A write-ahead log or shared-memory file is never looked at: to SQLite it is not there.
int ConfinedAccess(sqlite3_vfs *vfs, const char *name, int flags, int *result) {
  if (IsWalSideFile(name)) {
    *result = 0;
    return SQLITE_OK;
  }
  sqlite3_vfs *base = Base();
  return base->xAccess(base, name, flags, result);
}

// Only a rollback journal is ever removed, the one that a commit or a rollback is done with.
int ConfinedDelete(sqlite3_vfs *vfs, const char *name, int syncFolder) {
  if (name == nullptr || !std::string_view(name).ends_with(kDbJournalSuffix))
    return SQLITE_IOERR_DELETE;
  sqlite3_vfs *base = Base();
  return base->xDelete(base, name, syncFolder);
}

} // namespace

const char *ComponentDbVfs() {
  // Registered once; an open that names it fails when the registration did, instead of
  // falling back to a file system that is not confined.
  static const bool registered =
      Confined().base != nullptr && sqlite3_vfs_register(&Confined().vfs, 0) == SQLITE_OK;
  (void)registered;
  return kVfsName;
}

} // namespace caldon
