#include "model/save_target.h"

#include <sys/stat.h>

#include <cerrno>

#include "model/paths.h"

namespace caldon {

namespace {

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
    const auto resolved = RealPath(folder);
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

} // namespace caldon
