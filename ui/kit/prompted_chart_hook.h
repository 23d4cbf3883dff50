#pragma once
// The chart dialogs' hook of the windows: the colour, file and warning dialogs of the chart
// editor and the export dialog go through the window's prompter, as every other dialog does.
#include <QString>

#include <functional>

#include "ui/chart/chart_dialogs.h"

namespace caldon {

class Prompter;

class PromptedChartHook : public ChartDialogHook {
public:
  // `startFolder`: where a file dialog starts that is given no file of its own, asked each
  // time; without it the dialog chooses. `language`: the program's language, asked each time,
  // whose decimal mark the number boxes take; without it the point only.
  explicit PromptedChartHook(Prompter &prompter, std::function<QString()> startFolder = {},
                             std::function<int()> language = {})
      : prompter_(prompter), startFolder_(std::move(startFolder)), language_(std::move(language)) {}

  std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
  std::optional<QString> openFile(QWidget *parent, const ChartFileRequest &request) override;
  std::optional<QString> saveFile(QWidget *parent, const ChartFileRequest &request) override;
  void warn(QWidget *parent, const QString &title, const QString &text) override;
  QChar decimalMark() const override;

private:
  Prompter &prompter_;
  std::function<QString()> startFolder_;
  std::function<int()> language_;
};

} // namespace caldon
