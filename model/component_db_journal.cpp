#include "model/component_db_journal.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
  const std::string database = NativePath(databasePath);
  const std::optional<std::string> real = RealPath(database);
  const std::string journal = (real ? *real : database) + "-journal";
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

namespace {

constexpr const char *kVfsName = "caldon-component";

// The default file system and the confined one that opens through it.
struct ConfinedVfs {
  sqlite3_vfs vfs; // first, so that SQLite's pointer to it is a pointer to the whole
  sqlite3_vfs *base;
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

int ConfinedOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags,
                 int *outFlags) {
  sqlite3_vfs *base = reinterpret_cast<ConfinedVfs *>(vfs)->base;
  file->pMethods = nullptr;
  // A super-journal is another file than the database and its journal: it is never opened, so
  // never read as a list of journals nor removed.
  if ((flags & SQLITE_OPEN_SUPER_JOURNAL) != 0) return SQLITE_CANTOPEN;
  const bool journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
  if (journal && name != nullptr) {
    // Only a plain file with one name is opened as the journal (SQLite opens it without
    // following a link): a pipe, a folder or a second name of another file is not.
    struct stat st {};
    if (::lstat(name, &st) == 0 && !IsPlainFile(st)) return SQLITE_CANTOPEN;
  }
  const int rc = base->xOpen(base, name, file, flags, outFlags);
  if (rc != SQLITE_OK || !journal || file->pMethods == nullptr) return rc;
  // The end of the file opened, the file that a rollback reads next.
  if (OpenedJournalNamesAnother(file)) {
    file->pMethods->xClose(file);
    file->pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  return SQLITE_OK;
}

} // namespace

const char *ComponentDbVfs() {
  // Registered once; an open that names it fails when the registration did, instead of
  // falling back to a file system that is not confined.
  static ConfinedVfs confined = [] {
    ConfinedVfs c{};
    c.base = sqlite3_vfs_find(nullptr);
    if (c.base != nullptr) c.vfs = *c.base;
    c.vfs.pNext = nullptr;
    c.vfs.zName = kVfsName;
    c.vfs.xOpen = ConfinedOpen;
    return c;
  }();
  static const bool registered =
      confined.base != nullptr && sqlite3_vfs_register(&confined.vfs, 0) == SQLITE_OK;
  (void)registered;
  return kVfsName;
}

} // namespace caldon
