#include "model/program_settings.h"
#include "model/user_folders.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/save_batch.h"
#include "model/save_sweep.h"
#include "model/save_target.h"
#include "model/text_util.h"

namespace caldon {

namespace fs = std::filesystem;

std::string SettingsFilePath(const AppState &state) {
  return WithTrailingSeparator(state.Paths.WinDir) + state.Program.Edition + ".ini";
}

std::string ShippedDataFolder(const AppState &state) {
  return WithTrailingSeparator(
      JoinPath(JoinPath(state.Paths.ProgramDir, kDataFolder), state.Program.Edition));
}

// ---- Settings file
// -------------------------------------------------------------------------------

namespace {

// The language texts for a message shown before the start-up has loaded them: language 1.
void LoadTextsForMessage(AppState &state) {
  state.Program.Language = 1;
  state.Windows.Frame().LoadLanguageTexts();
}

bool IsExistingFolder(const std::string &path) {
  return !path.empty() && IsPathSeparator(NativePath(path)[0]) && FolderExists(path);
}

} // namespace

void TellNoHomeFolder(AppState &state) {
  if (!state.Program.Lang.Message.Has(75)) LoadTextsForMessage(state);
  std::string text = state.Program.Lang.Message[75];
  const std::string missing = MissingUserHome();
  if (!missing.empty()) text += "\r\n" + state.Program.Lang.Message[kMessageMissingHome] + missing;
  state.Windows.Prompt().ShowMessage(text, state.Program.Lang.Caption[8], MsgIcon::Critical);
}

bool SettingsFolderIsOwn(AppState &state) {
  const std::string folder = WithoutTrailingSeparator(NativePath(state.Paths.WinDir));
  // The folder, or the nearest one above it that stands, where it would be made.
  std::string at = folder;
  struct stat st {};
  bool own = false;
  for (;;) {
    if (::stat(at.c_str(), &st) == 0) {
      // A folder above it may also be one that every user may make folders of their own in
      // (sticky and open to all, as /tmp).
      const bool shared =
          at != folder && (st.st_mode & S_ISVTX) != 0 && ::access(at.c_str(), W_OK | X_OK) == 0;
      own = st.st_uid == ::geteuid() || shared;
      break;
    }
    const std::string up = WithoutTrailingSeparator(FolderOf(at));
    if (errno != ENOENT || up.empty() || up == at) break; // it cannot be looked at
    at = up;
  }
  if (own) return true;
  LoadTextsForMessage(state);
  ShowFileMessage(state, 114, folder, state.Program.Lang.Message[115]);
  return false;
}

bool FindSettingsFolder(AppState &state) {
  std::string folder;
  if (GetWindowsFolder(folder) == 0) {
    state.Paths.WinDir.clear();
    TellNoHomeFolder(state);
    return false;
  }
  state.Paths.WinDir = WithTrailingSeparator(folder);
  return true;
}

bool LoadProgramSettings(AppState &state) {
  const std::string path = SettingsFilePath(state);
  auto read = [&](const char *key, const char *fallback) {
    return ReadIniApi(state, path, kSettingsSection, key, fallback);
  };

  state.Paths.Datapath = read("Datapath", "leeg");
  if (!IsExistingFolder(state.Paths.Datapath)) {
    state.Doc.Project.Name = kDefaultProjectName;
    LoadTextsForMessage(state);
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[26] + state.Paths.Datapath,
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
    if (!ChooseDataFolder(state)) return false;
  }
  state.Paths.Datapath = WithTrailingSeparator(state.Paths.Datapath);

  if (EditionOf(state.Program.Edition).hasAuthorisedData) {
    state.Paths.AuthDatapath = read("AuthDatapath", "leeg");
    if (!IsExistingFolder(state.Paths.AuthDatapath)) {
      LoadTextsForMessage(state);
      state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[61],
                                         state.Program.Lang.Caption[24], MsgIcon::Critical);
      if (!ChooseAuthFolder(state)) return false;
    }
    state.Paths.AuthDatapath = WithTrailingSeparator(state.Paths.AuthDatapath);
  }

  std::int32_t language = 0;
  if (ToInt32(std::floor(LeadingNumber(read("Language", "leeg"))), language))
    state.Program.Language = language;
  else
    state.Program.Language = 0;

