#pragma once
// The report page: the report document, its check boxes and the report commands. It plays the
// report for the core.
#include <QObject>

#include <array>

#include "model/window_roles.h"
#include "ui/main/main_chart.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTextEdit;

namespace caldon {

struct AppState;
class ControlSet;
class GraphsPage;

// The charts of the main window by their number 1..6 (entry 0 unused).
using MainCharts = std::array<MainChart *, 7>;

// Clearing, loading, saving and building the report document are not built yet.
class ReportPage : public QObject, public ReportView {
  Q_OBJECT
public:
  ReportPage(AppState &state, const MainCharts &charts, const ControlSet &controls,
             QObject *parent = nullptr);

  // ---- The report: what the core asks of the page ----
  // Chart 1..6 drawn at the size asked for, as a PNG image.
  std::vector<std::uint8_t> ChartPicture(int chart, int widthPx, int heightPx) override;
  // The results of a run, finished or interrupted: the result graphs are drawn anew (the
  // report document itself is not built yet) and the results' state is set.
  void MakeReport(bool finished, bool save) override;
  // The result graphs, through the graphs page: the upper chart drawn with a graph kind, the
  // page's fill, both charts emptied.
  void DrawResultGraph(int kind) override;
  void FillResultForm() override;
  void ClearResultCharts() override;
  // The page that draws the result graphs.
  void setGraphsPage(GraphsPage *graphs) { graphs_ = graphs; }

  // The report-tables check box from the project record.
  void ShowReportTables();
  void ChkTabelReport_Click();

  QTextEdit *const rtfReport;
  const std::array<QPushButton *, 5> CmdResult;
  QCheckBox *const ChkTabelReport_1; // the report holds the result tables
  QCheckBox *const ChkBlankBack;     // graph pictures on a white background
  QGroupBox *const FrmResButtons;

signals:
  // The user changed whether the report holds the result tables.
  void reportTablesChanged();

private:
  AppState &state_;
  const MainCharts charts_;
  GraphsPage *graphs_ = nullptr;
};

} // namespace caldon
