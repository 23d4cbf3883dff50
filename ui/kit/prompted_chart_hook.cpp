#include "ui/kit/prompted_chart_hook.h"

#include "model/input_check.h"
#include "ui/kit/printer_choice.h"
#include "ui/kit/prompter.h"

namespace caldon {

namespace {

FileRequest FileRequestOf(const ChartFileRequest &r, const std::function<QString()> &startFolder) {
  FileRequest request;
  request.title = r.title;
  if (r.start.isEmpty() && startFolder)
    request.folder = startFolder();
  else
    request.fileName = r.start;
  request.filter = r.typeName + QLatin1Char('|') + r.pattern;
  return request;
}

} // namespace

std::optional<QColor> PromptedChartHook::chooseColor(QWidget *parent, const QColor &initial) {
  return prompter_.chooseColor(parent, QString(), initial);
}

std::optional<QString> PromptedChartHook::openFile(QWidget *parent,
                                                   const ChartFileRequest &request) {
  return prompter_.openFile(parent, FileRequestOf(request, startFolder_));
}

std::optional<QString> PromptedChartHook::saveFile(QWidget *parent,
                                                   const ChartFileRequest &request) {
  return prompter_.saveFile(parent, FileRequestOf(request, startFolder_));
}

void PromptedChartHook::warn(QWidget *parent, const QString &title, const QString &text) {
  prompter_.message(parent, text, title, PromptIcon::Warning, PromptButtons::Ok);
}

QChar PromptedChartHook::decimalMark() const {
  return QLatin1Char(language_ ? LanguageDecimalMark(language_()) : '.');
}

bool PromptedChartHook::choosePrinter(QWidget *parent, const QString &title, QPrinter &printer) {
  return ChooseUsablePrinter(prompter_, parent, printer, PrintRequest{},
                             noPrinter_ ? noPrinter_() : QString(), title)
      .has_value();
}

} // namespace caldon
