#pragma once
// The settings commands: the calculation settings page, the data folders, the component
// database, the language and the edition (maintainer menu), and which commands an edition
// shows.
#include <QHash>
#include <QString>

#include "ui/main/command_context.h"
#include "ui/main/main_commands.h"

class QMenu;

namespace caldon {

class SettingsCommands : public CommandGroup {
public:
  // `actions` and `menus`: the window's menu items and toolbar buttons, and its menus, by
  // object name.
  SettingsCommands(CommandContext &context, PageViews &views,
                   const QHash<QString, QAction *> &actions, const QHash<QString, QMenu *> &menus)
      : context_(context), views_(views), actions_(actions), menus_(menus) {}

  std::vector<CommandEntry> entries() override;

  void mnuBerek_Click() { views_.showPage(PageTab::Calculation); }
  void mnuDatapad_Click();
  void mnuAuthPad_Click();
  void mnuCompdbase_Click();
  // Maintainer menu, item 0 .. 3.
  void mnuEdition_Click(int item);
  void mnuLang_Click(int language);

  // The language menu ticks `language` alone.
  void tickLanguageItem(int language);
  // Icon, component database, ticked maintainer item, shown commands and map view of the
  // state's edition.
  void applyEditionSetup();
  // Shows or hides the commands that depend on the edition and the switches.
  void applyCommandVisibility(const CommandVisibility &visibility);

private:
  // Reads the language file of `language` and puts it on; the previous texts stay when either
  // fails, and a message says so.
  bool switchLanguage(int language);
  QAction *action(const QString &name) const;

  CommandContext &context_;
  PageViews &views_;
  const QHash<QString, QAction *> &actions_;
  const QHash<QString, QMenu *> &menus_;
};

} // namespace caldon