  std::string name = read("LastProject", kDefaultProjectName);
  if (!IsBareFileName(name)) {
    LoadTextsForMessage(state);
    ShowFileMessage(state, 48, path,
                    Say(state, "Het laatste project \"" + name + "\" is geen bestandsnaam.",
                        "The last project \"" + name + "\" is no file name."));
    name = kDefaultProjectName;
  }
  const std::string found = FindNoCase(state.Paths.Datapath, name);
  if (FileExists(found) && !FolderExists(found)) {
    state.Doc.Project.Name = FileTitleOf(found);
    return true;
  }
  LoadTextsForMessage(state);
  state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[17] + name,
                                     state.Program.Lang.Caption[8], MsgIcon::Critical);
  state.Doc.Project.Name = kDefaultProjectName;
  return ChooseDataFolder(state);
}

bool SaveProgramSettings(AppState &state) {
  std::error_code ec;
  if (!state.Paths.WinDir.empty()) fs::create_directories(NativePath(state.Paths.WinDir), ec);
  const std::string path = SettingsFilePath(state);
  // The settings file belongs in its folder: a link that leads elsewhere, or nowhere, is not
  // written through.
  WriteError placeError = WriteError::None;
  std::optional<std::string> real;
  if (!state.Paths.WinDir.empty() &&
      !(real = ResolveSaveTarget(state.Paths.WinDir, path, placeError)).has_value()) {
    ShowFileMessage(
        state, 27, path,
        placeError == WriteError::OutsideFolder
            ? Say(state,
                  "Het instellingenbestand ligt buiten zijn map (een koppeling naar elders); er "
                  "is niets opgeslagen.",
                  "The settings file lies outside its folder (a link to elsewhere); nothing has "
                  "been saved.")
            : WriteFaultReason(state, placeError));
    return false;
  }
  std::vector<std::pair<std::string, std::string>> keys;
  keys.emplace_back("Datapath", state.Paths.Datapath);
  if (EditionOf(state.Program.Edition).hasAuthorisedData)
    keys.emplace_back("AuthDatapath", state.Paths.AuthDatapath);
  keys.emplace_back("Installpath",
                    ProperCasePath(WithoutTrailingSeparator(state.Paths.ProgramDir)) + "/");
  keys.emplace_back("Language", std::to_string(state.Program.Language));
  keys.emplace_back("Lastproject", state.Doc.Project.Name.empty() ? std::string(kDefaultProjectName)
                                                                  : state.Doc.Project.Name);
  // One build of the file and one replacement; a value that would not read back as it is is
  // refused, and its key keeps the value the file held.
  std::vector<std::string> refused;
  // The file checked is the file written: its folder is opened once, and a link put in since
  // is replaced, not followed.
  const bool ok =
      real ? WriteIniApiKeys(state, *real, kSettingsSection, keys, refused, LinkRule::Replace)
           : WriteIniApiKeys(state, path, kSettingsSection, keys, refused);
  if (!state.Paths.WinDir.empty())
    RemoveStaleTemporaries(state.Paths.WinDir, JournalFolderOf(state));
  for (const std::string &key : refused) {
    std::string value;
    for (const auto &[k, v] : keys)
      if (k == key) value = v;
    state.Windows.Prompt().ShowMessage(
        Say(state,
            "De instelling " + key + " (" + QuotedValue(value) +
                ") kan niet worden bewaard: een waarde mag niet langer zijn dan " +
                std::to_string(kProfileValueLimit) +
                " tekens en geen regeleinde of spaties of aanhalingstekens aan de randen "
                "bevatten. Het instellingenbestand houdt de vorige waarde: ",
            "The setting " + key + " (" + QuotedValue(value) +
                ") cannot be kept: a value may not be longer than " +
                std::to_string(kProfileValueLimit) +
                " characters nor hold a line break or blanks or quotes at its ends. The settings "
                "file keeps the previous value: ") +
            path,
        state.Program.Lang.Caption[8], MsgIcon::Critical);
  }
  return ok;
}

// ---- Folder choosers
// -----------------------------------------------------------------------------

