#pragma once
// All menu and toolbar commands of the main window, grouped by document part, on one shared
// context and one open / save sequence, and their wiring to the menu items and buttons.
#include <QHash>
#include <QString>

#include <array>
#include <span>
#include <vector>

#include "model/document_sequence.h"
#include "ui/main/chart_commands.h"
#include "ui/main/command_context.h"
#include "ui/main/help_commands.h"
#include "ui/main/part_commands.h"
#include "ui/main/project_commands.h"
#include "ui/main/settings_commands.h"

class QMenu;
class QTabWidget;

namespace caldon {

class LinkOpener;

// The window parts the commands act on.
struct CommandTargets {
  PageViews &views;
  LinkOpener &links;
  const QHash<QString, QWidget *> &controls;
  const QHash<QString, QAction *> &actions;
  const QHash<QString, QMenu *> &menus;
  QTabWidget *tabs = nullptr;
  std::array<MainChart *, 7> charts{};
  std::array<QPushButton *, 7> chartFocus{};
  std::span<const PageEntry> pages{}; // the frame's table of its pages
};

class MenuCommands {
public:
  MenuCommands(const CommandContext &context, const CommandTargets &targets);

  CommandContext &context() { return context_; }

  // Connects every menu item and toolbar button to its command; "mnuAfsluiten" to `exit`.
  void attach(const std::function<void()> &exit);

  // Toolbar1 buttons, numbered from 1; the buttons 1 .. 8 show the project page first.
  void Toolbar1_ButtonClick(int button);
  // Whether the command of a menu item or toolbar button is carried out now.
  bool enabled(const QString &action);
  std::vector<CommandGroup *> groups();

private:
  CommandContext context_;
  const QHash<QString, QAction *> &actions_;
  PageViews &views_;
  DocumentSequence files_;

public:
  ProjectCommands project;
  ProductCommands product;
  ProcessCommands process;
  SettingsCommands settings;
  ReportCommands report;
  ChartCommands charts;
  HelpCommands help;
  EditCommands edit;
};

// The menu item a Toolbar1 button stands for; empty for a separator and for the help contents
// button, which has no menu item.
QString MenuItemOfToolbar1Button(int button);

} // namespace caldon
