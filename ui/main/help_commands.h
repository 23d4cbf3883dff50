#pragma once
// The help menu (about window, help topic, contents, help desk, web site) with the help window
// and the help topics of the controls, and the edit commands (cut, copy, paste).
#include <QHash>
#include <QString>

#include <span>

#include "ui/main/command_context.h"
#include "ui/main/page_table.h"

class QTabWidget;

namespace caldon {

class HelpWindow;
class LinkOpener;

class HelpCommands : public CommandGroup {
public:
  // `controls`: the window's controls by object name; `tabs`: its page control; `pages`: the
  // frame's table of its pages, whose help topics go with their controls.
  HelpCommands(CommandContext &context, LinkOpener &links,
               const QHash<QString, QWidget *> &controls, QTabWidget *tabs,
               std::span<const PageEntry> pages)
      : context_(context), links_(links), controls_(controls), tabs_(tabs), pages_(pages) {}

  std::vector<CommandEntry> entries() override;

  void mnuInfo_Click();
  // The topic of the control with the focus; outside the pages, and on a page whose controls
  // have none of their own, the topic of the page in front.
  void mnuOpenhelp_Click();
  void mnuHelpContents_Click();
  void mnuHelpdesk_Click();
  void mnuWebsite_Click();

  // The help folder of the language and the topics of the window's controls: the frame's own
  // and every page's.
  void Set_HelpItems();
  HelpWindow *helpWindow();
  // Closes the help window when it is open.
  void closeHelp();

private:
  CommandContext &context_;
  LinkOpener &links_;
  const QHash<QString, QWidget *> &controls_;
  QTabWidget *tabs_;
  std::span<const PageEntry> pages_;
  HelpWindow *help_ = nullptr;
};

// Cut, copy and paste on the control with the focus.
class EditCommands : public CommandGroup {
public:
  std::vector<CommandEntry> entries() override;
  void mnuKnippen_Click() { editCommand("cut"); }
  void mnuKopieren_Click() { editCommand("copy"); }
  void mnuPlakken_Click() { editCommand("paste"); }

private:
  static void editCommand(const char *command);
};

} // namespace caldon
