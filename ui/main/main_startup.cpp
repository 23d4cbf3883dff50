// Start-up, editions, the end of the program, data folders and the chart services.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QPalette>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>
#include <QThread>

#include "lang/language_file.h"
#include "model/component_db.h"
#include "model/helpers.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/main/help_window.h"
#include "ui/main/main_window.h"
#include "ui/main/overview_panel.h"
#include "ui/main/program_info.h"
#include "ui/main/project_page.h"
#include "ui/main/prompter.h"
#include "ui/process/process_page.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

void MainWindow::showMessage(const QString &message, const QString &title, PromptIcon icon) {
  prompter_.message(this, message, title, icon, PromptButtons::Ok);
}

void MainWindow::EndProgramNow() {
  if (ended_) return;
  ended_ = true;
  if (help_) help_->close();
  hide();
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
}

void MainWindow::endForLanguageFile() {
  showMessage(QStringLiteral("Number of language strings in \"Languages.SET\" does not match "
                             "required number of strings !\nApplication will stop !!"),
              QStringLiteral("Critical Error"), PromptIcon::Critical);
  EndProgramNow();
}

bool MainWindow::Form_Load(const ProgramEnvironment &env) {
  AppState &s = state_;
  env_ = env;
  texts_ = LookupOf(s.Program.Lang);

  // Program folder, edition and the folder of the settings files.
  s.Paths.ProgramDir = WithSeparator(env.programDir).toStdString();
  s.Program.Edition = env.edition;
  settingsEdition_ = env.edition;
  std::string winDir;
  GetWindowsFolder(winDir);
  s.Paths.WinDir = winDir + "/";
  const std::string settingsFile = SettingsFilePath(s);

  // One instance at a time, checked before anything is copied or written.
  QDir().mkpath(QString::fromStdString(winDir));
  instanceLock_ = std::make_unique<QLockFile>(
      QString::fromStdString(s.Paths.WinDir + s.Program.Edition + ".lock"));
  // A lock counts as left behind only when its program no longer runs.
  instanceLock_->setStaleLockTime(0);
  if (!instanceLock_->tryLock(0) && instanceLock_->error() == QLockFile::LockFailedError) {
    // The message comes in the language of the user's settings.
    if (FileExists(settingsFile)) {
      std::int32_t language = 0;
      ToInt32(LeadingNumber(ReadIniApi(s, settingsFile, kSettingsSection, "Language", "leeg")),
              language);
      s.Program.Language = language;
    }
    if (!ReadLanguageFile(s)) return false;
    showMessage(text(TextKind::Message, 32), text(TextKind::Caption, 8), PromptIcon::Critical);
    instanceLock_.reset();
    EndProgramNow();
    return false;
  }

  // Settings, or the set-up of a new user.
  if (FileExists(settingsFile)) {
    if (!LoadProgramSettings(s)) EndProgramNow();
    if (ended_ || !ReadLanguageFile(s)) return false;
  } else {
    CreateUserDataFolder(s);
    if (ended_ || !ReadLanguageFile(s)) return false;
    SaveProgramSettings(s);
  }

  // Switches: whole arguments only.
  switches_ = ParseSwitches(env.arguments);
  s.Program.FullEditMode = switches_.fullEdit;
  s.Program.MaintainerMode = switches_.maintainer;
  s.Program.AdminMode = switches_.admin;
  NamedEntry<QMenu>(menus_, QStringLiteral("mnuSysZQR"))
      ->menuAction()
      ->setVisible(s.Program.MaintainerMode);

  s.Doc.Process.nFasen = 1;
  process_->Slider1->setValue(1);

  if (!ApplyMainLanguage()) {
    endForLanguageFile();
    return false;
  }
  tickLanguageItem(s.Program.Language);

  const ProgramVersion version = CurrentProgramVersion();
  setWindowTitle(
      QString::fromStdString(MainWindowCaption(s.Program.Edition, version.major, version.minor)));
  project_->ShowDataFolder();
  s.Paths.ProjectFile = FindNoCase(s.Paths.Datapath, s.Doc.Project.Name);

  applyEditionSetup();

  // The component database: in the authorised folder (Mopkel) or the data folder's product
  // folder; when it is missing the user chooses the folder that holds it.
  if (!FileExists(ComponentDatabasePath(s))) {
    showMessage(text(TextKind::Message, 15) + Q(s.Paths.CompDbaseFile), text(TextKind::Caption, 8),
                PromptIcon::Critical);
    const bool chosen =
        EditionOf(s.Program.Edition).hasAuthorisedData ? ChooseAuthFolder(s) : ChooseDataFolder(s);
    if (!chosen) {
      EndProgramNow();
      return false;
    }
  }
  s.Paths.CompDbasePath = ComponentDatabasePath(s);

  if (ended_) return false;
  // 85 % of the screen, centred.
  const QSize size = StartupWindowSize(env.screen);
  resize(size);
  move((env.screen.width() - size.width()) / 2, (env.screen.height() - size.height()) / 2);

  tabs_->setCurrentIndex(0);
  s.Doc.CalcSettings.StopCriteria = false;
  for (int i = 0; i < tabs_->count(); ++i) tabs_->widget(i)->setEnabled(true);
  activeChart_ = 4;
  s.Program.ActiveChart = 4;
  SelectActiveChart();
  setUpChartServices();

  if (FileExists(s.Paths.ProjectFile))
    OpenProject(Q(s.Paths.ProjectFile));
  else
    NewProject();
  SetStatus();
  layOut();

  if (splashShower_) {
    splashShower_(SplashContentFor(s.Program.Edition, language(), texts_, version));
  } else {
    SplashWindow splash(SplashContentFor(s.Program.Edition, language(), texts_, version), this);
    splash.setWindowIcon(windowIcon());
    splash.exec();
  }
  Set_HelpItems();
  // The focus starts on the page in front (F1 gives its topic), not on the overview's buttons.
  tabs_->currentWidget()->setFocus(Qt::OtherFocusReason);
  loaded_ = !ended_;
  return loaded_;
}

