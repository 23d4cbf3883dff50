/*
 * Shows Qt's own dialogs for the prompter's calls and turns their results into its answers: an
 * empty path, an invalid colour or an unaccepted dialog means nothing was chosen. File requests
 * carry filters as "description|pattern" pairs, which QtFileFilter rewrites into Qt's "description
 * (patterns);;..." form. A save dialog can report the index of the filter chosen, and
 * WithFilterExtension takes that index to add the filter's extension to a bare file name.
 */
#include "ui/kit/qt_prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

namespace caldon {

// Each description and pattern pair becomes one Qt entry, so entry n matches pair n. A
// description's own bracketed tail is dropped so that the patterns are not shown twice, and
// semicolons between patterns become the spaces Qt expects. A lone last part with no pattern is
// skipped, and an empty filter gives an empty text.
QString QtFileFilter(const QString &filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  static const QRegularExpression kTrailingPattern(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    description.remove(kTrailingPattern);
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

QString WithFilterExtension(const QString &path, const QString &filter, int chosenFilter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  // The patterns of filter n sit at part 2n+1: for "A|*.pdx|B|*.ele" and filter 1, part 3 is
  // "*.ele", so "out/report" becomes "out/report.ele".
  const qsizetype at = 2 * static_cast<qsizetype>(chosenFilter) + 1;
  if (chosenFilter < 0 || at >= parts.size()) return path;
  // Only the first pattern counts, and only a plain "*.ext" of letters and digits gives an
  // extension; "*.*" leaves the path as it is.
  const QString pattern = parts[at].split(QLatin1Char(';')).first().trimmed();
  if (!pattern.startsWith(QLatin1String("*."))) return path;
  const QString extension = pattern.mid(2);
  static const QRegularExpression kPlainExtension(QStringLiteral("^[A-Za-z0-9]+$"));
  if (!kPlainExtension.match(extension).hasMatch()) return path;
  // A dot in the name after the last slash or backslash keeps the path unchanged; with no slash,
  // lastIndexOf gives -1 and the whole path is that name.
  const qsizetype slash =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  if (path.mid(slash + 1).contains(QLatin1Char('.'))) return path;
  return path + QLatin1Char('.') + extension;
}

namespace {

// The dialog starts at the folder and file name joined, or at whichever of the two is given.
QString StartPath(const FileRequest &request) {
  if (request.fileName.isEmpty()) return request.folder;
  if (request.folder.isEmpty()) return request.fileName;
  return QDir(request.folder).filePath(request.fileName);
}

} // namespace

PromptAnswer QtPrompter::message(QWidget *parent, const QString &text, const QString &title,
                                 PromptIcon icon, PromptButtons buttons) {
  QMessageBox box(parent);
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  switch (icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
  }
  // Yes is the default button in the Yes/No sets, Ok otherwise.
  QMessageBox::StandardButton first = QMessageBox::Ok;
  switch (buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case PromptButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      first = QMessageBox::Yes;
      break;
    case PromptButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      first = QMessageBox::Yes;
      break;
  }
  box.setDefaultButton(first);
  box.exec();
  // Cancel pressed, or the box closed with no standard button, reaches the default branch: No for
  // a Yes/No box, which has no Cancel, and Cancel for the rest.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return PromptAnswer::Ok;
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    default: return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
  }
}

std::optional<QString> QtPrompter::openFile(QWidget *parent, const FileRequest &request) {
  const QString path = QFileDialog::getOpenFileName(parent, request.title, StartPath(request),
                                                    QtFileFilter(request.filter));
  // Qt gives an empty path when the dialog is cancelled.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtPrompter::saveFile(QWidget *parent, const FileRequest &request) {
  QFileDialog::Options options;
  if (!request.confirmOverwrite) options |= QFileDialog::DontConfirmOverwrite;
  const QString filters = QtFileFilter(request.filter);
  QString selected;
  const QString path = QFileDialog::getSaveFileName(parent, request.title, StartPath(request),
                                                    filters, &selected, options);
  if (path.isEmpty()) return std::nullopt;
  // The index is the selected entry's place in the same converted list, so it numbers the pairs of
  // request.filter as WithFilterExtension reads them. A selection not found in the list (-1)
  // counts as the first filter, and the index is written only when a path was chosen.
  if (request.chosenFilter)
    *request.chosenFilter = static_cast<int>(
        std::max<qsizetype>(filters.split(QStringLiteral(";;")).indexOf(selected), 0));
  return path;
}

std::optional<QString> QtPrompter::chooseFolder(QWidget *parent, const QString &title,
                                                const QString &folder) {
  const QString path = QFileDialog::getExistingDirectory(parent, title, folder);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QColor> QtPrompter::chooseColor(QWidget *parent, const QString &title,
                                              const QColor &initial) {
  const QColor colour = QColorDialog::getColor(initial, parent, title);
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

std::optional<PrintChoice> QtPrompter::choosePrinter(QWidget *parent, QPrinter &printer,
                                                     const PrintRequest &request) {
  QPrintDialog dialog(&printer, parent);
  // Only all pages or, when available, the selection can be chosen. The range is preset to the
  // selection in that case, and the printer's range after acceptance gives the answer.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, request.selectionAvailable);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  printer.setPrintRange(request.selectionAvailable ? QPrinter::Selection : QPrinter::AllPages);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return PrintChoice{printer.printRange() == QPrinter::Selection};
}

void QtPrompter::beep() { QApplication::beep(); }

} // namespace caldon
