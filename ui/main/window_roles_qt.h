#pragma once
// The roles the main window plays for the core, beside the main frame that MainWindow plays
// itself: the prompts, through the prompter, and the views of the product and calculation pages.
#include "model/window_roles.h"

namespace caldon {

class MainWindow;
class Prompter;

// Message boxes and file dialogs through the prompter, on the main window. Once the program
// has ended nothing more is asked: every question gets the answer that changes nothing.
class WindowPrompts : public Prompts {
public:
  WindowPrompts(MainWindow &window, Prompter &prompter) : window_(window), prompter_(prompter) {}

  MsgAnswer MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                       MsgButtons buttons) override;
  void Beep() override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest &request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest &request) override;

private:
  MainWindow &window_;
  Prompter &prompter_;
};

// The product views and the calculation view as far as the main window shows them. The shapes
// and handles of the product views, and the component editor, come with the product page;
// until then they draw nothing.
class MainWindowViews : public ProductViews, public CalculationView {
public:
  explicit MainWindowViews(MainWindow &window) : window_(window) {}

  void FillProdForm() override;
  void ClearProjectCharts() override;

  void SetCalcTimer(bool enabled, int intervalMs) override;
  void EnableCalcSettings(bool enabled) override;
  void SetCalcProgressMax(std::int32_t maximum) override;
  void SetCalcProgress(std::int32_t value) override;
  void HideCalcProgress() override;
  void SetCalcTitle(const std::string &title) override;
  void ClearCrossSectionCheck() override;
  void ResetStepControls() override;

private:
  MainWindow &window_;
};

} // namespace caldon
