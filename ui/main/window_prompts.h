#pragma once
// The prompts the main window plays for the core: message boxes and file dialogs through the
// prompter.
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

} // namespace caldon
