#include "ui/main/window_prompts.h"

#include "ui/kit/prompter.h"
#include "ui/main/main_window.h"

namespace caldon {

namespace {

PromptIcon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return PromptIcon::None;
    case MsgIcon::Critical: return PromptIcon::Critical;
    case MsgIcon::Question: return PromptIcon::Question;
    case MsgIcon::Exclamation: return PromptIcon::Warning;
    case MsgIcon::Information: return PromptIcon::Information;
  }
  return PromptIcon::None;
}

PromptButtons ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return PromptButtons::Ok;
    case MsgButtons::OkCancel: return PromptButtons::OkCancel;
    case MsgButtons::YesNo: return PromptButtons::YesNo;
    case MsgButtons::YesNoCancel: return PromptButtons::YesNoCancel;
  }
  return PromptButtons::Ok;
}

MsgAnswer AnswerOf(PromptAnswer answer) {
  switch (answer) {
    case PromptAnswer::Ok: return MsgAnswer::Ok;
    case PromptAnswer::Cancel: return MsgAnswer::Cancel;
    case PromptAnswer::Yes: return MsgAnswer::Yes;
    case PromptAnswer::No: return MsgAnswer::No;
  }
  return MsgAnswer::Cancel;
}

// Texts of the data model break lines with CR LF; a message box wants LF.
QString BoxText(const std::string &text) {
  QString t = QString::fromStdString(text);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

} // namespace

MsgAnswer WindowPrompts::MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                                    MsgButtons buttons) {
  if (window_.programEnded()) return UnchangingAnswer(buttons);
  return AnswerOf(prompter_.message(&window_, BoxText(text), QString::fromStdString(title),
                                    IconOf(icon), ButtonsOf(buttons)));
}

void WindowPrompts::Beep() { prompter_.beep(); }

namespace {

FileRequest RequestOf(const FileDialogRequest &r) {
  FileRequest request;
  request.title = QString::fromStdString(r.title);
  request.folder = QString::fromStdString(r.folder);
  request.fileName = QString::fromStdString(r.fileName);
  request.filter = QString::fromStdString(r.filter);
  return request;
}

std::optional<std::string> PathOf(const std::optional<QString> &path) {
  if (!path) return std::nullopt;
  return path->toStdString();
}

} // namespace

std::optional<std::string> WindowPrompts::OpenFileDialog(const FileDialogRequest &request) {
  if (window_.programEnded()) return std::nullopt;
  return PathOf(prompter_.openFile(&window_, RequestOf(request)));
}

std::optional<std::string> WindowPrompts::SaveFileDialog(const FileDialogRequest &request) {
  if (window_.programEnded()) return std::nullopt;
  return PathOf(prompter_.saveFile(&window_, RequestOf(request)));
}

} // namespace caldon
