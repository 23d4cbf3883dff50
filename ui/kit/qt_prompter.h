/*
 * The program's Prompter, which hands each call to the matching Qt dialog and answers as the
 * Prompter interface describes.
 */
#pragma once
#include "ui/kit/prompter.h"

namespace caldon {

// The program's prompter: Qt's message box, file, colour and printer dialogs.
class QtPrompter : public Prompter {
public:
  PromptAnswer message(QWidget *parent, const QString &text, const QString &title, PromptIcon icon,
                       PromptButtons buttons) override;
  std::optional<QString> openFile(QWidget *parent, const FileRequest &request) override;
  std::optional<QString> saveFile(QWidget *parent, const FileRequest &request) override;
  std::optional<QString> chooseFolder(QWidget *parent, const QString &title,
                                      const QString &folder) override;
  std::optional<QColor> chooseColor(QWidget *parent, const QString &title,
                                    const QColor &initial) override;
  // The dialog writes its settings into `printer`; the choice says whether only the selection is
  // printed.
  std::optional<PrintChoice> choosePrinter(QWidget *parent, QPrinter &printer,
                                           const PrintRequest &request) override;
  void beep() override;
};

} // namespace caldon
