// Document state, the project page and the project commands.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "model/component_db.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "model/model_export.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "ui/main/leave_validator.h"
#include "ui/main/main_window.h"
#include "ui/main/prompter.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }
QString DateOf(const std::string &path) { return Q(FileDateText(path)); }

} // namespace

// ---- Status bar and project page --------------------------------------------------------

void MainWindow::SetStatus() {
  AppState &s = state_;
  auto label = [this](int n) { return text(TextKind::Label, n); };
  setStatusPanel(1, label(s.Program.ProjectChanged ? 15 : 14), s.Program.ProjectChanged);
  setStatusPanel(2, label(s.Program.ProductChanged ? 17 : 16), s.Program.ProductChanged);
  setStatusPanel(3, label(s.Program.ProcesChanged ? 19 : 18), s.Program.ProcesChanged);
  setStatusPanel(4, label(s.Program.CalcSettingsChanged ? 21 : 20), s.Program.CalcSettingsChanged);
  if (s.Program.ResultsFinal) {
    setStatusPanel(5, label(94), false);
    s.Program.CalcPaused = false;
  } else {
    setStatusPanel(5, label(93), true);
  }
  auto *calculate = control<QPushButton>(QStringLiteral("CmdBerek_0"));
  if (s.Program.CalcPaused) {
    calculate->setText(text(TextKind::Button, 40));
  } else {
    calculate->setText(text(TextKind::Button, 23));
    control<QProgressBar>(QStringLiteral("ProgrCalc"))->setValue(0);
  }
}

void MainWindow::FillProjectForm() {
  const AppState &s = state_;
  auto set = [this](const char *name, const QString &value) {
    control<QLabel>(QString::fromLatin1(name))->setText(value);
  };
  set("LblNaam", Q(s.Doc.Project.Name));
  set("LblGlblProject_4", Q(s.Doc.Project.Name));
  control<QPlainTextEdit>(QStringLiteral("TextProject_1"))
      ->setPlainText(Q(s.Doc.Project.Description));
  set("LblDatapad", BreakablePath(s.Paths.Datapath));
  control<QLineEdit>(QStringLiteral("TextProject_2"))->setText(Q(s.Doc.Project.Editor));
  control<QLineEdit>(QStringLiteral("TextProject_3"))->setText(Q(s.Doc.Project.Remarks));
  set("LblGlblProject_7", Q(s.Doc.Project.Date));
  set("LblDatum", Q(s.Doc.Project.Date));
  set("LblProduct", Q(s.Doc.Project.ProductName));
  set("LblGlblProject_5", Q(s.Doc.Project.ProductName));
  set("LblProces", Q(s.Doc.Project.ProcesName));
  set("LblGlblProject_6", Q(s.Doc.Project.ProcesName));
  set("LblCalc", Q(s.Doc.Project.SettingsName));
  set("LblGlblProject_13", Q(s.Doc.Project.SettingsName));
  if (s.Program.ResultsFinal) {
    set("LblReport", Q(s.Doc.Project.ReportName));
    set("LblGlblProject_15", Q(s.Doc.Project.ReportName));
    set("LblFiledate_1", DateOf(s.Paths.ReportFile));
  } else {
    set("LblReport", text(TextKind::Label, 88));
    set("LblGlblProject_15", text(TextKind::Label, 93));
    set("LblFiledate_1", QString());
  }
  for (int i = 0; i < 2; ++i) {
    auto *box = control<QCheckBox>(QStringLiteral("ChkTabelReport_%1").arg(i));
    const QSignalBlocker quiet(box);
    box->setChecked(s.Doc.Project.ReportTables);
  }
  set("LblGlblProject_8", Q(s.Doc.Product.ProdDescript.Trimmed()));
  set("LblGlblProject_9", Q(s.Doc.Product.BaseGeometrie.Trimmed()));
  set("LblGlblProject_10", QStringLiteral("%1 %2\n%3 %4")
                               .arg(s.Doc.Product.NrElements)
                               .arg(text(TextKind::Label, 66))
                               .arg(s.Doc.Product.NrLayers)
                               .arg(text(TextKind::Label, 67)));
  set("LblGlblProject_11", Q(s.Doc.Project.Description));
  set("LblFiledate_0", DateOf(s.Paths.ProjectFile));
  set("LblFiledate_2", DateOf(s.Paths.ProductFile));
  set("LblFiledate_3", DateOf(s.Paths.ProcesFile));
  set("LblFiledate_4", DateOf(s.Paths.SettingsFile));
}

