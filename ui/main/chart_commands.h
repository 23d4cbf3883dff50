#pragma once
// The chart commands (Toolbar2 and the graph print): the chart they act on, its editor, print
// preview and export dialog, which ask through the window's prompter.
#include <QObject>

#include <array>
#include <memory>

#include "ui/kit/main_chart.h"
#include "ui/kit/prompted_chart_hook.h"
#include "ui/main/command_context.h"

class QPushButton;

namespace caldon {

class ChartEditor;
class ChartPreviewer;

class ChartCommands : public QObject, public CommandGroup {
  Q_OBJECT
public:
  // Charts 1 .. 6 of the pages and the overview (entry 0 unused), and the focus button behind
  // each page's charts (1 .. 6; null for the overview chart).
  ChartCommands(CommandContext &context, const std::array<MainChart *, 7> &charts,
                const std::array<QPushButton *, 7> &focusButtons);
  ~ChartCommands() override;

  std::vector<CommandEntry> entries() override;

  // Chart 1 .. 6 the chart commands act on.
  int activeChart() const { return activeChart_; }
  void setActiveChart(int chart);
  // After `page` came to the front.
  void pageChanged(PageTab page) { setActiveChart(ActiveChartFor(page)); }
  // Frames the active chart and gives the keyboard to its focus button.
  void SelectActiveChart();

  void mnuPrintGraph_Click();
  // Toolbar2: 1 edit, 2 print preview, 3 export, 4 copy.
  void Toolbar2_ButtonClick(int button);
  // Opens the chart editor on `chart`; with the series pages for the result charts only.
  void editChart(ChartWidget *chart, bool seriesEditing);
  void previewChart(ChartWidget *chart);
  // The chart's export dialog over `parent`; its file dialog starts in the data folder.
  void exportChart(ChartWidget *chart, QWidget *parent);
  ChartEditor &editor() { return *editor_; }
  // The editor's pages (all with "/e"). The editor, the preview and the export dialog take
  // their texts in the program's language each time they open.
  void applySettings();

signals:
  // The chart the chart commands act on has changed (1 .. 6).
  void activeChartChanged(int chart);

private:
  static int ActiveChartFor(PageTab page);
  MainChart *active() const;

  CommandContext &context_;
  std::array<MainChart *, 7> charts_;
  std::array<QPushButton *, 7> focus_;
  PromptedChartHook dialogHook_;
  std::unique_ptr<ChartEditor> editor_;
  std::unique_ptr<ChartPreviewer> previewer_;
  int activeChart_ = 4;
};

} // namespace caldon
