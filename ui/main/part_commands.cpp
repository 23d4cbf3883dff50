#include "ui/main/part_commands.h"

#include "model/app_state.h"
#include "model/model_export.h"
#include "model/paths.h"

namespace caldon {

std::vector<CommandEntry> ProductCommands::entries() {
  return {
      {QStringLiteral("mnuProduct"), [this] { mnuProduct_Click(); }, false},
      {QStringLiteral("mnuSaveMod"), [this] { mnuSaveMod_Click(); }, false},
  };
}

void ProductCommands::mnuSaveMod_Click() {
  AppState &s = context_.state;
  const QString name =
      QString::fromStdString(StripExtension(s.Doc.Project.ProductName)) + QStringLiteral(".Mod");
  if (context_.ask(context_.text(TextKind::Message, 50) + name, context_.text(TextKind::Caption, 2),
                   PromptIcon::Question, PromptButtons::OkCancel) == PromptAnswer::Ok)
    ExportModFile(s);
}

std::vector<CommandEntry> ProcessCommands::entries() {
  return {{QStringLiteral("mnuProces"), [this] { mnuProces_Click(); }, false}};
}

std::vector<CommandEntry> ReportCommands::entries() {
  return {
      {QStringLiteral("mnuReports"), [this] { mnuReports_Click(); }, false},
      {QStringLiteral("mnuPrintReport"), [this] { mnuPrintReport_Click(); }, false},
  };
}

} // namespace caldon