void MainWindow::Update_Project_Date() { UpdateProjectDate(state_); }

void MainWindow::ShowProjectDates() {
  const AppState &s = state_;
  control<QLabel>(QStringLiteral("LblGlblProject_7"))->setText(Q(s.Doc.Project.Date));
  control<QLabel>(QStringLiteral("LblDatum"))->setText(Q(s.Doc.Project.Date));
  control<QLabel>(QStringLiteral("LblProd_5"))->setText(DateOf(s.Paths.ProductFile));
  control<QLabel>(QStringLiteral("LblProc_5"))->setText(DateOf(s.Paths.ProcesFile));
  control<QLabel>(QStringLiteral("LblBerek_10"))->setText(DateOf(s.Paths.SettingsFile));
  const std::string *files[] = {&s.Paths.ProjectFile, &s.Paths.ReportFile, &s.Paths.ProductFile,
                                &s.Paths.ProcesFile, &s.Paths.SettingsFile};
  for (int i = 0; i < 5; ++i)
    control<QLabel>(QStringLiteral("LblFiledate_%1").arg(i))->setText(DateOf(*files[i]));
}

void MainWindow::TextProject_Validate(int index) {
  AppState &s = state_;
  s.Program.ProjectChanged = true;
  s.Program.CalcPaused = false;
  s.Program.ResultsFinal = false;
  if (index == 1) {
    auto *box = control<QPlainTextEdit>(QStringLiteral("TextProject_1"));
    std::string value = box->toPlainText().toStdString();
    s.Doc.Project.Description = ReplaceChars(value, "\n\r\"");
    if (box->toPlainText() != Q(s.Doc.Project.Description))
      box->setPlainText(Q(s.Doc.Project.Description));
  } else if (index == 2 || index == 3) {
    auto *box = control<QLineEdit>(QStringLiteral("TextProject_%1").arg(index));
    std::string value = box->text().toStdString();
    if (index == 2) {
      s.Doc.Project.Editor = ReplaceChars(value, "\"");
      if (box->text() != Q(s.Doc.Project.Editor)) box->setText(Q(s.Doc.Project.Editor));
    } else {
      s.Doc.Project.Remarks = value;
    }
  }
  SetStatus();
  Update_Project_Date();
}

void MainWindow::ChkTabelReport_Click(int index) {
  if (index != 0 && index != 1) return;
  auto *clicked = control<QCheckBox>(QStringLiteral("ChkTabelReport_%1").arg(index));
  auto *other = control<QCheckBox>(QStringLiteral("ChkTabelReport_%1").arg(1 - index));
  {
    const QSignalBlocker quiet(other);
    other->setChecked(clicked->isChecked());
  }
  state_.Doc.Project.ReportTables = clicked->isChecked();
}

void MainWindow::wireProjectPage() {
  leaveValidator_ = new LeaveValidator(this);
  for (int i = 1; i <= 3; ++i)
    leaveValidator_->watch(control(QStringLiteral("TextProject_%1").arg(i)),
                           [this, i](QWidget *) { TextProject_Validate(i); });
  for (int i = 0; i < 2; ++i)
    connect(control<QCheckBox>(QStringLiteral("ChkTabelReport_%1").arg(i)), &QCheckBox::clicked,
            this, [this, i] { ChkTabelReport_Click(i); });
  for (int i = 0; i <= 7; ++i)
    connect(control<QPushButton>(QStringLiteral("CmdProject_%1").arg(i)), &QPushButton::clicked,
            this, [this, i] { CmdProject_Click(i); });
}

// ---- Project commands --------------------------------------------------------------------

bool MainWindow::refusedDuringRun() {
  if (!calculationRunning()) return false;
  QString message = text(TextKind::Message, 63);
  if (message.isEmpty()) message = QStringLiteral("A calculation is running: pause it first.");
  showMessage(message, text(TextKind::Caption, 2), PromptIcon::Information);
  return true;
}

bool MainWindow::keepUnsavedWork(const QString &question, const QString &title) {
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
  FillProjectForm();
  FillProdForm();
  FillProcForm();
  FillBerekenForm();
  FillResultForm();
  s.Program.ProjectChanged = false;
  s.Program.ProductChanged = false;
  s.Program.ProcesChanged = false;
  s.Program.CalcSettingsChanged = false;
  SetStatus();
  return true;
}

