/*
 * Reads and writes files at the level of descriptors and replaces one file by way of a temporary
 * beside it. PendingFile::Prepare resolves the target, opens its folder pinned and writes the
 * bytes into a newly created, locked temporary that gets the old file's permission bits. Replace
 * then renames the temporary over the name, and Drop, which the destructor also runs, unlinks a
 * temporary that was not renamed. WriteFileAtomic runs these steps for one file and then syncs the
 * folder. Each temporary's name carries the process id, which IsOwnTemporary reads back and
 * ProcessRuns checks for a live process.
 */
#include "model/save_file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "model/paths.h"
#include "model/text_util.h"

namespace caldon {

// Splits at CR, LF or CRLF: "a\r\nb\n\nc" gives a, b, an empty line and c. A break at the very end
// adds no empty last line, and an empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// Ends every line, the last one included, with CRLF; the output buffer is reserved at exactly that
// size.
std::string JoinLinesCrLf(const std::vector<std::string> &lines) {
  std::size_t size = 0;
  for (const auto &l : lines) size += l.size() + 2;
  std::string out;
  out.reserve(size);
  for (const auto &l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// An empty path and a path that is not there both count as Missing; any other open failure, a file
// that is not regular, or a failed read is a Fault.
FileStatus ReadFileBytes(std::string_view path, std::string &bytes) {
  const std::string native = NativePath(path);
  if (native.empty()) return FileStatus::Missing;
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileStatus::Missing : FileStatus::Fault;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return FileStatus::Fault;
  }
  const bool read = ReadAll(fd, bytes);
  ::close(fd);
  return read ? FileStatus::Ok : FileStatus::Fault;
}

// lines is left untouched unless the read succeeds.
FileStatus ReadTextLines(std::string_view path, std::vector<std::string> &lines) {
  std::string bytes;
  const FileStatus status = ReadFileBytes(path, bytes);
  if (status == FileStatus::Ok) lines = SplitLines(DecodeFileText(bytes));
  return status;
}

// A path that cannot be looked at counts as not read-only. A file without any write bit is
// read-only whatever access would say; otherwise the process's own write permission decides.
bool IsReadOnlyFile(std::string_view path) {
  const std::string native = NativePath(path);
  struct stat st {};
  if (native.empty() || ::stat(native.c_str(), &st) != 0) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(native.c_str(), W_OK) != 0;
}

// True for a name the program gives its temporaries: "." + file name + "." + six characters +
// the suffix, with the process id before the six characters in the names of this version.
// `pid` is that id, or 0 when the name holds none.
bool IsOwnTemporary(std::string_view name, long &pid) {
  // For example, ".notes.txt.4312.aB3xYz" followed by the suffix gives the front
  // ".notes.txt.4312", the digits 4312 and pid 4312. ".notes.aB3xYz" followed by the suffix has
  // its front's only dot at 0, so it is a temporary with pid 0.
  const std::string_view suffix = kTemporarySuffix;
  pid = 0;
  if (name.size() < 1 + 1 + 1 + 6 + suffix.size() || name[0] != '.' ||
      name.substr(name.size() - suffix.size()) != suffix)
    return false;
  const std::string_view random = name.substr(name.size() - suffix.size() - 6, 6);
  // The six characters must follow a dot; the size check above keeps this index inside the name.
  if (name[name.size() - suffix.size() - 7] != '.') return false;
  for (char c : random)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  const std::string_view front = name.substr(0, name.size() - suffix.size() - 7);
  const auto point = front.rfind('.');
  if (point == std::string_view::npos || point == 0) return true;
  const std::string_view digits = front.substr(point + 1);
  // At most nine digits are read, so the id fits even a 32-bit long; a longer or non-numeric part
  // still marks a temporary, only one without an id.
  if (digits.empty() || digits.size() > 9) return true;
  long id = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return true;
    id = id * 10 + (c - '0');
  }
  pid = id;
  return true;
}

// Probes with signal 0: the process exists when the call succeeds or is refused for lack of
// permission. An id of 0 or below never counts as running, and the process's own id always does.
bool ProcessRuns(long pid) {
  if (pid <= 0) return false;
  if (pid == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

PendingFile::PendingFile(std::string_view path, LinkRule links)
    : path_(NativePath(path)), links_(links), target_(path_) {}

// The moved-from object keeps no temporary name or descriptor, so the Drop in its destructor
// unlinks nothing.
PendingFile::PendingFile(PendingFile &&other) noexcept
    : path_(std::move(other.path_)), links_(other.links_), folder_(std::move(other.folder_)),
      target_(std::move(other.target_)), name_(std::move(other.name_)),
      tempName_(std::move(other.tempName_)), tempFd_(other.tempFd_), before_(other.before_) {
  other.tempName_.clear();
  other.tempFd_ = -1;
}

PendingFile::~PendingFile() { Drop(); }

std::string PendingFile::Temporary() const {
  return tempName_.empty() ? std::string() : JoinPath(folder_.Path(), tempName_);
}

// The temporary is unlinked only while its name still refers to the file this object holds open,
// so another file that now stands under that name is left in place.
void PendingFile::Drop() {
  if (!tempName_.empty() && tempFd_ >= 0 && IsEntry(folder_.Fd(), tempName_, tempFd_))
    ::unlinkat(folder_.Fd(), tempName_.c_str(), 0);
  Release();
}

void PendingFile::Release() {
  if (tempFd_ >= 0) ::close(tempFd_);
  tempFd_ = -1;
  tempName_.clear();
}

WriteError PendingFile::Prepare(std::string_view bytes, bool evenReadOnly,
                                const TemporaryNotice &notice) {
  // Drop comes first so that a repeated Prepare does not leave the earlier temporary behind.
  Drop();
  if (path_.empty() || path_.back() == '/') return WriteError::NoFileName;
  // The folder is found once: a path not checked before has a link at its end followed here
  // and its folder's links resolved; a checked real path is taken as it is. Either way the
  // folder is then opened without following any link.
  std::string real = AbsolutePath(path_);
  // Only the last link is followed. If the path itself is a link, realpath gives its target;
  // otherwise the folder is resolved and the name kept, and a folder that cannot be resolved gives
  // CannotCreate.
  if (links_ == LinkRule::Follow) {
    char resolved[PATH_MAX];
    struct stat st {};
    if (::lstat(real.c_str(), &st) == 0 && S_ISLNK(st.st_mode) &&
        ::realpath(real.c_str(), resolved) != nullptr) {
      real = resolved;
    } else {
      const std::string folder = FolderOf(real);
      if (::realpath(folder.c_str(), resolved) == nullptr) return WriteError::CannotCreate;
      real = JoinPath(resolved, FileTitleOf(real));
    }
  }
  name_ = FileTitleOf(real);
  if (name_.empty() || name_ == "." || name_ == "..") return WriteError::NoFileName;
  int openError = 0;
  folder_ = PinnedFolder::Open(FolderOf(real), openError);
  // ELOOP or ENOTDIR, on opening the folder without following links, is reported as OutsideFolder;
  // any other failure is CannotCreate.
  if (!folder_.IsOpen())
    return openError == ELOOP || openError == ENOTDIR ? WriteError::OutsideFolder
                                                      : WriteError::CannotCreate;
  target_ = JoinPath(folder_.Path(), name_);
  const int dir = folder_.Fd();

  mode_t mode = 0;
  struct stat st {};
  const bool there = ::fstatat(dir, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  // before_ records the state of the name as found, or an empty state when nothing stands there.
  before_ = there ? FileStateFrom(st) : FileState{};
  if (there && !S_ISLNK(st.st_mode)) {
    if (!S_ISREG(st.st_mode)) return WriteError::NotAFile;
    if (!evenReadOnly && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                          ::faccessat(dir, name_.c_str(), W_OK, 0) != 0))
      return WriteError::ReadOnly;
    // An existing file keeps its permission bits, the setuid, setgid and sticky bits included.
    mode = st.st_mode & 07777;
  } else {
    // A new file, or a link that stands where the file goes and is replaced, not followed.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  int fd = -1;
  std::string temp;
  // Up to 100 names are tried, and only EEXIST leads to another try. The notice sees each name
  // before the file is made, and a refusal stops the save as JournalNotWritten. O_EXCL with
  // O_NOFOLLOW never opens an existing entry or a link.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = "." + name_ + "." + std::to_string(::getpid()) + "." + RandomTag() + kTemporarySuffix;
    if (notice && !notice(*this, temp)) return WriteError::JournalNotWritten;
    fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return WriteError::CannotCreate;
  }
  if (fd < 0) return WriteError::CannotCreate;
  ::flock(fd, LOCK_EX); // held until the rename: a save runs that owns it
  tempName_ = temp;
  tempFd_ = fd;
  // The file is created with mode 0600 and gets its final mode only after the bytes are written;
  // fsync puts the content on disk before any rename.
  const bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (!ok) {
    Drop();
    return WriteError::WriteFailed;
  }
  return WriteError::None;
}

WriteError PendingFile::Replace() {
  if (tempName_.empty()) return WriteError::WriteFailed;
  // The temporary is renamed only while it is the file this save wrote.
  if (!IsEntry(folder_.Fd(), tempName_, tempFd_) ||
      ::renameat(folder_.Fd(), tempName_.c_str(), folder_.Fd(), name_.c_str()) != 0)
    return WriteError::WriteFailed;
  ::close(tempFd_);
  tempFd_ = -1;
  tempName_.clear();
  return WriteError::None;
}

WriteError WriteFileAtomic(std::string_view path, std::string_view bytes, LinkRule links,
                           bool evenReadOnly) {
  PendingFile file(path, links);
  WriteError error = file.Prepare(bytes, evenReadOnly);
  if (error == WriteError::None) error = file.Replace();
  // The folder is synced only after a successful rename, so that the rename itself is made
  // lasting.
  if (error == WriteError::None) file.SyncFolder();
  return error;
}

namespace {
constexpr const char *kUnreadableText = "Het bestand kon niet worden gelezen.";
} // namespace

// Gives fixed Dutch texts and needs no state; WriteFaultReason gives the reasons in the chosen
// language.
std::string WriteErrorText(WriteError error) {
  switch (error) {
    case WriteError::None: return std::string();
    case WriteError::NoFileName: return "Er is geen bestandsnaam opgegeven.";
    case WriteError::NotAFile: return "Dit is geen gewoon bestand.";
    case WriteError::ReadOnly: return "Het bestand is alleen-lezen.";
    case WriteError::CannotCreate:
      return "De map bestaat niet of er mag niet in geschreven worden.";
    case WriteError::WriteFailed:
      return "Het bestand kon niet worden geschreven; de oude inhoud is bewaard.";
    case WriteError::Unreadable: return kUnreadableText;
    case WriteError::OutsideFolder:
      return "Het bestand of zijn map ligt buiten de gegevensmap (een koppeling naar elders); er "
             "is niets opgeslagen.";
    case WriteError::BrokenLink:
      return "Het bestand is een koppeling naar iets dat niet bestaat; er is niets opgeslagen.";
    case WriteError::JournalUnusable:
      return "De map van de opslagjournalen kon niet worden gebruikt; er is niets opgeslagen.";
    case WriteError::JournalNotWritten:
      return "Het opslagjournaal kon niet worden geschreven (is de schijf vol?); er is niets "
             "opgeslagen.";
  }
  return std::string();
}

} // namespace caldon
