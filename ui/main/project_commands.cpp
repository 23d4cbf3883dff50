#include "ui/main/project_commands.h"

#include "calc/calc_settings.h"
#include "model/app_state.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/text_util.h"

namespace caldon {

bool ProjectDocument::unsaved() const {
  const ProgramState &p = state_.Program;
  return p.ProjectChanged || p.ProductChanged || p.ProcesChanged || p.CalcSettingsChanged;
}

std::string ProjectDocument::unsavedNameForOpen(int) const { return " " + state_.Doc.Project.Name; }

bool ProjectDocument::clear() {
  AppState &s = state_;
  s.Paths.ProjectFile.clear();
  s.Doc.Project.Name.clear();
  InitNewProject(s);
  return true;
}

void ProjectDocument::showCleared() {
  ProgramState &p = state_.Program;
  p.ProjectChanged = true;
  p.CalcPaused = false;
  p.ProductChanged = false;
  p.ProcesChanged = false;
  p.ResultsFinal = false;
  p.ReportChanged = false;
  views_.showProject();
  views_.showNewProject();
}

FileDialogRequest ProjectDocument::openDialog(int) const {
  FileDialogRequest request;
  request.title = state_.Program.Lang.Button[7];
  request.folder = state_.Paths.Datapath;
  request.filter = kProjectFilter;
  return request;
}

bool ProjectDocument::read(const std::string &chosen, int) {
  const std::string previous = state_.Paths.ProjectFile;
  state_.Paths.ProjectFile = chosen;
  if (OpenProjectFile(state_, chosen)) return true;
  // Nothing was loaded: the open project stays as it was, with its own file.
  state_.Paths.ProjectFile = previous;
  return false;
}

void ProjectDocument::showRead(int) {
  AppState &s = state_;
  // The results in memory belonged to the project before; the opened one has none loaded.
  DropRunResults(s);
  views_.showProject();
  views_.showOpenedProject();
  s.Program.ProjectChanged = false;
  s.Program.ProductChanged = false;
  s.Program.ProcesChanged = false;
  s.Program.CalcSettingsChanged = false;
}

std::string ProjectDocument::saveTarget() { return state_.Paths.ProjectFile; }

bool ProjectDocument::write(const std::string &path) { return SaveProjectFile(state_, path); }

void ProjectDocument::showWritten(bool saved) {
  views_.showProject();
  // A failed save leaves the project marked changed, so closing still asks about it. The
  // results stay loaded, and final, under a new name.
  if (saved) state_.Program.ProjectChanged = false;
}

FileDialogRequest ProjectDocument::saveDialog() const {
  FileDialogRequest request;
  request.title = state_.Program.Lang.Button[8];
  request.folder = state_.Paths.Datapath;
  request.fileName = FileTitleOf(state_.Paths.ProjectFile);
  request.filter = kProjectFilter;
  return request;
}

bool ProjectDocument::writeAs(const std::string &path) {
  ProjectRec &project = state_.Doc.Project;
  const std::string name = project.Name, reportName = project.ReportName;
  const std::string file = state_.Paths.ProjectFile, report = state_.Paths.ReportFile;
  const bool ownFile = !IsBlank(file) && (file == path || SameFile(file, path));
  project.Name = FileTitleOf(path);
  state_.Paths.ProjectFile = path;
  // A project saved as another file names a report of its own: the report it named stays the
  // other project's.
  if (!ownFile) NameReportAfterProject(state_);
  if (SaveProjectFile(state_, path)) return true;
  // Nothing was saved under the new name: the project keeps its former name, file and report.
  project.Name = name;
  project.ReportName = reportName;
  state_.Paths.ProjectFile = file;
  state_.Paths.ReportFile = report;
  return false;
}

std::vector<CommandEntry> ProjectCommands::entries() {
  return {
      {QStringLiteral("mnuProject"), [this] { mnuProject_Click(); }, false},
      {QStringLiteral("mnuNieuw"), [this] { mnuNieuw_Click(); }, true},
      {QStringLiteral("mnuOpenen"), [this] { mnuOpenen_Click(); }, true},
      {QStringLiteral("mnuOpslaan"), [this] { mnuOpslaan_Click(); }, true},
      {QStringLiteral("mnuOpslaanAls"), [this] { mnuOpslaanAls_Click(); }, true},
  };
}

void ProjectCommands::CmdProject_Click(int index) {
  AppState &s = context_.state;
  switch (index) {
    case 0: mnuNieuw_Click(); break;
    case 1: mnuOpenen_Click(); break;
    case 2: mnuOpslaan_Click(); break;
    case 3: mnuOpslaanAls_Click(); break;
    case 4:
      if (context_.refusedDuringRun()) return;
      SelectProjectRecord(s, s.Doc.Project, s.Doc.SavedProject);
      views_.showProject();
      s.Program.ProjectChanged = false;
      context_.showStatus();
      break;
    case 5: views_.showPage(PageTab::Product); break;
    case 6: views_.showPage(PageTab::Process); break;
    case 7: views_.showPage(PageTab::Calculation); break;
    default: break;
  }
}

} // namespace caldon
