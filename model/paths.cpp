#include "model/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "model/text_util.h"

namespace caldon {

namespace fs = std::filesystem;

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

std::string NativePath(std::string_view path) {
  std::string r(path);
  for (auto &c : r)
    if (c == '\\') c = '/';
  return r;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string r(folder);
  if (!r.empty() && !IsPathSeparator(r.back())) r += '/';
  r += name;
  return r;
}

namespace {
std::size_t LastSeparator(std::string_view path) {
  const auto pos = path.find_last_of("/\\");
  return pos;
}
// Position of the point that starts the extension of the file name, or npos.
std::size_t ExtensionPoint(std::string_view path) {
  const auto sep = LastSeparator(path);
  const std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
  const auto point = path.find_last_of('.');
  if (point == std::string_view::npos || point <= nameStart) return std::string_view::npos;
  return point;
}
} // namespace

std::string AbsolutePath(std::string_view path) {
  if (!path.empty() && path[0] == '/') return std::string(path);
  char cwd[PATH_MAX];
  return ::getcwd(cwd, sizeof cwd) != nullptr ? JoinPath(cwd, path) : std::string(path);
}

std::string FolderOf(std::string_view path) {
  const auto sep = LastSeparator(path);
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string FileTitleOf(std::string_view path) {
  const auto sep = LastSeparator(path);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string StripExtension(std::string_view path) {
  const auto point = ExtensionPoint(path);
  return std::string(point == std::string_view::npos ? path : path.substr(0, point));
}

std::string ExtensionOf(std::string_view path) {
  const auto point = ExtensionPoint(path);
  return point == std::string_view::npos ? std::string() : std::string(path.substr(point + 1));
}

std::string ProperCasePath(std::string_view path) {
  std::string r(path);
  bool wordStart = true;
  for (auto &c : r) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isspace(u)) {
      wordStart = true;
      continue;
    }
    if (u < 0x80 && std::isalpha(u))
      c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
    wordStart = false;
  }
  for (std::size_t i = 0; i + 1 < r.size(); ++i) {
    if (IsPathSeparator(r[i])) {
      const auto u = static_cast<unsigned char>(r[i + 1]);
      if (u < 0x80) r[i + 1] = static_cast<char>(std::toupper(u));
    }
  }
  return r;
}

namespace {
// The native path that the file and folder checks look up: one trailing separator dropped, and
// a lone separator names nothing.
std::string PathToLookUp(std::string_view path) {
  std::string p = NativePath(path);
  if (!p.empty() && p.back() == '/' && p.size() > 1)
    p.pop_back();
  else if (p == "/")
    p.clear();
  return p;
}
} // namespace

bool FileExists(std::string_view path) {
  const std::string p = PathToLookUp(path);
  if (p.empty()) return false;
  // A hidden entry (its name begins with a point) is not seen.
  const std::string name = FileTitleOf(p);
  if (name.size() > 1 && name[0] == '.' && name != "..") return false;
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}

bool FolderExists(std::string_view path) {
  const std::string p = PathToLookUp(path);
  if (p.empty()) return false;
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileDateText(std::string_view path) {
  if (!FileExists(path)) return "Nonexisting";
  struct stat st {};
  if (::stat(PathToLookUp(path).c_str(), &st) != 0) return "Nonexisting";
  std::tm tm{};
  const std::time_t t = st.st_mtime;
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%d-%m-%Y %H:%M:%S", &tm);
  return buf;
}

std::string FindNoCase(std::string_view folder, std::string_view name) {
  const std::string exact = JoinPath(folder, name);
  if (FileExists(exact)) return exact;
  std::error_code ec;
  const std::string dir = folder.empty() ? std::string(".") : NativePath(folder);
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsNoCase(entry, name)) return JoinPath(folder, entry);
  }
  return exact;
}

std::string ResolveNoCase(std::string_view path) {
  if (path.empty() || FileExists(path)) return std::string(path);
  // Walk the components, replacing a missing one by an existing entry of another case.
  std::string result;
  std::size_t start = 0;
  if (IsPathSeparator(path[0])) {
    result = std::string(1, path[0]);
    start = 1;
  }
  while (start <= path.size()) {
    auto end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (!part.empty()) {
      if (part == "." || part == "..") {
        result = JoinPath(result, part);
      } else {
        result = FindNoCase(result, part);
      }
    }
    if (end < path.size()) result += path[end];
    start = end + 1;
  }
  return result;
}

} // namespace caldon
