#include "ui/main/menu_commands.h"

#include <QAction>

#include "ui/kit/control_set.h"

namespace caldon {

QString MenuItemOfToolbar1Button(int button) {
  static const char *const kItems[] = {"",
                                       "mnuNieuw",
                                       "mnuOpenen",
                                       "mnuOpslaan",
                                       "mnuOpslaanAls",
                                       "mnuPrintReport",
                                       "mnuKnippen",
                                       "mnuKopieren",
                                       "mnuPlakken",
                                       "",
                                       "mnuProduct",
                                       "mnuBerek",
                                       "mnuReports",
                                       "mnuCompdbase",
                                       "",
                                       "mnuOpenhelp",
                                       ""};
  if (button < 1 || button > 16) return {};
  return QString::fromLatin1(kItems[button]);
}

MenuCommands::MenuCommands(const CommandContext &context, const CommandTargets &t)
    : context_(context), actions_(t.actions), views_(t.views), files_(context_.state),
      project(context_, files_, t.views), product(context_, t.views), process(t.views),
      settings(context_, t.views, t.actions, t.menus), report(t.views),
      charts(context_, t.charts, t.chartFocus),
      help(context_, t.links, t.controls, t.tabs, t.pages) {}

std::vector<CommandGroup *> MenuCommands::groups() {
  return {&project, &product, &process, &settings, &report, &charts, &help, &edit};
}

void MenuCommands::attach(const std::function<void()> &exit) {
  for (CommandGroup *group : groups())
    for (CommandEntry &entry : group->entries())
      QObject::connect(NamedEntry<QAction>(actions_, entry.action), &QAction::triggered,
                       std::move(entry.handler));
  QObject::connect(NamedEntry<QAction>(actions_, QStringLiteral("mnuAfsluiten")),
                   &QAction::triggered, exit);
  for (int button = 1; button <= 16; ++button) {
    if (button == 9 || button == 14) continue; // separators
    QObject::connect(NamedEntry<QAction>(actions_, QStringLiteral("Toolbar1_%1").arg(button)),
                     &QAction::triggered, [this, button] { Toolbar1_ButtonClick(button); });
  }
}

void MenuCommands::Toolbar1_ButtonClick(int button) {
  if (button >= 1 && button <= 8) views_.showPage(PageTab::Project);
  switch (button) {
    case 1: project.mnuNieuw_Click(); break;
    case 2: project.mnuOpenen_Click(); break;
    case 3: project.mnuOpslaan_Click(); break;
    case 4: project.mnuOpslaanAls_Click(); break;
    case 5: report.mnuPrintReport_Click(); break;
    case 6: edit.mnuKnippen_Click(); break;
    case 7: edit.mnuKopieren_Click(); break;
    case 8: edit.mnuPlakken_Click(); break;
    case 10: product.mnuProduct_Click(); break;
    case 11: settings.mnuBerek_Click(); break;
    case 12: report.mnuReports_Click(); break;
    case 13: settings.mnuCompdbase_Click(); break;
    case 15: help.mnuOpenhelp_Click(); break;
    case 16: help.mnuHelpContents_Click(); break;
    default: break;
  }
}

bool MenuCommands::enabled(const QString &action) {
  QString item = action;
  if (action.startsWith(QLatin1String("Toolbar1_"))) {
    const int button = action.mid(9).toInt();
    if (button == 16) return true; // the help contents
    item = MenuItemOfToolbar1Button(button);
  }
  if (item == QLatin1String("mnuAfsluiten")) return true;
  for (CommandGroup *group : groups())
    if (group->enabled(item, context_.run)) return true;
  return false;
}

} // namespace caldon
