// Document state, the project commands and the active chart.
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "calc/calc_settings.h"
#include "calc/calculation_page_rules.h"
#include "model/component_db.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "model/model_export.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/kit/prompter.h"
#include "ui/main/main_window.h"
#include "ui/main/overview_panel.h"
#include "ui/main/project_page.h"
#include "ui/process/process_page.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

// ---- Status bar and the project on the pages ----------------------------------------------

void MainWindow::SetStatus() {
  AppState &s = state_;
  auto label = [this](int n) { return text(TextKind::Label, n); };
  setStatusPanel(1, label(s.Program.ProjectChanged ? 15 : 14), s.Program.ProjectChanged);
  setStatusPanel(2, label(s.Program.ProductChanged ? 17 : 16), s.Program.ProductChanged);
  setStatusPanel(3, label(s.Program.ProcesChanged ? 19 : 18), s.Program.ProcesChanged);
  setStatusPanel(4, label(s.Program.CalcSettingsChanged ? 21 : 20), s.Program.CalcSettingsChanged);
  // The panel tells what is loaded: a report file without the run's results is no result.
  const bool final = ShowsFinalResults(s);
  setStatusPanel(5, label(final ? 94 : 93), !final);
  if (s.Program.ResultsFinal) s.Program.CalcPaused = false;
  calc_->ShowRunState(s.Program.CalcPaused);
}

void MainWindow::FillProjectForm() {
  project_->Fill();
  report_->ShowReportTables();
  overview_->ShowProject();
}

void MainWindow::ShowProjectDates() {
  overview_->ShowDate();
  project_->ShowDates();
  product_->ShowFileDate();
  process_->ShowFileDate();
  calc_->ShowFileDate();
}

// ---- Project commands --------------------------------------------------------------------

bool MainWindow::refusedDuringRun() {
  if (!calculationRunning()) return false;
  QString message = text(TextKind::Message, 63);
  if (message.isEmpty()) message = QStringLiteral("A calculation is running: pause it first.");
  showMessage(message, text(TextKind::Caption, 2), PromptIcon::Information);
  return true;
}

void MainWindow::commitPageEdits() { process_->CommitEdits(); }

bool MainWindow::keepUnsavedWork(const QString &question, const QString &title) {
  commitPageEdits();
  const AppState &s = state_;
  if (!(s.Program.ProjectChanged || s.Program.ProductChanged || s.Program.ProcesChanged ||
        s.Program.CalcSettingsChanged))
    return true;
  if (prompter_.message(this, question, title, PromptIcon::Warning, PromptButtons::YesNo) !=
      PromptAnswer::Yes)
    return true;
  // Saved first; a save that was cancelled or failed keeps the work and stops the command.
  return SaveProjectAs();
}

bool MainWindow::NewProject() {
  if (refusedDuringRun()) return false;
  if (!keepUnsavedWork(text(TextKind::Message, 29), text(TextKind::Button, 6))) return false;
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
  SetStatus();
  FillProjectForm();
  calc_->FillBerekenForm();
  graphs_->FillResultForm();
  return true;
}

bool MainWindow::OpenProject(const QString &path) {
  if (refusedDuringRun()) return false;
  AppState &s = state_;
  if (!keepUnsavedWork(text(TextKind::Message, 29) + QLatin1Char(' ') + Q(s.Doc.Project.Name),
                       text(TextKind::Button, 7)))
    return false;
  const std::string previousFile = s.Paths.ProjectFile;
  if (path.isEmpty()) {
    FileRequest request;
    request.title = text(TextKind::Button, 7);
    request.folder = Q(s.Paths.Datapath);
    request.filter = QString::fromLatin1(kProjectFilter);
    const std::optional<QString> chosen = prompter_.openFile(this, request);
    if (!chosen) return false;
    s.Paths.ProjectFile = chosen->toStdString();
  } else {
    s.Paths.ProjectFile = path.toStdString();
  }
  if (!OpenProjectFile(s, s.Paths.ProjectFile)) {
    // Nothing was loaded: the open project stays as it was, with its own file.
    s.Paths.ProjectFile = previousFile;
    return false;
  }
  // The results in memory belonged to the project before; the opened one has none loaded.
  DropRunResults(s);
  FillProjectForm();
  product_->FillProdForm();
  process_->Fill();
  calc_->FillBerekenForm();
  graphs_->FillResultForm();
  s.Program.ProjectChanged = false;
  s.Program.ProductChanged = false;
  s.Program.ProcesChanged = false;
  s.Program.CalcSettingsChanged = false;
  SetStatus();
  return true;
}

