#pragma once
// The prompter of the main window's pages and dialogs: a prompter over another that keeps what
// every prompt of the window shares in one place.
#include <functional>
#include <optional>
#include <string>

#include "model/window_roles.h"
#include "ui/kit/prompter.h"

namespace caldon {

// Texts of the data model break lines with CR LF (or CR alone); a message box wants LF, so
// every message text is passed on with LF. Once the program has ended nothing more is asked:
// a message gets the answer that changes nothing (Ok for an OK button alone, otherwise No or
// Cancel) and a file dialog nothing, as if cancelled.
class WindowPrompter : public Prompter {
public:
  // `ended` tells whether the program has ended; without it the program never ends.
  explicit WindowPrompter(Prompter &inner, std::function<bool()> ended = {})
      : inner_(inner), ended_(std::move(ended)) {}

  PromptAnswer message(QWidget *parent, const QString &text, const QString &title, PromptIcon icon,
                       PromptButtons buttons) override;
  std::optional<QString> openFile(QWidget *parent, const FileRequest &request) override;
  std::optional<QString> saveFile(QWidget *parent, const FileRequest &request) override;
  std::optional<QString> chooseFolder(QWidget *parent, const QString &title,
                                      const QString &folder) override;
  std::optional<QColor> chooseColor(QWidget *parent, const QString &title,
                                    const QColor &initial) override;
  std::optional<PrintChoice> choosePrinter(QWidget *parent, QPrinter &printer,
                                           const PrintRequest &request) override;
  void beep() override;

private:
  bool ended() const { return ended_ && ended_(); }

  Prompter &inner_;
  std::function<bool()> ended_;
};

// The answer that changes nothing for a box with `buttons`: Ok for an OK button alone,
// otherwise No for Yes/No and Cancel where there is a Cancel button.
PromptAnswer UnchangingPromptAnswer(PromptButtons buttons);

// The prompts in the core's own terms (texts as the data model keeps them), for the pages and
// dialogs and for the core's role played by the main window.
PromptIcon PromptIconOf(MsgIcon icon);
PromptButtons PromptButtonsOf(MsgButtons buttons);
MsgAnswer MsgAnswerOf(PromptAnswer answer);
FileRequest FileRequestOf(const FileDialogRequest &request);

// A message box with `buttons`; the button pressed.
PromptAnswer Ask(Prompter &prompter, QWidget *parent, const std::string &text,
                 const std::string &title, PromptIcon icon, PromptButtons buttons);
// A message box with an OK button.
void ShowMessage(Prompter &prompter, QWidget *parent, const std::string &text,
                 const std::string &title, PromptIcon icon);
// File dialogs: the chosen full path, or nothing after Cancel.
std::optional<std::string> OpenFileDialog(Prompter &prompter, QWidget *parent,
                                          const FileDialogRequest &request);
std::optional<std::string> SaveFileDialog(Prompter &prompter, QWidget *parent,
                                          const FileDialogRequest &request);

} // namespace caldon
