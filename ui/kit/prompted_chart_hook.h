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
  // time; without it the dialog chooses.
  explicit PromptedChartHook(Prompter &prompter, std::function<QString()> startFolder = {})
      : prompter_(prompter), startFolder_(std::move(startFolder)) {}

  std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
  std::optional<QString> openFile(QWidget *parent, const ChartFileRequest &request) override;
  std::optional<QString> saveFile(QWidget *parent, const ChartFileRequest &request) override;
  void warn(QWidget *parent, const QString &title, const QString &text) override;

private:
  Prompter &prompter_;
  std::function<QString()> startFolder_;
};

} // namespace caldon
