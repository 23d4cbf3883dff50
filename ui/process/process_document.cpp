/*
 * Implements the hooks by which DocumentSequence creates, opens, saves and saves-as the process.
 * Clearing and reading load into AppState and set the process name and file path. The matching
 * show steps then refresh the page through ProcessView and mark the process replaced or saved.
 * Each save target is rebuilt from the name into the data folder's process folder, so a process
 * opened from elsewhere is saved there. creating_ hides the changed flag while the open-process
 * dialog begins a process. begunByDialog_ carries how the process was begun from clear to
 * showCleared.
 */
#include "ui/process/process_document.h"

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/edition.h"
#include "model/file_common.h"
#include "model/jar_process.h"
#include "model/paths.h"
#include "model/process_edit.h"
#include "model/process_file.h"
#include "model/project_file.h"
#include "model/project_part.h"

namespace caldon {

namespace {

constexpr const char *kDefaultProcess = "default.prx";

// The folder itself, found by FindNoCase under the data path, for file dialogs and folder
// comparison. ProcessPath below builds file paths with DataFilePath instead.
std::string ProcessFolder(const AppState &s) { return FindNoCase(s.Paths.Datapath, kProcesFolder); }

std::string ProcessPath(const AppState &s, const std::string &name) {
  return DataFilePath(s.Paths.Datapath, kProcesFolder, name);
}

} // namespace

// While clear runs the open-process dialog, creating_ makes the process read as saved, so its
// unsaved work is not asked about a second time.
bool ProcessDocument::unsaved() const { return state_.Program.ProcesChanged && !creating_; }

std::string ProcessDocument::unsavedNameForNew() const { return state_.Doc.Project.ProcesName; }

std::string ProcessDocument::unsavedNameForOpen(int) const { return state_.Doc.Project.ProcesName; }

void ProcessDocument::commitEdits() { page_.TakeGrid(); }

bool ProcessDocument::clear() {
  AppState &s = state_;
  begunByDialog_ = EditionOf(s.Program.Edition).hasAuthorisedData;
  if (begunByDialog_) {
    // The dialog may open an authorised process, whose unsaved work was asked about already.
    creating_ = true;
    // creating_ is reset as soon as the dialog returns, whatever it returned.
    const bool begun = OpenJarProcess(s);
    creating_ = false;
    return begun;
  }
  // Without authorised data, a new process is the data folder's default.prx and keeps that name
  // for saving.
  const std::string path = ProcessPath(s, kDefaultProcess);
  if (!LoadProcessFile(s, path)) return false;
  s.Doc.Project.ProcesName = kDefaultProcess;
  s.Paths.ProcesFile = path;
  return true;
}

void ProcessDocument::showCleared() {
  // begunByDialog_ tells MarkProcessReplaced whether the process came from the dialog or from the
  // default file.
  page_.ShowProcess();
  // A template or a measured profile was marked changed as it was begun.
  MarkProcessReplaced(state_, begunByDialog_);
}

FileDialogRequest ProcessDocument::openDialog(int source) const {
  FileDialogRequest request;
  request.title = state_.Program.Lang.Button[19];
  // Only kAuthorisedFolder opens from the authorised data path; every other source value opens
  // from the process folder.
  request.folder = source == kAuthorisedFolder ? state_.Paths.AuthDatapath : ProcessFolder(state_);
  request.filter = kProcessFilter;
  return request;
}

bool ProcessDocument::read(const std::string &chosen, int) {
  AppState &s = state_;
  if (!LoadProcessFile(s, chosen)) return false;
  // Whatever folder it came from, the process is saved into the data folder.
  s.Doc.Project.ProcesName = FileTitleOf(chosen);
  // ProcesFile points into the data folder even when chosen came from the authorised folder, so a
  // later save writes there and not over the source.
  s.Paths.ProcesFile = ProcessPath(s, s.Doc.Project.ProcesName);
  return true;
}

void ProcessDocument::showRead(int) {
  page_.ShowProcess();
  MarkProcessReplaced(state_);
}

std::string ProcessDocument::saveTarget() {
  // The path is rebuilt from the name at each save, so a changed name or data path takes effect.
  state_.Paths.ProcesFile = ProcessPath(state_, state_.Doc.Project.ProcesName);
  return state_.Paths.ProcesFile;
}

bool ProcessDocument::write(const std::string &) { return StoreProcess(state_); }

void ProcessDocument::showWritten(bool saved) {
  UpdateProjectDate(state_);
  page_.ShowProcess();
  // A process that was not written stays marked changed.
  if (saved) MarkProcessSaved(state_);
}

FileDialogRequest ProcessDocument::saveDialog() const {
  FileDialogRequest request;
  request.title = state_.Program.Lang.Button[20];
  request.fileName = state_.Doc.Project.ProcesName;
  request.folder = ProcessFolder(state_);
  request.filter = kProcessFilter;
  return request;
}

std::optional<DocumentPart::Place> ProcessDocument::place(const std::string &chosen) const {
  const std::string name = FileTitleOf(chosen);
  // A chosen name that is not a bare file name gives no place. Otherwise the place is the process
  // folder under that name, with a flag that is true when the user chose another folder.
  if (!IsBareFileName(name)) return std::nullopt;
  return Place{ProcessPath(state_, name), !SameFolder(FolderOf(chosen), ProcessFolder(state_))};
}

// StoreProcess writes from the state, so the name and path are switched first and put back if the
// store fails; a failed save-as then leaves the old target.
bool ProcessDocument::writeAs(const std::string &path) {
  AppState &s = state_;
  const std::string name = s.Doc.Project.ProcesName, file = s.Paths.ProcesFile;
  s.Doc.Project.ProcesName = FileTitleOf(path);
  s.Paths.ProcesFile = path;
  if (StoreProcess(s)) return true;
  s.Doc.Project.ProcesName = name;
  s.Paths.ProcesFile = file;
  return false;
}

std::string ProcessDocument::placedNote(const std::string &path) const {
  return Say(state_, "Het proces is opgeslagen in de procesmap van de gegevensmap: ",
             "The process was saved in the process folder of the data folder: ") +
         path;
}

} // namespace caldon
