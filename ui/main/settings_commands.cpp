#include "ui/main/settings_commands.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "lang/language_file.h"
#include "model/app_state.h"
#include "model/component_db.h"
#include "model/program_settings.h"
#include "ui/kit/control_set.h"
#include "ui/main/program_places.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

int LanguageOf(const AppState &state) {
  return state.Program.Language == 0 ? 1 : state.Program.Language;
}

} // namespace

std::vector<CommandEntry> SettingsCommands::entries() {
  std::vector<CommandEntry> e = {
      {QStringLiteral("mnuBerek"), [this] { mnuBerek_Click(); }, false},
      {QStringLiteral("mnuDatapad"), [this] { mnuDatapad_Click(); }, false},
      {QStringLiteral("mnuAuthPad"), [this] { mnuAuthPad_Click(); }, false},
      {QStringLiteral("mnuCompdbase"), [this] { mnuCompdbase_Click(); }, true},
  };
  const std::vector<MaintainerItem> &editions = MaintainerItems();
  for (int i = 0; i < static_cast<int>(editions.size()); ++i)
    e.push_back(
        {Q(editions[static_cast<std::size_t>(i)].item), [this, i] { mnuEdition_Click(i); }, true});
  for (int n = 1; n <= 4; ++n)
    e.push_back({QStringLiteral("mnuLang%1").arg(n), [this, n] { mnuLang_Click(n); }, false});
  return e;
}

QAction *SettingsCommands::action(const QString &name) const {
  return NamedEntry<QAction>(actions_, name);
}

void SettingsCommands::mnuDatapad_Click() {
  AppState &s = context_.state;
  const bool fromDataFolder =
      context_.ask(context_.text(TextKind::Message, 4), context_.text(TextKind::Caption, 11),
                   PromptIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
  const QString source = fromDataFolder ? Q(s.Paths.Datapath) : Q(ShippedDataFolder(s));
  const std::optional<QString> chosen = context_.prompter.chooseFolder(
      context_.parent, context_.text(TextKind::Caption, 6), Q(s.Paths.Datapath));
  if (!chosen) return;
  s.Paths.Datapath = WithSeparator(QDir::cleanPath(*chosen)).toStdString();
  // The copier refuses a tree that would be copied into itself.
  CopyFolderTree(s, source.toStdString(), s.Paths.Datapath);
  // The lookups read the new folder's database, the one the component dialogs now open.
  FollowDataFolderDatabase(s);
  views_.showDataFolder();
}

void SettingsCommands::mnuAuthPad_Click() {
  if (ChooseAuthFolder(context_.state)) FollowDataFolderDatabase(context_.state);
}

void SettingsCommands::mnuCompdbase_Click() {
  if (context_.refusedDuringRun()) return;
  EditComponentDatabase(context_.state);
}

void SettingsCommands::mnuEdition_Click(int item) {
  const std::vector<MaintainerItem> &items = MaintainerItems();
  if (item < 0 || item >= static_cast<int>(items.size()) || context_.refusedDuringRun()) return;
  const MaintainerItem &m = items[static_cast<std::size_t>(item)];
  AppState &s = context_.state;
  // The pages are filled anew: what is typed in a box is taken first.
  s.Windows.Frame().TakeTypedText();
  s.Program.Edition = m.edition;
  views_.showTitle(Q(m.edition));
  views_.showIcon(m.iconIndex);
  // The new edition works with its own component database and its own restrictions.
  s.Paths.CompDbaseFile = EditionSetupFor(s.Program.Edition, LanguageOf(s)).compDbaseFile;
  s.Paths.CompDbasePath = ComponentDatabasePath(s);
  for (const MaintainerItem &other : items) action(Q(other.item))->setChecked(&other == &m);
  applyCommandVisibility(
      CommandsShown(s.Program.Edition, s.Program.AdminMode, s.Program.MaintainerMode));
  // Texts and lists that differ between the editions follow the new one.
  switchLanguage(LanguageOf(s));
  views_.showProcess();
  views_.layOut();
}

void SettingsCommands::mnuLang_Click(int language) {
  // The pages are filled anew in the new language: what is typed in a box is taken first.
  context_.state.Windows.Frame().TakeTypedText();
  if (switchLanguage(language)) tickLanguageItem(language);
}

void SettingsCommands::tickLanguageItem(int language) {
  for (int n = 1; n <= 4; ++n)
    action(QStringLiteral("mnuLang%1").arg(n))->setChecked(n == language);
}

bool SettingsCommands::switchLanguage(int language) {
  AppState &s = context_.state;
  const LanguageTables previous = s.Program.Lang;
  const std::int32_t previousLanguage = s.Program.Language;
  // Nothing of the new language reaches the screen until the read has succeeded.
  LanguageFileRead read = ReadLanguageTables(s.Paths.ProgramDir, language);

  auto keepPrevious = [&](const QString &detail) {
    s.Program.Lang = previous;
    s.Program.Language = previousLanguage;
    views_.applyLanguage();
    QString message = context_.text(TextKind::Message, 64);
    if (message.isEmpty())
      message = QStringLiteral("The language file cannot be used; the texts stay as they were.");
    context_.tell(message + QLatin1Char('\n') + detail, context_.text(TextKind::Caption, 8),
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
  s.Program.Language = read.language;
  s.Program.Lang = std::move(read.tables);
  // The component lists speak the language as well, where the edition has a database for it.
  FollowLanguageDatabase(s);
  ShowLanguageMenu(s.Program.Lang, s.Windows.Frame());
  if (!views_.applyLanguage())
    return keepPrevious(QString::fromStdString(s.Paths.ProgramDir + kLanguageFileName));
  // The status bar's panels are texts of the language too.
  context_.showStatus();
  return true;
}

void SettingsCommands::applyEditionSetup() {
  AppState &s = context_.state;
  const EditionSetup e = EditionSetupFor(s.Program.Edition, LanguageOf(s));
  if (!e.known) {
    s.Mesh.CrossSectionView = false;
    return;
  }
  views_.showIcon(e.iconIndex);
  s.Paths.CompDbaseFile = e.compDbaseFile;
  for (const MaintainerItem &item : MaintainerItems())
    action(Q(item.item))->setChecked(item.item == e.tickedItem);
  applyCommandVisibility(
      CommandsShown(s.Program.Edition, s.Program.AdminMode, s.Program.MaintainerMode));
  s.Mesh.CrossSectionView = e.crossSectionView;
}

void SettingsCommands::applyCommandVisibility(const CommandVisibility &v) {
  NamedEntry<QMenu>(menus_, QStringLiteral("mnuSysZQR"))
      ->menuAction()
      ->setVisible(v.maintainerMenu);
  action(QStringLiteral("mnuAuthPad"))->setVisible(v.authPad);
  action(QStringLiteral("mnuProdComp"))->setVisible(v.prodComp);
  action(QStringLiteral("mnuCompdbase"))->setVisible(v.compDbase);
  action(QStringLiteral("Toolbar1_13"))->setVisible(v.compDbase);
  views_.showRedimensionCommand(v.productRedim);
}

} // namespace caldon
