#pragma once
// The main window as the data model's window interface: message boxes through the prompter,
// the status bar, the pages and the language menu of the main window.
#include "model/window_port.h"

namespace caldon {

class MainWindow;
class Prompter;

class MainWindowPort : public WindowPort {
public:
  MainWindowPort(MainWindow &window, Prompter &prompter) : window_(window), prompter_(prompter) {}

  MsgAnswer MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                       MsgButtons buttons) override;
  void Beep() override;
  void SetStatus() override;
  void FillProdForm() override;
  // The product views are drawn by the product page; until it is there they stay empty.
  void AddShape1() override {}
  void AddShape2() override {}
  void AddPoints2() override {}
  // The component database editor belongs to the product page; until it is there nothing opens.
  void ShowComponentEditor() override {}
  void SetLanguageMenuCaption(int item, const std::string &caption) override;
  void HideLanguageMenuItem(int item) override;
  void EndProgramNow() override;

  std::optional<std::string> OpenFileDialog(const FileDialogRequest &request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest &request) override;
  // A language that cannot be put on the window ends the program.
  void LoadLanguageTexts() override;
  void ShowProjectDates() override;
  bool SaveProjectAs() override;
  void ClearProjectCharts() override;

  // The calculation page as far as the main window shows it: its timer, settings frame,
  // progress bar, title and step controls.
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
  Prompter &prompter_;
};

} // namespace caldon