bool MainWindow::SaveProjectAs() {
  AppState &s = state_;
  FileRequest request;
  request.title = text(TextKind::Button, 8);
  request.folder = Q(s.Paths.Datapath);
  request.fileName = QFileInfo(Q(s.Paths.ProjectFile)).fileName();
  request.filter = QStringLiteral("Kel projects(*.kel)|*.kel");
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
  if (saved) {
    s.Program.ProjectChanged = false;
    s.Program.ResultsFinal = false;
  }
  SetStatus();
  return saved;
}

void MainWindow::mnuNieuw_Click() { NewProject(); }
void MainWindow::mnuOpenen_Click() { OpenProject(QString()); }

void MainWindow::mnuOpslaan_Click() {
  if (refusedDuringRun()) return;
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

// ---- Pages filled by other parts of the program -----------------------------------------

void MainWindow::FillProdForm() {
  const AppState &s = state_;
  control<QLabel>(QStringLiteral("LblProd_4"))->setText(Q(s.Doc.Project.ProductName));
  control<QLabel>(QStringLiteral("LblProd_5"))->setText(DateOf(s.Paths.ProductFile));
  control<QLineEdit>(QStringLiteral("TxtProd_0"))->setText(Q(s.Doc.Product.ProdName.Trimmed()));
  control<QPlainTextEdit>(QStringLiteral("TxtProd_1"))
      ->setPlainText(Q(s.Doc.Product.ProdDescript.Trimmed()));
  control<QLabel>(QStringLiteral("LblGlblProject_5"))->setText(Q(s.Doc.Project.ProductName));
  control<QLabel>(QStringLiteral("LblGlblProject_8"))
      ->setText(Q(s.Doc.Product.ProdDescript.Trimmed()));
  auto *circ = control<QCheckBox>(QStringLiteral("ChkCirc"));
  const QSignalBlocker quiet(circ);
  circ->setChecked(s.Doc.CircSym != 0);
  SetStatus();
}

void MainWindow::FillProcForm() {
  const AppState &s = state_;
  control<QLabel>(QStringLiteral("LblProc_1"))->setText(Q(s.Doc.Project.ProcesName));
  control<QLabel>(QStringLiteral("LblProc_5"))->setText(DateOf(s.Paths.ProcesFile));
  control<QLineEdit>(QStringLiteral("Textproces_0"))->setText(Q(s.Doc.Process.ProcesDescript));
  control<QLineEdit>(QStringLiteral("Textproces_1"))
      ->setText(QString::number(s.Doc.Process.ProcesStart));
  control<QLabel>(QStringLiteral("LblProc_4"))->setText(QString::number(s.Doc.Process.nFasen));
  auto *phases = control<QSlider>(QStringLiteral("Slider1"));
  const QSignalBlocker quiet(phases);
  phases->setMaximum(IsJarEdition(edition()) ? 20 : 10);
  phases->setValue(s.Doc.Process.nFasen);
}

void MainWindow::FillBerekenForm() {
  const AppState &s = state_;
  control<QLabel>(QStringLiteral("LblBerek_9"))->setText(Q(s.Doc.Project.SettingsName));
  control<QLabel>(QStringLiteral("LblBerek_10"))->setText(DateOf(s.Paths.SettingsFile));
  auto *animate = control<QComboBox>(QStringLiteral("CmbAnimate"));
  const int quantity = s.Doc.CalcSettings.Animation == 0 ? 1 : s.Doc.CalcSettings.Animation;
  const QSignalBlocker quiet(animate);
  animate->setCurrentIndex(quantity - 1 < animate->count() ? quantity - 1 : -1);
}

void MainWindow::FillResultForm() {
  for (int i = 0; i < 2; ++i) {
    auto *kinds = control<QComboBox>(QStringLiteral("CmbGraph_%1").arg(i));
    const QSignalBlocker quiet(kinds);
    kinds->setCurrentIndex(i < kinds->count() ? i : -1);
  }
  if (IsJarEdition(edition())) {
    auto *two = control<QCheckBox>(QStringLiteral("ChkGraph_1"));
    two->setChecked(false);
  }
}

void MainWindow::SelectActiveChart() {
  state_.Program.ActiveChart = static_cast<std::int16_t>(activeChart_);
  for (int i = 1; i <= 6; ++i)
    control<MainChart>(QStringLiteral("TChart%1").arg(i))
        ->panel()
        .setFrameVisible(i == activeChart_);
  const char *focus = nullptr;
  switch (activeChart_) {
    case 1:
    case 2: focus = "Command1"; break;
    case 3: focus = "Command2"; break;
    case 5:
    case 6: focus = "Command3"; break;
    default: break;
  }
  if (focus && isVisible()) control(QString::fromLatin1(focus))->setFocus(Qt::OtherFocusReason);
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
