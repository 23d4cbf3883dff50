#pragma once
// The prompts the main window plays for the core: message boxes and file dialogs through the
// window's prompter.
#include <QWidget>

#include "model/window_roles.h"

namespace caldon {

class Prompter;

// Message boxes and file dialogs through the window's prompter (a WindowPrompter: it gives the
// texts LF line breaks and asks nothing once the program has ended), on the main window.
class WindowPrompts : public Prompts {
public:
  WindowPrompts(QWidget &window, Prompter &prompter) : window_(window), prompter_(prompter) {}

  MsgAnswer MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                       MsgButtons buttons) override;
  void Beep() override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest &request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest &request) override;

private:
  QWidget &window_;
  Prompter &prompter_;
};

} // namespace caldon
