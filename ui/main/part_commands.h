#pragma once
// The commands of the product, the process and the report: their pages, the model export of
// the product and the report's print.
#include "ui/main/command_context.h"

namespace caldon {

class ProductCommands : public CommandGroup {
public:
  ProductCommands(CommandContext &context, PageViews &views) : context_(context), views_(views) {}
  std::vector<CommandEntry> entries() override;
  void mnuProduct_Click() { views_.showPage(PageTab::Product); }
  // Exports the product as a model file after the user agreed to its name.
  void mnuSaveMod_Click();

private:
  CommandContext &context_;
  PageViews &views_;
};

class ProcessCommands : public CommandGroup {
public:
  explicit ProcessCommands(PageViews &views) : views_(views) {}
  std::vector<CommandEntry> entries() override;
  void mnuProces_Click() { views_.showPage(PageTab::Process); }

private:
  PageViews &views_;
};

class ReportCommands : public CommandGroup {
public:
  explicit ReportCommands(PageViews &views) : views_(views) {}
  std::vector<CommandEntry> entries() override;
  void mnuReports_Click() { views_.showPage(PageTab::Report); }
  void mnuPrintReport_Click() { views_.printReport(); }

private:
  PageViews &views_;
};

} // namespace caldon
