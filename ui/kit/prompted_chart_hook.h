#pragma once
// The chart dialogs' hook of the windows: the colour, file, warning and printer dialogs of the
// chart editor, the export dialog and the print preview go through the window's prompter, as
// every other dialog does.
#include <QString>

#include <functional>

#include "ui/chart/chart_dialogs.h"

namespace caldon {

class Prompter;
struct LanguageTables;

// The texts of the chart's dialogs from the language tables: the titles of the chart editor
// (Caption(19)), the print preview (Caption(20)) and the export dialog, and every label and
// warning of theirs.
ChartDialogTexts ChartDialogTextsOf(const LanguageTables &tables);

class PromptedChartHook : public ChartDialogHook {
public:
  // `startFolder`: where a file dialog starts that is given no file of its own, asked each
  // time; without it the dialog chooses. `language`: the program's language, asked each time,
  // whose decimal mark the number boxes take; without it the point only. `noPrinter`: what is
  // said when the printer dialog leaves no printer that can be used, in the language of that
  // moment. `texts`: the dialogs' texts in the language of the moment a dialog opens
  // (ChartDialogTextsOf); without it the chart's own.
  explicit PromptedChartHook(Prompter &prompter, std::function<QString()> startFolder = {},
                             std::function<int()> language = {},
                             std::function<QString()> noPrinter = {},
                             std::function<ChartDialogTexts()> texts = {})
      : prompter_(prompter), startFolder_(std::move(startFolder)), language_(std::move(language)),
        noPrinter_(std::move(noPrinter)), texts_(std::move(texts)) {}

  std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
  std::optional<QString> openFile(QWidget *parent, const ChartFileRequest &request) override;
  std::optional<QString> saveFile(QWidget *parent, const ChartFileRequest &request) override;
  void warn(QWidget *parent, const QString &title, const QString &text) override;
  QChar decimalMark() const override;
  bool choosePrinter(QWidget *parent, const QString &title, QPrinter &printer) override;
  ChartDialogTexts texts() const override;

private:
  Prompter &prompter_;
  std::function<QString()> startFolder_;
  std::function<int()> language_;
  std::function<QString()> noPrinter_;
  std::function<ChartDialogTexts()> texts_;
};

} // namespace caldon