bool ChooseDataFolder(AppState &state) {
  for (;;) {
    FileDialogRequest request;
    request.fileName = kDefaultProjectName;
    request.title = state.Program.Lang.Button[7];
    request.filter = kProjectFilter;
    request.folder = IsExistingFolder(state.Paths.Datapath) ? state.Paths.Datapath : std::string();
    const std::optional<std::string> chosen = state.Windows.Prompt().OpenFileDialog(request);
    if (!chosen) {
      // The user may choose again or give up.
      if (state.Windows.Prompt().Ask(state.Program.Lang.Message[21], state.Program.Lang.Button[7],
                                     MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
      continue;
    }
    state.Paths.Datapath = FolderOf(*chosen);
    state.Doc.Project.Name = kDefaultProjectName;
    const std::string project = FindNoCase(state.Paths.Datapath, kDefaultProjectName);
    if (FileExists(project) && !FolderExists(project)) {
      state.Doc.Project.Name = FileTitleOf(project);
      return true;
    }
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[24] + state.Doc.Project.Name,
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
  }
}

bool ChooseAuthFolder(AppState &state) {
  for (;;) {
    FileDialogRequest request;
    request.title = state.Program.Lang.Caption[24];
    request.filter = "Component database file (*.sqlite)|*.sqlite";
    request.folder = IsExistingFolder(state.Paths.AuthDatapath) ? state.Paths.AuthDatapath
                                                                : state.Paths.Datapath;
    const std::optional<std::string> chosen = state.Windows.Prompt().OpenFileDialog(request);
    if (!chosen) {
      if (state.Windows.Prompt().MessageBox(state.Program.Lang.Message[61],
                                            state.Program.Lang.Button[7], MsgIcon::None,
                                            MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
      continue;
    }
    state.Paths.AuthDatapath = FolderOf(*chosen);
    if (IsExistingFolder(state.Paths.AuthDatapath)) return true;
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[21] + state.Paths.AuthDatapath,
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
  }
}

// ---- Folder listing and copying
// ------------------------------------------------------------------

namespace {

bool ListFolder(std::string_view folder, bool wantFolders, std::vector<std::string> &names) {
  names.clear();
  std::error_code ec;
  fs::directory_iterator it(NativePath(folder), ec);
  if (ec) return false;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code e2;
    const bool link = it->is_symlink(e2);
    if (wantFolders) {
      if (!link && it->is_directory(e2)) names.push_back(name);
    } else if (it->is_regular_file(e2)) { // a link to a file counts as the file
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return true;
}

std::string Canonical(std::string_view path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(NativePath(path), ec), ec);
  std::string s = p.lexically_normal().string();
  return WithoutTrailingSeparator(s);
}

} // namespace

bool ListFolderFiles(std::string_view folder, std::vector<std::string> &names) {
  return ListFolder(folder, false, names);
}

bool ListSubfolders(std::string_view folder, std::vector<std::string> &names) {
  return ListFolder(folder, true, names);
}

std::int16_t CopyFolderFiles(AppState &state, std::string_view source, std::string_view target) {
  std::int16_t result = 0;
  // The message names the file at fault and why, when a file is.
  auto fault = [&](const std::string &file = std::string(), WriteError error = WriteError::None) {
    std::string text =
        state.Program.Lang.Message[17] + std::string(source) + "/ " + std::string(target);
    if (!file.empty()) text += "\r\n" + file + "\r\n" + WriteFaultReason(state, error);
    state.Windows.Prompt().ShowMessage(text, state.Program.Lang.Caption[8], MsgIcon::Critical);
    return std::int16_t{-1};
  };
  std::vector<std::string> files;
  if (!ListFolderFiles(source, files)) return fault();
  std::error_code ec;
  // The target folder is made also for a folder without files, so that its sub-folders follow.
  fs::create_directories(NativePath(target), ec);
  if (ec) return fault();
  if (files.empty()) return 1;
  for (const auto &name : files) {
    if (!FolderExists(source)) {
      state.Windows.Prompt().MessageBox(state.Program.Lang.Message[22] + std::string(source),
                                        state.Program.Lang.Caption[8], MsgIcon::Exclamation,
                                        MsgButtons::OkCancel);
      return -1;
    }
    const std::string from = JoinPath(source, name);
    const std::string to = JoinPath(target, name);
    if (FileExists(to)) {
      const MsgAnswer answer = state.Windows.Prompt().MessageBox(
          state.Program.Lang.Message[23] + to, state.Program.Lang.Caption[10], MsgIcon::Exclamation,
          MsgButtons::YesNoCancel);
      if (answer == MsgAnswer::Cancel) return 0;
      if (answer == MsgAnswer::No) {
        result = 1;
        continue;
      }
    }
    // Each file whole or not at all: a copy cut off leaves the file as it was (a read-only one
    // is replaced as well).
    std::string bytes;
    if (ReadFileBytes(from, bytes) != FileStatus::Ok) return fault(from, WriteError::Unreadable);
    const WriteError error = WriteFileAtomic(to, bytes, LinkRule::Follow, true);
    if (error != WriteError::None) return fault(to, error);
    result = 1;
  }
  return result;
}

bool CopyFolderTree(AppState &state, std::string_view source, std::string_view target) {
  const std::string from = Canonical(source);
  const std::string to = Canonical(target);
  if (to == from || (to.size() > from.size() && to.compare(0, from.size(), from) == 0 &&
                     to[from.size()] == '/')) {
    state.Windows.Prompt().ShowMessage(
        state.Program.Lang.Message[16] + std::string(source) + "/ " + std::string(target) + "\r\n" +
            Say(state,
                "Een map kan niet in zichzelf of in een van zijn eigen mappen worden gekopieerd.",
                "A folder cannot be copied into itself or into one of its own folders."),
        state.Program.Lang.Caption[8], MsgIcon::Critical);
    return false;
  }
  const std::int16_t files = CopyFolderFiles(state, source, target);
  if (files != 1) return files == 0;
  std::vector<std::string> folders;
  if (!ListSubfolders(source, folders)) {
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[16] + std::string(source) + "/ " +
                                           std::string(target),
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
    return false;
  }
  bool whole = true;
  for (const auto &name : folders)
    whole = CopyFolderTree(state, WithTrailingSeparator(JoinPath(source, name)),
                           WithTrailingSeparator(JoinPath(target, name))) &&
            whole;
  return whole;
}

// ---- A new folder copied whole
// -------------------------------------------------------------------

namespace {

// "." + name + "." + process id + suffix.
std::string CopyName(const std::string &name, long pid) {
  return "." + name + "." + std::to_string(pid) + kFolderCopySuffix;
}

// The process id in the name of a copy of `name`; 0 for any other name.
long CopyProcess(const std::string &entry, const std::string &name) {
  const std::string prefix = "." + name + ".";
  const std::string_view suffix = kFolderCopySuffix;
  if (entry.size() <= prefix.size() + suffix.size() ||
      entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string digits =
      entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stol(digits);
}

// Removes the copies of `name` in `parent` that a process which no longer runs left: this
// user's own folders, not links; a link in them is removed, not followed.
void RemoveStaleCopies(const std::string &parent, const std::string &name) {
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = CopyProcess(it->path().filename().string(), name);
    struct stat st {};
    if (pid == 0 || ProcessRuns(pid) || ::lstat(it->path().c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    std::error_code gone;
    fs::remove_all(it->path(), gone);
  }
}

// The fault of a folder that could not be made: WriteFailed for want of room, else
// CannotCreate.
WriteError FolderFault(int error) {
  return error == ENOSPC || error == EDQUOT ? WriteError::WriteFailed : WriteError::CannotCreate;
}

void SyncFolder(const std::string &folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Copies into the folder `into`, which is there already, every file of the tree at `source`
// that does not stand there yet, each whole, making the folders it lacks; a file that stands
// there is left as it is. What it makes is added to `made`, in the order made. `inside` is the
// path of `source` within the tree copied, for the fault.
FolderCopyFault CopyMissingInto(const std::string &source, const std::string &into,
                                const std::string &inside, std::vector<std::string> &made) {
  std::vector<std::string> files, folders;
  if (!ListFolderFiles(source, files) || !ListSubfolders(source, folders))
    return {WriteError::Unreadable, inside.empty() ? source : inside};
  for (const std::string &name : files) {
    const std::string to = JoinPath(into, name);
    if (FileExists(to)) continue;
    std::string bytes;
    if (ReadFileBytes(JoinPath(source, name), bytes) != FileStatus::Ok)
      return {WriteError::Unreadable, JoinPath(inside, name)};
    const WriteError error = WriteFileAtomic(to, bytes);
    if (error != WriteError::None) return {error, JoinPath(inside, name)};
    made.push_back(to);
  }
  for (const std::string &name : folders) {
    const std::string folder = JoinPath(into, name);
    if (!FolderExists(folder)) {
      if (::mkdir(folder.c_str(), 0777) != 0) return {FolderFault(errno), JoinPath(inside, name)};
      made.push_back(folder);
    }
    FolderCopyFault fault =
        CopyMissingInto(JoinPath(source, name), folder, JoinPath(inside, name), made);
    if (fault.error != WriteError::None) return fault;
    SyncFolder(folder);
  }
  return {};
}

// True when every file of the source tree that stands in the target tree holds the same bytes,
// and every folder of it that stands there is a folder: the target holds nothing of the user's
// in the tree's places (a target that holds none of them included).
bool HoldsOnlyCopiesOf(const std::string &target, const std::string &source) {
  std::vector<std::string> files, folders;
  if (!ListFolderFiles(source, files) || !ListSubfolders(source, folders)) return false;
  for (const std::string &name : files) {
    const std::string theirs = JoinPath(target, name);
    struct stat st {};
    if (::lstat(theirs.c_str(), &st) != 0 && errno == ENOENT) continue;
    std::string mine, there;
    if (ReadFileBytes(JoinPath(source, name), mine) != FileStatus::Ok ||
        ReadFileBytes(theirs, there) != FileStatus::Ok || mine != there)
      return false;
  }
  for (const std::string &name : folders) {
    const std::string theirs = JoinPath(target, name);
    struct stat st {};
    if (::lstat(theirs.c_str(), &st) != 0 && errno == ENOENT) continue;
    if (!FolderExists(theirs) || !HoldsOnlyCopiesOf(theirs, JoinPath(source, name))) return false;
  }
  return true;
}

// True for a folder without any entry, hidden ones included.
bool IsEmptyFolder(const std::string &folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec) && fs::is_empty(folder, ec) && !ec;
}

// The modes of a copy made as a new folder (`copy`) that takes the place of an empty folder of
// mode `empty`: the owner's as the new folder has them, so that the user may write in it
// whatever the empty folder allowed; the group's and others' only where the empty folder gave
// them too, so that a folder kept from others stays so.
mode_t ModesInPlaceOf(const std::string &copy, mode_t empty) {
  struct stat made {};
  if (::stat(copy.c_str(), &made) != 0) return 0700;
  const mode_t modes = made.st_mode & 07777;
  return (modes & ~mode_t{0777}) | (modes & S_IRWXU) | (modes & empty & (S_IRWXG | S_IRWXO));
}

// Copies what the folder `place` lacks of the tree, each file whole; on a fault what the copy
// made goes again, last made first, and the folder is as it was.
FolderCopyFault CopyMissingInPlace(const std::string &source, const std::string &place) {
  std::vector<std::string> made;
  FolderCopyFault fault = CopyMissingInto(source, place, std::string(), made);
  if (fault.error == WriteError::None) {
    SyncFolder(place);
    return fault;
  }
  std::error_code ec;
  for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
  SyncFolder(place);
  return fault;
}

} // namespace

FolderCopyFault CopyFolderWhole(std::string_view source, std::string_view target) {
  std::string place = WithoutTrailingSeparator(AbsolutePath(NativePath(target)));
  // A link that leads to no folder is neither followed nor replaced: it is the user's.
  struct stat link {};
  if (::lstat(place.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && !FolderExists(place))
    return {WriteError::BrokenLink, place};
  // A folder that stands there is taken by its real path, so that the copy is made beside the
  // folder itself, not beside a link to it.
  if (FolderExists(place))
    if (const std::optional<std::string> real = RealPath(place)) place = *real;
  const std::string tree = NativePath(source);
  if (FolderExists(place) && !IsEmptyFolder(place)) return CopyMissingInPlace(tree, place);
  const std::string parent = WithoutTrailingSeparator(FolderOf(place));
  const std::string name = FileTitleOf(place);
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec || !FolderExists(parent) || name.empty()) return {FolderFault(ec.value()), parent};
  RemoveStaleCopies(parent, name);
  const std::string copy = JoinPath(parent, CopyName(name, ::getpid()));
  fs::remove_all(copy, ec); // one of this process that a fault left
  const bool standsEmpty = FolderExists(place);
  if (::mkdir(copy.c_str(), 0777) != 0) {
    // An empty folder in a parent that may not be written to takes the files in place.
    if (standsEmpty) return CopyMissingInPlace(tree, place);
    return {FolderFault(errno), parent};
  }
  std::vector<std::string> made;
  FolderCopyFault fault = CopyMissingInto(tree, copy, std::string(), made);
  if (fault.error == WriteError::None) {
    // The copy takes the place of nothing, or of an empty folder: a rename replaces no folder
    // that holds anything, nor a file, so nothing made meanwhile is lost. In place of an empty
    // folder the copy has the modes of a new folder, less what that folder kept from others.
    struct stat st {};
    if (standsEmpty && ::stat(place.c_str(), &st) == 0)
      ::chmod(copy.c_str(), ModesInPlaceOf(copy, st.st_mode));
    SyncFolder(copy);
    if (::rename(copy.c_str(), place.c_str()) == 0) {
      SyncFolder(parent);
    } else {
      const int error = errno;
      fs::remove_all(copy, ec);
      // An empty folder that cannot be replaced (a mount point) takes the files in place.
      if (standsEmpty && error != ENOTEMPTY && error != EEXIST && IsEmptyFolder(place))
        return CopyMissingInPlace(tree, place);
      return {WriteError::CannotCreate, place};
    }
  }
  if (fault.error != WriteError::None) fs::remove_all(copy, ec);
  return fault;
}

// ---- First run
// ------------------------------------------------------------------------------------

namespace {

// Where the link `link` leads, as an absolute path (a relative link taken from the link's
// folder); the link itself when it cannot be read.
std::string LinkDestination(const std::string &link) {
  std::error_code ec;
  const fs::path to = fs::read_symlink(link, ec);
  if (ec) return link;
  if (to.is_absolute()) return to.lexically_normal().string();
  return (fs::path(link).parent_path() / to).lexically_normal().string();
}

} // namespace

bool CreateUserDataFolder(AppState &state) {
  std::string documents;
  bool found = false;
  GetSpecialFolderPath(kDocumentsFolder, documents, found);
  state.Doc.Project.Name = kDefaultProjectName;
  if (!found) {
    // No place of the user's own: the program's data tree is no place for the user's work.
    state.Paths.Datapath.clear();
    TellNoHomeFolder(state);
    return false;
  }
  const std::string shipped = ShippedDataFolder(state);
  state.Paths.Datapath = WithTrailingSeparator(documents) + state.Program.Edition + " Data/";
  if (FolderExists(state.Paths.Datapath) && !HoldsOnlyCopiesOf(state.Paths.Datapath, shipped)) {
    // A data folder that holds files of the user's where the sample data goes: they are
    // replaced only at the user's word.
    if (!CopyFolderTree(state, shipped, state.Paths.Datapath)) return false;
  } else {
    // A new folder, an empty one, or one that holds nothing of the user's where the sample data
    // goes (a set-up cut short, whose every file is whole) is filled whole or not at all.
    const FolderCopyFault fault = CopyFolderWhole(shipped, state.Paths.Datapath);
    if (fault.error == WriteError::BrokenLink) {
      // Only the user can mend the link: named with where it leads, and what to do.
      ShowFileMessage(state, 73, fault.where,
                      FillIn(state.Program.Lang.Message[kMessageDataFolderLinkToNothing],
                             {LinkDestination(fault.where)}));
      return false;
    }
    if (fault.error != WriteError::None) {
      ShowFileMessage(state, 73, WithoutTrailingSeparator(state.Paths.Datapath),
                      fault.where + "\r\n" + WriteFaultReason(state, fault.error) + "\r\n" +
                          state.Program.Lang.Message[74]);
      return false;
    }
  }
  if (EditionOf(state.Program.Edition).hasAuthorisedData) {
    const std::string authorised = FindNoCase(state.Paths.Datapath, kAuthorisedFolder);
    if (FolderExists(authorised)) state.Paths.AuthDatapath = WithTrailingSeparator(authorised);
  }
  return true;
}

bool SetUpNewUser(AppState &state) {
  if (!CreateUserDataFolder(state)) return false;
  SaveProgramSettings(state);
  return true;
}

} // namespace caldon