bool MainWindow::SaveProjectAs() {
  commitPageEdits();
  AppState &s = state_;
  FileRequest request;
  request.title = text(TextKind::Button, 8);
  request.folder = Q(s.Paths.Datapath);
  request.fileName = QFileInfo(Q(s.Paths.ProjectFile)).fileName();
  request.filter = QString::fromLatin1(kProjectFilter);
  request.confirmOverwrite = true;
  const std::optional<QString> chosen = prompter_.saveFile(this, request);
  if (!chosen) return false;
  QString path = *chosen;
  // A name typed without extension becomes a project file the open dialog lists.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kel");
  s.Doc.Project.Name = QFileInfo(path).fileName().toStdString();
  s.Paths.ProjectFile = path.toStdString();
  const bool saved = SaveProjectFile(s, s.Paths.ProjectFile);
  FillProjectForm();
  // The results stay loaded, and final, under the new name.
  if (saved) s.Program.ProjectChanged = false;
  SetStatus();
  return saved;
}

void MainWindow::mnuNieuw_Click() { NewProject(); }
void MainWindow::mnuOpenen_Click() { OpenProject(QString()); }

void MainWindow::mnuOpslaan_Click() {
  if (refusedDuringRun()) return;
  commitPageEdits();
  AppState &s = state_;
  if (s.Paths.ProjectFile.empty()) {
    SaveProjectAs();
    return;
  }
  if (FileExists(s.Paths.ProjectFile) &&
      prompter_.message(this,
                        text(TextKind::Message, 1) + Q(s.Paths.ProjectFile) + QLatin1Char('\n') +
                            text(TextKind::Message, 3),
                        text(TextKind::Button, 8), PromptIcon::Warning,
                        PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  const bool saved = SaveProjectFile(s, s.Paths.ProjectFile);
  FillProjectForm();
  // A failed save leaves the project marked changed, so closing still asks about it.
  if (saved) s.Program.ProjectChanged = false;
  SetStatus();
}

void MainWindow::mnuOpslaanAls_Click() {
  if (refusedDuringRun()) return;
  SaveProjectAs();
}

void MainWindow::CmdProject_Click(int index) {
  switch (index) {
    case 0: mnuNieuw_Click(); break;
    case 1: mnuOpenen_Click(); break;
    case 2: mnuOpslaan_Click(); break;
    case 3: mnuOpslaanAls_Click(); break;
    case 4:
      if (refusedDuringRun()) return;
      SelectProjectRecord(state_, state_.Doc.Project, state_.Doc.SavedProject);
      FillProjectForm();
      state_.Program.ProjectChanged = false;
      SetStatus();
      break;
    case 5: showPage(1); break;
    case 6: showPage(2); break;
    case 7: showPage(3); break;
    default: break;
  }
}

// ---- Charts --------------------------------------------------------------------------

void MainWindow::SelectActiveChart() {
  state_.Program.ActiveChart = static_cast<std::int16_t>(activeChart_);
  for (int i = 1; i <= 6; ++i)
    charts_[static_cast<std::size_t>(i)]->panel().setFrameVisible(i == activeChart_);
  // The focus button that lies behind the chart's page views; the overview chart has none.
  QPushButton *focus = nullptr;
  switch (activeChart_) {
    case 1:
    case 2: focus = product_->Command1; break;
    case 3: focus = calc_->Command2; break;
    case 5:
    case 6: focus = graphs_->Command3; break;
    default: break;
  }
  if (focus && isVisible()) focus->setFocus(Qt::OtherFocusReason);
  emit activeChartChanged(activeChart_);
}

void MainWindow::mnuSaveMod_Click() {
  AppState &s = state_;
  const QString name = Q(StripExtension(s.Doc.Project.ProductName)) + QStringLiteral(".Mod");
  if (prompter_.message(this, text(TextKind::Message, 50) + name, text(TextKind::Caption, 2),
                        PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok)
    ExportModFile(s);
}

void MainWindow::mnuCompdbase_Click() {
  if (refusedDuringRun()) return;
  EditComponentDatabase(state_);
}

} // namespace caldon
