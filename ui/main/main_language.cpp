// The main window's language: putting the texts on, the language menu, help.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>

#include <vector>

#include "lang/language_file.h"
#include "model/app_state.h"
#include "model/component_db.h"
#include "model/edition.h"
#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/main/help_window.h"
#include "ui/main/main_window.h"
#include "ui/main/overview_panel.h"
#include "ui/main/project_page.h"
#include "ui/main/prompter.h"
#include "ui/main/qt_translations.h"
#include "ui/process/process_page.h"
#include "ui/product/product_page.h"

namespace caldon {

namespace {

// Help topics of the main window's controls.
struct HelpTopic {
  const char *control;
  int topic;
};

} // namespace

bool MainWindow::ApplyMainLanguage() {
  UseQtTranslations(language());
  Set_HelpItems();
  if (!applyTexts().ok) return false;
  // The jar editions name quantities 2 and 3 of the stop criterion after the glass temperature
  // difference and the pressure difference.
  if (EditionOf(edition()).hasF0Results) {
    state_.Program.Lang.Label.Set(75, state_.Program.Lang.Label[141]);
    state_.Program.Lang.Label.Set(76, state_.Program.Lang.Label[169]);
  }
  if (isVisible()) {
    process_->Fill();
    calc_->ShowLanguage();
    graphs_->ShowLanguage();
  }
  // The texts that the pages put together from the records and the language.
  if (loaded_) {
    overview_->ShowProject();
    project_->ShowReport();
  }
  product_->ShowViewTexts();
  return true;
}

void MainWindow::Set_HelpItems() {
  const QString folder = HelpFolderFor(QString::fromStdString(state_.Paths.ProgramDir), language());
  state_.Paths.HelpFile = WithSeparator(folder).toStdString();
  if (help_) help_->setHelpFolder(folder);

  static const HelpTopic kTopics[] = {
      {"SSTab1", 15},        {"Command4", 18},     {"Command1", 25},      {"Command2", 27},
      {"Command3", 28},      {"Tabframe_0", 24},   {"Tabframe_1", 25},    {"Tabframe_2", 26},
      {"Tabframe_3", 27},    {"Tabframe_4", 28},   {"TextProject_1", 24}, {"TextProject_2", 24},
      {"TextProject_3", 24}, {"CmdProject_0", 24}, {"CmdProject_1", 24},  {"CmdProject_2", 24},
      {"CmdProject_3", 24},  {"CmdProject_4", 24}, {"TxtProd_0", 25},     {"TxtProd_1", 25},
      {"CmdProces_0", 26},   {"CmdProces_1", 26},  {"CmdProces_2", 26},   {"CmdProces_3", 26},
      {"CmdProces_4", 26},   {"MSFlexGrid1", 26},  {"Textproces_0", 26},  {"Slider1", 26},
      {"TxtGrid", 26},       {"Textproces_1", 51}, {"CmdBerek_0", 27},    {"CmdBerek_1", 27},
      {"CmdBerek_2", 27},    {"CmdBerek_3", 27},   {"CmdBerek_4", 27},    {"CmdBerek_5", 2},
      {"CmdBerek_6", 2},     {"Slider2_0", 2},     {"Slider2_1", 2},      {"Slider2_2", 2},
      {"Slider2_3", 2},      {"OptStep_0", 2},     {"OptStep_1", 2},      {"CmbAnimate", 2},
      {"ChkBer_0", 2},       {"ChkBer_1", 2},      {"ChkBer_2", 2},       {"ChkBer_3", 2},
      {"CmdResult_0", 28},   {"CmdResult_1", 28},  {"CmdResult_2", 28},   {"CmdResult_3", 28},
      {"CmdResult_4", 28},   {"rtfReport", 28},
  };
  SetHelpContext(this, 10);
  for (const HelpTopic &t : kTopics)
    SetHelpContext(control<QWidget>(QString::fromLatin1(t.control)), t.topic);
  for (QPushButton *command : product_->CmdProduct) SetHelpContext(command, 25);
}

HelpWindow *MainWindow::helpWindow() {
  if (!help_) {
    help_ = new HelpWindow(this);
    help_->setAttribute(Qt::WA_QuitOnClose, false);
    help_->setWindowIcon(windowIcon());
    help_->setHelpFolder(
        HelpFolderFor(QString::fromStdString(state_.Paths.ProgramDir), language()));
  }
  return help_;
}

void MainWindow::mnuOpenhelp_Click() {
  // The topic of the control with the focus; outside the pages, and on a page whose controls
  // have none of their own, the topic of the page in front.
  const QWidget *focus = QApplication::focusWidget();
  int topic = focus && isAncestorOf(focus) ? HelpContextFor(focus) : 0;
  if (topic == 0 || topic == HelpContext(this) || topic == HelpContext(tabs_))
    topic = HelpContextFor(tabs_->currentWidget());
  helpWindow()->showTopic(topic);
}

void MainWindow::mnuHelpContents_Click() { helpWindow()->showContents(); }

void MainWindow::tickLanguageItem(int language) {
  for (int n = 1; n <= 4; ++n)
    NamedEntry<QAction>(actions_, QStringLiteral("mnuLang%1").arg(n))->setChecked(n == language);
}

bool MainWindow::switchLanguage(int language) {
  const LanguageTables previous = state_.Program.Lang;
  const std::int32_t previousLanguage = state_.Program.Language;
  // Nothing of the new language reaches the screen until the read has succeeded.
  LanguageFileRead read = ReadLanguageTables(state_.Paths.ProgramDir, language);

  auto keepPrevious = [&](const QString &detail) {
    state_.Program.Lang = previous;
    state_.Program.Language = previousLanguage;
    ApplyMainLanguage();
    QString message = text(TextKind::Message, 64);
    if (message.isEmpty())
      message = QStringLiteral("The language file cannot be used; the texts stay as they were.");
    showMessage(message + QLatin1Char('\n') + detail, text(TextKind::Caption, 8),
                PromptIcon::Warning);
    return false;
  };
  if (!read.ok()) {
    QString detail = QString::fromStdString(read.FailureText());
    detail.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The reader's own words end with the program stopping, which it does not here.
    if (const int cut = detail.indexOf(QLatin1Char('\n')); cut >= 0) detail.truncate(cut);
    return keepPrevious(detail);
  }
  state_.Program.Language = read.language;
  state_.Program.Lang = std::move(read.tables);
  // The component lists speak the language as well, where the edition has a database for it.
  FollowLanguageDatabase(state_);
  ShowLanguageMenu(state_.Program.Lang, *this);
  if (!ApplyMainLanguage())
    return keepPrevious(QString::fromStdString(state_.Paths.ProgramDir + kLanguageFileName));
  // The status bar's panels are texts of the language too.
  SetStatus();
  return true;
}

void MainWindow::LoadLanguageTexts() {
  // A file that cannot be read has said so and ended the program.
  if (!ReadLanguageFile(state_) || ended_ || ApplyMainLanguage()) return;
  endForLanguageFile();
}

void MainWindow::SetLanguageMenuCaption(int item, const std::string &caption) {
  if (QAction *a = action(QStringLiteral("mnuLang%1").arg(item)))
    a->setText(QString::fromStdString(caption));
}

void MainWindow::HideLanguageMenuItem(int item) {
  if (QAction *a = action(QStringLiteral("mnuLang%1").arg(item))) a->setVisible(false);
}

void MainWindow::mnuLang_Click(int language) {
  if (switchLanguage(language)) tickLanguageItem(language);
}

} // namespace caldon
