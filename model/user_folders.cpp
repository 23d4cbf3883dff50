#include "model/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/paths.h"
#include "model/save_file_replace.h"
#include "model/text_util.h"

namespace caldon {

namespace {

std::string Env(const char *name) {
  const char *v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

} // namespace

std::string WithoutTrailingSeparator(std::string p) {
  while (p.size() > 1 && IsPathSeparator(p.back())) p.pop_back();
  return p;
}

std::string WithTrailingSeparator(std::string p) {
  if (!p.empty() && !IsPathSeparator(p.back())) p += '/';
  return p;
}

namespace {

// The folder named from an absolute folder, with one separator between them ("/" gives
// "/.local/...", not "//.local/...").
std::string Under(const std::string &folder, const std::string &rest) {
  return WithTrailingSeparator(WithoutTrailingSeparator(folder)) + rest;
}

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; empty when neither is known.
std::string ConfigHome() {
  const std::string xdg = Env("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return WithoutTrailingSeparator(xdg);
  const std::string home = UserHome();
  if (home.empty()) return std::string();
  return Under(home, ".config");
}

// The XDG_DOCUMENTS_DIR line of the desktop's user-dirs file, with $HOME expanded.
std::string DocumentsFromUserDirs(const std::string &home) {
  const std::string config = ConfigHome();
  if (config.empty()) return std::string();
  std::vector<std::string> lines;
  if (ReadTextLines(config + "/user-dirs.dirs", lines) != FileStatus::Ok) return std::string();
  for (const auto &raw : lines) {
    std::string_view line = TrimBlanks(raw);
    if (line.substr(0, 18) != "XDG_DOCUMENTS_DIR=") continue;
    std::string value(TrimBlanks(line.substr(18)));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.substr(0, 5) == "$HOME") {
      if (home.empty()) return std::string();
      value = home + value.substr(5);
    }
    return !value.empty() && value[0] == '/' ? value : std::string();
  }
  return std::string();
}

} // namespace

namespace {

// $HOME when it is an absolute path; empty otherwise.
std::string HomeOfEnvironment() {
  const std::string home = Env("HOME");
  return !home.empty() && home[0] == '/' ? WithoutTrailingSeparator(home) : std::string();
}

// The home the user database gives this user, when it is an absolute path; empty otherwise.
std::string HomeOfUserDatabase() {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd *found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/')
    return std::string();
  return WithoutTrailingSeparator(found->pw_dir);
}

// True for a folder that stands ("/" included), its links followed.
bool IsFolder(const std::string &path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string UserHome() {
  const std::string home = HomeOfEnvironment();
  if (!home.empty()) return home;
  // The user database's entry may name a folder that is not there ("/nonexistent" of a
  // system user): that is no home, and nothing is made in its place.
  const std::string database = HomeOfUserDatabase();
  return IsFolder(database) ? database : std::string();
}

std::string MissingUserHome() {
  if (!HomeOfEnvironment().empty()) return std::string();
  const std::string database = HomeOfUserDatabase();
  return database.empty() || IsFolder(database) ? std::string() : database;
}

std::int32_t GetWindowsFolder(std::string &path) {
  const std::string config = ConfigHome();
  if (config.empty()) {
    path.clear();
    return 0;
  }
  path = config + "/" + kConfigFolderName;
  return 1;
}

std::string SaveJournalFolder() {
  const std::string xdg = Env("XDG_STATE_HOME");
  if (!xdg.empty() && xdg[0] == '/') return Under(xdg, kConfigFolderName);
  const std::string home = UserHome();
  if (!home.empty()) return Under(home, std::string(".local/state/") + kConfigFolderName);
  std::string settings;
  if (GetWindowsFolder(settings) == 0) return std::string();
  return settings + "/journals";
}

void GetSpecialFolderPath(int number, std::string &path, bool &success) {
  success = false;
  if (number != kDocumentsFolder) {
    path = "SHGetSpecialFolderLocation Failed";
    return;
  }
  const std::string home = UserHome();
  std::string documents = Env("XDG_DOCUMENTS_DIR");
  if (documents.empty() || documents[0] != '/') documents = DocumentsFromUserDirs(home);
  if (documents.empty() && !home.empty()) documents = Under(home, "Documents");
  if (documents.empty()) {
    path = "SHGetPathFromIDList Failed";
    return;
  }
  path = WithoutTrailingSeparator(documents);
  success = true;
}

} // namespace caldon
