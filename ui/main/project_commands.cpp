#include "ui/main/project_commands.h"

#include "calc/calc_settings.h"
#include "model/app_state.h"
#include "model/project_file.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

QString ProjectDocument::filter() const { return QString::fromLatin1(kProjectFilter); }
QString ProjectDocument::folder() const { return Q(state_.Paths.Datapath); }
std::string ProjectDocument::file() const { return state_.Paths.ProjectFile; }
void ProjectDocument::setFile(const std::string &path) { state_.Paths.ProjectFile = path; }
QString ProjectDocument::name() const { return Q(state_.Doc.Project.Name); }

bool ProjectDocument::unsaved() const {
  const ProgramState &p = state_.Program;
  return p.ProjectChanged || p.ProductChanged || p.ProcesChanged || p.CalcSettingsChanged;
}

bool ProjectDocument::read(const std::string &path) { return OpenProjectFile(state_, path); }
bool ProjectDocument::write(const std::string &path) { return SaveProjectFile(state_, path); }

void ProjectDocument::rename(const QString &fileName) {
  state_.Doc.Project.Name = fileName.toStdString();
}

void ProjectDocument::clear() {
  AppState &s = state_;
  s.Paths.ProjectFile.clear();
  s.Doc.Project.Name.clear();
  InitNewProject(s);
  s.Program.ProjectChanged = true;
  s.Program.CalcPaused = false;
  s.Program.ProductChanged = false;
  s.Program.ProcesChanged = false;
  s.Program.ResultsFinal = false;
  s.Program.ReportChanged = false;
}

void ProjectDocument::showCleared() {
  views_.showProject();
  views_.showNewProject();
}

void ProjectDocument::showRead() {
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

void ProjectDocument::showWritten(bool saved) {
  views_.showProject();
  // A failed save leaves the project marked changed, so closing still asks about it. The
  // results stay loaded, and final, under a new name.
  if (saved) state_.Program.ProjectChanged = false;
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
    case 5: views_.showPage(1); break;
    case 6: views_.showPage(2); break;
    case 7: views_.showPage(3); break;
    default: break;
  }
}

} // namespace caldon
