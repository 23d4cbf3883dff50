/*
 * Opens a folder by descriptor after walking its real path one part at a time without following
 * links, and works on files relative to such a descriptor: it records file states by device,
 * inode, size and modification time, lists, reads, writes and removes entries, and makes random
 * name tags. PinnedFolder owns its descriptor: a move hands it over and leaves the source at -1,
 * and the destructor closes it. A failed Open leaves the folder at -1 with the errno in `error`,
 * so callers check IsOpen before using Fd.
 */
#include "model/save_pinned_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace caldon {

PinnedFolder::~PinnedFolder() {
  if (fd_ >= 0) ::close(fd_);
}

PinnedFolder::PinnedFolder(PinnedFolder &&other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
  // Set to -1 so that the moved-from object's destructor does not close the descriptor now owned
  // here.
  other.fd_ = -1;
}

PinnedFolder &PinnedFolder::operator=(PinnedFolder &&other) noexcept {
  if (this != &other) {
    // The descriptor held here is closed before the other's is taken; the self check keeps a
    // self-move from closing its own descriptor.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

PinnedFolder PinnedFolder::Open(std::string_view realPath, int &error) {
  PinnedFolder folder;
  error = 0;
  if (realPath.empty() || realPath.front() != '/') {
    error = EINVAL;
    return folder;
  }
  // Each part is opened relative to the one before, and a link is refused, not followed. A
  // folder that may be searched but not listed can still be passed (O_PATH).
  int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return folder;
  }
  // Starts past the leading slash: "/home//a/" yields the parts "home", "" and "a", and the empty
  // one is skipped.
  std::size_t start = 1;
  while (start < realPath.size()) {
    auto slash = realPath.find('/', start);
    if (slash == std::string_view::npos) slash = realPath.size();
    const std::string part(realPath.substr(start, slash - start));
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      ::close(fd);
      error = EINVAL;
      return folder;
    }
    const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Saved before close, which may change errno.
    const int openError = errno;
    ::close(fd);
    if (next < 0) {
      error = openError;
      return folder;
    }
    fd = next;
  }
  // Opened for reading as well where that is allowed, so that it can be synced and listed.
  const int readable = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (readable >= 0) {
    ::close(fd);
    fd = readable;
  }
  folder.fd_ = fd;
  std::string path(realPath);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  folder.path_ = std::move(path);
  return folder;
}

std::optional<std::string> RealPath(const std::string &path) {
  char resolved[PATH_MAX];
  // The result buffer is PATH_MAX bytes, as realpath requires when it is given one.
  if (::realpath(path.empty() ? "." : path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

void PinnedFolder::Sync() const {
  if (fd_ >= 0) ::fsync(fd_);
}

std::string FileState::Text() const {
  if (!present) return "absent";
  return std::to_string(device) + ":" + std::to_string(inode) + ":" + std::to_string(size) + ":" +
         std::to_string(changedNs);
}

std::optional<FileState> FileState::Parse(std::string_view text) {
  FileState state;
  if (text == "absent") return state;
  state.present = true;
  // Reads one number and, unless it is the last, consumes the ':' after it; the last number must
  // end the text, so "1:2:3:4x" is refused.
  auto number = [&text](auto &value, bool last) {
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr == text.data()) return false;
    if (last) return ptr == end;
    if (ptr == end || *ptr != ':') return false;
    text.remove_prefix(static_cast<std::size_t>(ptr - text.data()) + 1);
    return true;
  };
  if (!number(state.device, false) || !number(state.inode, false) || !number(state.size, false) ||
      !number(state.changedNs, true))
    return std::nullopt;
  return state;
}

FileState FileStateFrom(const struct stat &st) {
  FileState state;
  state.present = true;
  state.device = static_cast<std::uint64_t>(st.st_dev);
  state.inode = static_cast<std::uint64_t>(st.st_ino);
  state.size = static_cast<std::int64_t>(st.st_size);
  // Whole nanoseconds: 2 s and 5 ns give 2000000005.
  state.changedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return state;
}

FileState FileStateAt(int folder, const std::string &name) {
  struct stat st {};
  // Any failed stat, whether the name is missing or not, yields the absent state.
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return FileState{};
  return FileStateFrom(st);
}

FileState FileStateOf(std::string_view path) {
  struct stat st {};
  if (::lstat(std::string(path).c_str(), &st) != 0) return FileState{};
  return FileStateFrom(st);
}

bool IsEntry(int folder, const std::string &name, int fd) {
  struct stat there {
  }, held{};
  // Matching device and inode mean the name still leads to the held file; if another file is
  // renamed over the name, this is false.
  return ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &held) == 0 && there.st_dev == held.st_dev && there.st_ino == held.st_ino;
}

std::vector<std::string> EntriesOf(int folder) {
  std::vector<std::string> names;
  // A new descriptor is opened because closedir closes the one fdopendir was given, and this keeps
  // the caller's `folder` open.
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  if (DIR *d = ::fdopendir(listing)) {
    while (const dirent *entry = ::readdir(d)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
  } else {
    ::close(listing);
  }
  return names;
}

bool ReadAll(int fd, std::string &bytes) {
  bytes.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is tried again, and the loop resumes after the bytes already written.
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RemoveEntryAt(int folder, const std::string &name) {
  struct stat st {};
  // A name that is already gone counts as removed.
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(folder, name.c_str(), 0) == 0;
  const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (inner >= 0) {
    // The contents go first, and failures there are not checked; they show when the final
    // AT_REMOVEDIR unlink fails on a folder that is not empty.
    for (const std::string &n : EntriesOf(inner)) RemoveEntryAt(inner, n);
    ::close(inner);
  }
  return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0;
}

std::string RandomTag() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // Without the kernel's randomness the time and the process make the name; a name taken
    // already is tried again by the caller.
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // The clock's nanoseconds mixed with the shifted process id seed the fallback.
    std::uint64_t seed =
        static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(::getpid()) << 20);
    for (unsigned char &b : bytes) {
      // A linear congruential step; its top byte becomes the next byte of the tag.
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      b = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string tag;
  // Each byte picks one of the 62 characters: byte 200 gives 200 % 62 = 14, which is 'O'.
  for (const unsigned char b : bytes) tag += letters[b % 62];
  return tag;
}

} // namespace caldon
