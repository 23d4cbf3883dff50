/*
 * Implements the widgets' Prompter by handing message boxes, file dialogs and beeps to a Prompts
 * role, turning Qt strings and prompt enums into the role's types and its answers back. Folder,
 * colour and printer choices never reach the role and answer nothing, as if cancelled.
 */
#pragma once
// A prompter that hands every message box and file dialog to the core's role, so that the
// dialog tests keep the recorder of the windows' roles as the one list of what was shown.
#include <QColor>
#include <QString>

#include <optional>

#include "model/window_roles.h"
#include "ui/kit/prompter.h"

namespace caldon::testing {

class RolePrompter : public Prompter {
public:
  // The role is held by reference, so it must outlive this prompter.
  explicit RolePrompter(Prompts &role) : role_(role) {}

  PromptAnswer message(QWidget *, const QString &text, const QString &title, PromptIcon icon,
                       PromptButtons buttons) override {
    switch (role_.MessageBox(text.toStdString(), title.toStdString(), IconOf(icon),
                             ButtonsOf(buttons))) {
      case MsgAnswer::Ok: return PromptAnswer::Ok;
      case MsgAnswer::Cancel: return PromptAnswer::Cancel;
      case MsgAnswer::Yes: return PromptAnswer::Yes;
      case MsgAnswer::No: return PromptAnswer::No;
    }
    // Reached only if the role returns an answer outside the four handled, which is then read as
    // Cancel.
    return PromptAnswer::Cancel;
  }
  std::optional<QString> openFile(QWidget *, const FileRequest &request) override {
    return PathOf(role_.OpenFileDialog(RequestOf(request)));
  }
  std::optional<QString> saveFile(QWidget *, const FileRequest &request) override {
    return PathOf(role_.SaveFileDialog(RequestOf(request)));
  }
  std::optional<QString> chooseFolder(QWidget *, const QString &, const QString &) override {
    return std::nullopt;
  }
  std::optional<QColor> chooseColor(QWidget *, const QString &, const QColor &) override {
    return std::nullopt;
  }
  std::optional<PrintChoice> choosePrinter(QWidget *, QPrinter &, const PrintRequest &) override {
    return std::nullopt;
  }
  void beep() override { role_.Beep(); }

private:
  static MsgIcon IconOf(PromptIcon icon) {
    switch (icon) {
      case PromptIcon::None: return MsgIcon::None;
      case PromptIcon::Information: return MsgIcon::Information;
      case PromptIcon::Question: return MsgIcon::Question;
      // The role's icon for a warning is Exclamation.
      case PromptIcon::Warning: return MsgIcon::Exclamation;
      case PromptIcon::Critical: return MsgIcon::Critical;
    }
    return MsgIcon::None;
  }
  static MsgButtons ButtonsOf(PromptButtons buttons) {
    switch (buttons) {
      case PromptButtons::Ok: return MsgButtons::Ok;
      case PromptButtons::OkCancel: return MsgButtons::OkCancel;
      case PromptButtons::YesNo: return MsgButtons::YesNo;
      case PromptButtons::YesNoCancel: return MsgButtons::YesNoCancel;
    }
    return MsgButtons::Ok;
  }
  // Copies the four fields the role's request has; anything else in a FileRequest is not passed
  // on.
  static FileDialogRequest RequestOf(const FileRequest &r) {
    FileDialogRequest request;
    request.title = r.title.toStdString();
    request.folder = r.folder.toStdString();
    request.fileName = r.fileName.toStdString();
    request.filter = r.filter.toStdString();
    return request;
  }
  // No path from the role means the dialog was cancelled, and that is passed on as no path.
  static std::optional<QString> PathOf(const std::optional<std::string> &path) {
    if (!path) return std::nullopt;
    return QString::fromStdString(*path);
  }

  Prompts &role_;
};

} // namespace caldon::testing
