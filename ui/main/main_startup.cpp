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
#include <QSlider>
#include <QTabWidget>
#include <QThread>

#include "lang/language_file.h"
#include "model/component_db.h"
#include "model/helpers.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/save_batch.h"
#include "model/user_folders.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/kit/help_window.h"
#include "ui/kit/page_tabs.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_prompter.h"
#include "ui/main/main_window.h"
#include "ui/main/overview_panel.h"
#include "ui/main/program_info.h"
#include "ui/main/project_page.h"
#include "ui/main/qt_translations.h"
#include "ui/process/process_page.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

// A language file the window cannot use at start-up: says so and ends the program.
void EndForLanguageFile(MainWindow &window, Prompter &prompter) {
  prompter.message(&window,
                   QStringLiteral("Number of language strings in \"Languages.SET\" does not "
                                  "match required number of strings !\nApplication will stop !!"),
                   QStringLiteral("Critical Error"), PromptIcon::Critical, PromptButtons::Ok);
  window.EndProgramNow();
}

} // namespace

void MainWindow::EndProgramNow() {
  if (ended_) return;
  ended_ = true;
  commands_->help.closeHelp();
  hide();
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
}

void MainWindow::LoadLanguageTexts() {
  // A file that cannot be read has said so and ended the program.
  if (!ReadLanguageFile(state_) || ended_ || ApplyMainLanguage()) return;
  EndForLanguageFile(*this, *windowPrompter_);
}

bool MainWindow::readStartLanguage() {
  if (!ReadLanguageFile(state_)) return false;
  UseQtTranslations(language());
  return true;
}

bool MainWindow::Form_Load(const ProgramEnvironment &env) {
  AppState &s = state_;
  CommandContext &commands = commands_->context();
  auto text = [&commands](TextKind table, int n) { return commands.text(table, n); };
  env_ = env;
  texts_ = LookupOf(s.Program.Lang);

  // Program folder, edition and the folder of the settings files.
  s.Paths.ProgramDir = WithSeparator(env.programDir).toStdString();
  s.Program.Edition = env.edition;
  settingsEdition_ = env.edition;
  // Without a home folder there is no place for the settings, the lock or the data: the user
  // is told so and nothing is written.
  if (!FindSettingsFolder(s)) {
    EndProgramNow();
    return false;
  }
  // A settings folder of another user's (HOME naming someone else's home) is not used: its
  // lock would be taken for a program of this user's, its settings and data are not this
  // user's. The user is told so and nothing is written.
  if (!SettingsFolderIsOwn(s)) {
    EndProgramNow();
    return false;
  }
  const std::string winDir = WithoutTrailingSeparator(s.Paths.WinDir);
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
    if (!readStartLanguage()) return false;
    commands.tell(text(TextKind::Message, 32), text(TextKind::Caption, 8), PromptIcon::Critical);
    instanceLock_.reset();
    EndProgramNow();
    return false;
  }

  // Settings, or the set-up of a new user.
  if (FileExists(settingsFile)) {
    if (!LoadProgramSettings(s)) EndProgramNow();
    if (ended_ || !readStartLanguage()) return false;
  } else {
    // A new user. The set-up's messages and questions come in language 1. A set-up that failed
    // has said why; no settings file is written, so that the next start sets up again.
    if (!readStartLanguage() || ended_) return false;
    if (!SetUpNewUser(s)) {
      EndProgramNow();
      return false;
    }
    if (ended_) return false;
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
    EndForLanguageFile(*this, *windowPrompter_);
    return false;
  }
  commands_->settings.tickLanguageItem(s.Program.Language);

  const ProgramVersion version = CurrentProgramVersion();
  setWindowTitle(
      QString::fromStdString(MainWindowCaption(s.Program.Edition, version.major, version.minor)));
  project_->ShowDataFolder();
  s.Paths.ProjectFile = FindNoCase(s.Paths.Datapath, s.Doc.Project.Name);

  commands_->settings.applyEditionSetup();

  // The component database: in the authorised folder (Mopkel) or the data folder's product
  // folder; when it is missing the user chooses the folder that holds it.
  if (!FileExists(ComponentDatabasePath(s))) {
    commands.tell(text(TextKind::Message, 15) + Q(s.Paths.CompDbaseFile),
                  text(TextKind::Caption, 8), PromptIcon::Critical);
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

  tabs_->setCurrentIndex(TabIndex(PageTab::Project));
  s.Doc.CalcSettings.StopCriteria = false;
  for (int i = 0; i < tabs_->count(); ++i) tabs_->widget(i)->setEnabled(true);
  s.Program.ActiveChart = 4;
  commands_->charts.setActiveChart(4);
  commands_->charts.applySettings();

  // Saves that a crash cut off are completed before any project is read.
  if (s.Paths.JournalDir.empty()) s.Paths.JournalDir = SaveJournalFolder();
  FinishInterruptedSavesAtStart(s);
  if (FileExists(s.Paths.ProjectFile))
    commands_->project.OpenProject(Q(s.Paths.ProjectFile));
  else
    commands_->project.NewProject();
  SetStatus();
  layOut();

  if (splashShower_) {
    splashShower_(SplashContentFor(s.Program.Edition, language(), texts_, version));
  } else {
    SplashWindow splash(SplashContentFor(s.Program.Edition, language(), texts_, version), this);
    splash.setWindowIcon(windowIcon());
    splash.exec();
  }
  commands_->help.Set_HelpItems();
  // The focus starts on the page in front (F1 gives its topic), not on the overview's buttons.
  tabs_->currentWidget()->setFocus(Qt::OtherFocusReason);
  loaded_ = !ended_;
  return loaded_;
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (ended_) {
    event->accept();
    return;
  }
  // A running calculation is stopped before anything else.
  if (run_->running()) run_->stop();
  // What is typed in a box counts as unsaved work, as it would once the box was left.
  TakeTypedText();
  DocumentPart &project = commands_->project.document();
  if (project.unsaved()) {
    const CommandContext &commands = commands_->context();
    if (commands.ask(commands.text(TextKind::Message, 40), commands.text(TextKind::Caption, 15),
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
  commands_->help.closeHelp();
}

} // namespace caldon