void MainWindow::applyEditionSetup() {
  AppState &s = state_;
  const EditionSetup e = EditionSetupFor(s.Program.Edition, language());
  if (!e.known) {
    s.Mesh.CrossSectionView = false;
    return;
  }
  setEditionIcon(e.iconIndex);
  s.Paths.CompDbaseFile = e.compDbaseFile;
  for (const MaintainerItem &item : MaintainerItems())
    NamedEntry<QAction>(actions_, Q(item.item))->setChecked(item.item == e.tickedItem);
  applyCommandVisibility(
      CommandsShown(s.Program.Edition, s.Program.AdminMode, s.Program.MaintainerMode));
  s.Mesh.CrossSectionView = e.crossSectionView;
}

void MainWindow::mnuEdition_Click(int item) {
  const std::vector<MaintainerItem> &items = MaintainerItems();
  if (item < 0 || item >= static_cast<int>(items.size()) || refusedDuringRun()) return;
  const MaintainerItem &m = items[static_cast<std::size_t>(item)];
  AppState &s = state_;
  s.Program.Edition = m.edition;
  setWindowTitle(Q(m.edition));
  setEditionIcon(m.iconIndex);
  // The new edition works with its own component database and its own restrictions.
  s.Paths.CompDbaseFile = EditionSetupFor(s.Program.Edition, language()).compDbaseFile;
  s.Paths.CompDbasePath = ComponentDatabasePath(s);
  for (const MaintainerItem &other : items)
    NamedEntry<QAction>(actions_, Q(other.item))->setChecked(&other == &m);
  applyCommandVisibility(
      CommandsShown(s.Program.Edition, s.Program.AdminMode, s.Program.MaintainerMode));
  // Texts and lists that differ between the editions follow the new one.
  switchLanguage(language());
  process_->Fill();
  layOut();
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (ended_) {
    event->accept();
    return;
  }
  // A running calculation is stopped before anything else.
  if (calculationRunning() && runStopper_) runStopper_();
  commitPageEdits();
  const AppState &s = state_;
  if (s.Program.ProjectChanged || s.Program.ProductChanged || s.Program.ProcesChanged ||
      s.Program.CalcSettingsChanged) {
    if (prompter_.message(this, text(TextKind::Message, 40), text(TextKind::Caption, 15),
                          PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes) {
      event->ignore();
      return;
    }
  }
  event->accept();
  // The end of the program: the settings of the edition whose values the program holds.
  if (loaded_) {
    const std::string current = state_.Program.Edition;
    state_.Program.Edition = settingsEdition_;
    SaveProgramSettings(state_);
    state_.Program.Edition = current;
  }
  if (help_) help_->close();
}

void MainWindow::mnuAuthPad_Click() { ChooseAuthFolder(state_); }

void MainWindow::mnuDatapad_Click() {
  AppState &s = state_;
  const bool fromDataFolder =
      prompter_.message(this, text(TextKind::Message, 4), text(TextKind::Caption, 11),
                        PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
  const QString source = fromDataFolder ? Q(s.Paths.Datapath) : Q(ShippedDataFolder(s));
  const std::optional<QString> chosen =
      prompter_.chooseFolder(this, text(TextKind::Caption, 6), Q(s.Paths.Datapath));
  if (!chosen) return;
  s.Paths.Datapath = WithSeparator(QDir::cleanPath(*chosen)).toStdString();
  // The copier refuses a tree that would be copied into itself.
  CopyFolderTree(s, source.toStdString(), s.Paths.Datapath);
  project_->ShowDataFolder();
}

void MainWindow::setUpChartServices() {
  if (!chartEditor_) {
    chartEditor_ = std::make_unique<ChartEditor>(this);
    chartPreviewer_ = std::make_unique<ChartPreviewer>(this);
    auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &MainWindow::mnuOpenhelp_Click);
  }
  // Without "/e" the chart editor offers only the chart's general and axis settings.
  chartEditor_->setPages(state_.Program.FullEditMode
                             ? ChartEditor::AllPages
                             : ChartEditor::GeneralPage | ChartEditor::AxesPage);
  chartEditor_->setTitle(text(TextKind::Caption, 19));
  chartPreviewer_->setTitle(text(TextKind::Caption, 20));
  overview_->TChart4->panel().setColor(palette().color(QPalette::Button));
}

void MainWindow::Toolbar2_ButtonClick(int button) {
  MainChart *chart = activeChart_ >= 1 && activeChart_ <= 6
                         ? charts_[static_cast<std::size_t>(activeChart_)]
                         : nullptr;
  if (!chart) return;
  switch (button) {
    case 1:
      chartEditor_->setSeriesEditing(activeChart_ >= 5);
      chartEditor_->setChart(chart);
      chartEditor_->exec();
      break;
    case 2: mnuPrintGraph_Click(); break;
    case 3: chart->showExportDialog(this); break;
    case 4: chart->copyToClipboard(); break;
    default: break;
  }
}

void MainWindow::mnuPrintGraph_Click() {
  MainChart *chart = activeChart_ >= 1 && activeChart_ <= 6
                         ? charts_[static_cast<std::size_t>(activeChart_)]
                         : nullptr;
  if (!chart) return;
  chartPreviewer_->setChart(chart);
  chartPreviewer_->exec();
}

} // namespace caldon
