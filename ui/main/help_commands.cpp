#include "ui/main/help_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include "model/app_state.h"
#include "ui/kit/control_set.h"
#include "ui/kit/help_window.h"
#include "ui/main/about_window.h"
#include "ui/main/links.h"
#include "ui/main/program_info.h"
#include "ui/main/program_places.h"

namespace caldon {

namespace {

int LanguageOf(const AppState &state) {
  return state.Program.Language == 0 ? 1 : state.Program.Language;
}

} // namespace

std::vector<CommandEntry> HelpCommands::entries() {
  return {
      {QStringLiteral("mnuInfo"), [this] { mnuInfo_Click(); }, false},
      {QStringLiteral("mnuOpenhelp"), [this] { mnuOpenhelp_Click(); }, false},
      {QStringLiteral("mnuHelpdesk"), [this] { mnuHelpdesk_Click(); }, false},
      {QStringLiteral("mnuWebsite"), [this] { mnuWebsite_Click(); }, false},
  };
}

void HelpCommands::mnuInfo_Click() {
  const AppState &s = context_.state;
  const ProgramVersion v = CurrentProgramVersion();
  AboutWindow about(AboutContentFor(s.Program.Edition, LanguageOf(s), context_.texts, v),
                    context_.parent);
  QObject::connect(&about, &AboutWindow::helpDeskClicked, [this] { mnuHelpdesk_Click(); });
  QObject::connect(&about, &AboutWindow::webSiteClicked, [this] { mnuWebsite_Click(); });
  if (context_.parent) about.setWindowIcon(context_.parent->windowIcon());
  about.exec();
}

void HelpCommands::mnuHelpdesk_Click() {
  links_.open(HelpDeskMailUrl(context_.state.Program.Edition));
}

void HelpCommands::mnuWebsite_Click() { links_.open(WebSiteUrl()); }

HelpWindow *HelpCommands::helpWindow() {
  if (!help_) {
    help_ = new HelpWindow(context_.parent);
    help_->setAttribute(Qt::WA_QuitOnClose, false);
    if (context_.parent) help_->setWindowIcon(context_.parent->windowIcon());
    help_->setHelpFolder(HelpFolderFor(QString::fromStdString(context_.state.Paths.ProgramDir),
                                       LanguageOf(context_.state)));
  }
  return help_;
}

void HelpCommands::closeHelp() {
  if (help_) help_->close();
}

void HelpCommands::mnuOpenhelp_Click() {
  QWidget *window = context_.parent;
  const QWidget *focus = QApplication::focusWidget();
  int topic = focus && window && window->isAncestorOf(focus) ? HelpContextFor(focus) : 0;
  if (topic == 0 || topic == HelpContext(window) || topic == HelpContext(tabs_))
    topic = HelpContextFor(tabs_->currentWidget());
  helpWindow()->showTopic(topic);
}

void HelpCommands::mnuHelpContents_Click() { helpWindow()->showContents(); }

void HelpCommands::Set_HelpItems() {
  AppState &s = context_.state;
  const QString folder = HelpFolderFor(QString::fromStdString(s.Paths.ProgramDir), LanguageOf(s));
  s.Paths.HelpFile = WithSeparator(folder).toStdString();
  if (help_) help_->setHelpFolder(folder);

  // The frame's own topics, those of the pages' areas, then every page's.
  static const HelpTopic kFrameTopics[] = {{"SSTab1", 15}, {"Command4", 18}};
  SetHelpContext(context_.parent, 10);
  auto set = [this](const QString &control, int topic) {
    SetHelpContext(NamedEntry<QWidget>(controls_, control), topic);
  };
  for (const HelpTopic &t : kFrameTopics) set(QString::fromLatin1(t.control), t.topic);
  for (const PageEntry &page : pages_)
    if (page.frameTopic != 0) set(QString::fromStdString(TabFrameName(page.page)), page.frameTopic);
  for (const PageEntry &page : pages_)
    for (const HelpTopic &t : page.helpTopics()) set(QString::fromLatin1(t.control), t.topic);
}

std::vector<CommandEntry> EditCommands::entries() {
  return {
      {QStringLiteral("mnuKnippen"), [this] { mnuKnippen_Click(); }, false},
      {QStringLiteral("mnuKopieren"), [this] { mnuKopieren_Click(); }, false},
      {QStringLiteral("mnuPlakken"), [this] { mnuPlakken_Click(); }, false},
  };
}

void EditCommands::editCommand(const char *command) {
  QWidget *focus = QApplication::focusWidget();
  if (!focus) return;
  if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
    focus = combo->lineEdit();
  QMetaObject::invokeMethod(focus, command);
}

} // namespace caldon
