#include "ui/main/document_sequence.h"

#include <QFileInfo>

#include <optional>

#include "model/paths.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

bool DocumentSequence::keepUnsavedWork(DocumentPart &part, const QString &question,
                                       const QString &title) {
  part.commitEdits();
  if (!part.unsaved()) return true;
  if (context_.ask(question, title, PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes)
    return true;
  // Saved first; a save that was cancelled or failed keeps the work and stops the command.
  return saveAs(part);
}

bool DocumentSequence::create(DocumentPart &part) {
  if (context_.refusedDuringRun()) return false;
  const int title = part.titles().create;
  if (!keepUnsavedWork(part, text(TextKind::Message, 29), text(TextKind::Button, title)))
    return false;
  part.clear();
  context_.showStatus();
  part.showCleared();
  return true;
}

bool DocumentSequence::open(DocumentPart &part, const QString &path) {
  if (context_.refusedDuringRun()) return false;
  const QString title = text(TextKind::Button, part.titles().open);
  if (!keepUnsavedWork(part, text(TextKind::Message, 29) + QLatin1Char(' ') + part.name(), title))
    return false;
  const std::string previousFile = part.file();
  std::string chosenFile = path.toStdString();
  if (path.isEmpty()) {
    FileRequest request;
    request.title = title;
    request.folder = part.folder();
    request.filter = part.filter();
    const std::optional<QString> chosen = context_.prompter.openFile(context_.parent, request);
    if (!chosen) return false;
    chosenFile = chosen->toStdString();
  }
  part.setFile(chosenFile);
  if (!part.read(chosenFile)) {
    // Nothing was loaded: the open part stays as it was, with its own file.
    part.setFile(previousFile);
    return false;
  }
  part.showRead();
  context_.showStatus();
  return true;
}

bool DocumentSequence::save(DocumentPart &part) {
  if (context_.refusedDuringRun()) return false;
  part.commitEdits();
  const std::string file = part.file();
  if (file.empty()) return saveAs(part);
  if (FileExists(file) &&
      context_.ask(text(TextKind::Message, 1) + Q(file) + QLatin1Char('\n') +
                       text(TextKind::Message, 3),
                   text(TextKind::Button, part.titles().save), PromptIcon::Warning,
                   PromptButtons::YesNo) != PromptAnswer::Yes)
    return false;
  return written(part, file);
}

bool DocumentSequence::saveAs(DocumentPart &part, bool refuseDuringRun) {
  if (refuseDuringRun && context_.refusedDuringRun()) return false;
  part.commitEdits();
  FileRequest request;
  request.title = text(TextKind::Button, part.titles().save);
  request.folder = part.folder();
  request.fileName = QFileInfo(Q(part.file())).fileName();
  request.filter = part.filter();
  request.confirmOverwrite = true;
  const std::optional<QString> chosen = context_.prompter.saveFile(context_.parent, request);
  if (!chosen) return false;
  QString path = *chosen;
  // A name typed without extension becomes a file the open dialog lists.
  if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + part.extension();
  part.rename(QFileInfo(path).fileName());
  part.setFile(path.toStdString());
  return written(part, path.toStdString());
}

bool DocumentSequence::written(DocumentPart &part, const std::string &path) {
  const bool saved = part.write(path);
  part.showWritten(saved);
  context_.showStatus();
  return saved;
}

} // namespace caldon
