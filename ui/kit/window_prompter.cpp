/*
 * Passes each prompt to an inner prompter, except that once ended() reports true, message boxes
 * and file dialogs show nothing and give a fixed answer or nothing. Message texts have their line
 * breaks made uniform before they are shown. The rest converts between the Msg… enums and the
 * prompter's own, and wraps the prompter's calls for std::string texts and paths.
 */
#include "ui/kit/window_prompter.h"

namespace caldon {

// Ok for an Ok box, No for Yes/No, which has no Cancel, and Cancel for the sets that have one.
PromptAnswer UnchangingPromptAnswer(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
  }
  // Reached only by a value outside the enum.
  return PromptAnswer::Cancel;
}

PromptAnswer WindowPrompter::message(QWidget *parent, const QString &text, const QString &title,
                                     PromptIcon icon, PromptButtons buttons) {
  if (ended()) return UnchangingPromptAnswer(buttons);
  // CR LF pairs are replaced before lone CRs, so "a\r\nb" gives "a\nb" rather than two breaks.
  QString boxText = text;
  boxText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  boxText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return inner_.message(parent, boxText, title, icon, buttons);
}

// File dialogs, like messages, no longer open once ended() is true.
std::optional<QString> WindowPrompter::openFile(QWidget *parent, const FileRequest &request) {
  if (ended()) return std::nullopt;
  return inner_.openFile(parent, request);
}

std::optional<QString> WindowPrompter::saveFile(QWidget *parent, const FileRequest &request) {
  if (ended()) return std::nullopt;
  return inner_.saveFile(parent, request);
}

std::optional<QString> WindowPrompter::chooseFolder(QWidget *parent, const QString &title,
                                                    const QString &folder) {
  return inner_.chooseFolder(parent, title, folder);
}

std::optional<QColor> WindowPrompter::chooseColor(QWidget *parent, const QString &title,
                                                  const QColor &initial) {
  return inner_.chooseColor(parent, title, initial);
}

std::optional<PrintChoice> WindowPrompter::choosePrinter(QWidget *parent, QPrinter &printer,
                                                         const PrintRequest &request) {
  return inner_.choosePrinter(parent, printer, request);
}

void WindowPrompter::beep() { inner_.beep(); }

PromptIcon PromptIconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return PromptIcon::None;
    case MsgIcon::Critical: return PromptIcon::Critical;
    case MsgIcon::Question: return PromptIcon::Question;
    // Exclamation is shown as the prompter's Warning.
    case MsgIcon::Exclamation: return PromptIcon::Warning;
    case MsgIcon::Information: return PromptIcon::Information;
  }
  return PromptIcon::None;
}

PromptButtons PromptButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return PromptButtons::Ok;
    case MsgButtons::OkCancel: return PromptButtons::OkCancel;
    case MsgButtons::YesNo: return PromptButtons::YesNo;
    case MsgButtons::YesNoCancel: return PromptButtons::YesNoCancel;
  }
  return PromptButtons::Ok;
}

MsgAnswer MsgAnswerOf(PromptAnswer answer) {
  switch (answer) {
    case PromptAnswer::Ok: return MsgAnswer::Ok;
    case PromptAnswer::Cancel: return MsgAnswer::Cancel;
    case PromptAnswer::Yes: return MsgAnswer::Yes;
    case PromptAnswer::No: return MsgAnswer::No;
  }
  return MsgAnswer::Cancel;
}

// Only the four texts are carried over, read as UTF-8; the overwrite question stays on and no
// chosen filter is asked for.
FileRequest FileRequestOf(const FileDialogRequest &r) {
  FileRequest request;
  request.title = QString::fromStdString(r.title);
  request.folder = QString::fromStdString(r.folder);
  request.fileName = QString::fromStdString(r.fileName);
  request.filter = QString::fromStdString(r.filter);
  return request;
}

// The texts go over as UTF-8, and the answer is the prompter's own.
PromptAnswer Ask(Prompter &prompter, QWidget *parent, const std::string &text,
                 const std::string &title, PromptIcon icon, PromptButtons buttons) {
  return prompter.message(parent, QString::fromStdString(text), QString::fromStdString(title), icon,
                          buttons);
}

void ShowMessage(Prompter &prompter, QWidget *parent, const std::string &text,
                 const std::string &title, PromptIcon icon) {
  // Only the Ok button is offered, and its answer is dropped.
  Ask(prompter, parent, text, title, icon, PromptButtons::Ok);
}

namespace {

// A cancelled dialog stays nothing; a chosen path goes back as UTF-8 bytes.
std::optional<std::string> PathOf(const std::optional<QString> &path) {
  if (!path) return std::nullopt;
  return path->toStdString();
}

} // namespace

std::optional<std::string> OpenFileDialog(Prompter &prompter, QWidget *parent,
                                          const FileDialogRequest &request) {
  return PathOf(prompter.openFile(parent, FileRequestOf(request)));
}

std::optional<std::string> SaveFileDialog(Prompter &prompter, QWidget *parent,
                                          const FileDialogRequest &request) {
  return PathOf(prompter.saveFile(parent, FileRequestOf(request)));
}

} // namespace caldon
