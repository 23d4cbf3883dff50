#pragma once
// The report page: the report shown in a text box, its check boxes and the report commands
// (rebuild, open, save, save as, print). It holds the report builder and plays the report for
// the core: the report built, emptied, opened and saved, the pictures of the charts, the
// decimal mark of the user's number settings and the page brought to the front.
//
// The user may edit the shown report. Before any command that saves or replaces the report the
// page takes the edits into the report document, so what is saved is what is shown; pictures
// go back unchanged.
#include <QImage>
#include <QObject>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "model/window_roles.h"
#include "report/report_builder.h"
#include "ui/kit/control_design.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/main_chart.h"
#include "ui/kit/window_layout.h"
#include "ui/report/shown_report.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLocale;
class QPushButton;
class QTabWidget;
class QTextDocument;
class QTextEdit;

namespace caldon {

struct AppState;
class ControlSet;
class Prompter;
class ResultGraphs;

// The charts of the main window by their number 1..6 (entry 0 unused).
using MainCharts = std::array<MainChart *, 7>;

// The decimal mark of a locale as one character: "." when the locale's mark is not a single
// plain (ASCII) character.
char DecimalMarkOf(const QLocale &locale);

class ReportPage : public QObject, public ReportView, public PageLayout {
  Q_OBJECT
private:
  // The page's own controls, built on its page before the members below take theirs from them.
  const PageControls own_;

public:
  // Builds the page's controls on `page`, the area of its tab (TabFrameName(PageTab::Report));
  // takes the page control, the overview's project name and the project page's report name from
  // `controls`.
  ReportPage(AppState &state, Prompter &prompter, const MainCharts &charts, QWidget *page,
             const ControlSet &controls, QObject *parent = nullptr);
  // The page's controls as designed, containers before their contents.
  static const std::vector<ControlDesign> &Designs();
  // The page's resize rules, on the page size the frame has set.
  static void PlaceControls(LayoutRules &rules, const LayoutInput &in);
  // The page's layout role: its rules, which read nothing of its controls.
  void layOutControls(LayoutRules &rules, const LayoutInput &in) override {
    PlaceControls(rules, in);
  }
  // The texts of the page's controls, and their help topics.
  static void AddTexts(TextRows &rows);
  static const std::vector<HelpTopic> &HelpTopics();
  // The page's controls by their design names (its page among them).
  const ControlTable &controls() const { return own_.table(); }

  // ---- Commands ----
  // The buttons: 0 rebuild, 1 open, 2 save, 3 save as, 4 print.
  void CmdResult_Click(int index);
  // Asks for a report file and shows it (after offering to save a changed report).
  bool OpenReport();
  // Saves the report under its name in the report folder, asking before the file is replaced.
  bool SaveReportFile();
  // Asks for a name in the report folder and saves the report there.
  bool SaveAsReport();
  // The printer dialog, then the report (or its selection, when the user chose so) printed.
  // False after Cancel, and when no printer could be used (said with Message(79)): nothing is
  // printed then.
  bool PrintReport();

  // ---- The report: what the core asks of the page ----
  void ClearReport() override;
  bool LoadReport(const std::string &path) override;
  // The project's save of its report: its own report file is replaced without a question.
  bool SaveReport() override;
  // The report built anew from the state of the results; the page in front stays in front.
  void NewReport() override;
  void MakeReport(bool finished, bool save) override;
  // Chart 1..6 drawn at the size asked for, as a PNG image; unless the charts' own background
  // is kept (ChkBlankBack), with the window-background colour, the chart's panel ending with
  // the button-face colour.
  std::vector<std::uint8_t> ChartPicture(int chart, int widthPx, int heightPx) override;
  std::pair<int, int> ChartSize(int chart) override;
  void ClearResultCharts() override;
  void ShowReport() override;
  void ShowReportPage(bool finished) override;
  bool MainWindowShown() override;
  // The decimal mark of the user's locale; "." when that mark is not a single plain character.
  char DecimalMark() override;
  // The result graphs, through the graphs page: the upper chart drawn with a graph kind, the
  // page's fill, both charts emptied.
  void DrawResultGraph(int kind) override;
  void FillResultForm() override;
  // The page that draws the result graphs.
  void setGraphsPage(ResultGraphs *graphs) { graphs_ = graphs; }

  // The report-tables check box from the project record.
  void ShowReportTables();
  void ChkTabelReport_Click();

  const ReportBuilder &builder() const { return builder_; }
  // The text box with the report in it: filled first when the report waits to be shown.
  QTextEdit &shownReport();

  QTextEdit *const rtfReport;
  const std::array<QPushButton *, 5> CmdResult;
  QCheckBox *const ChkTabelReport_1; // the report holds the result tables
  QCheckBox *const ChkBlankBack;     // the pictures keep the charts' own background
  QGroupBox *const FrmResButtons;

protected:
  // The text box is filled when it is shown and lets go of an unedited report when hidden.
  bool eventFilter(QObject *watched, QEvent *event) override;

signals:
  // The user changed whether the report holds the result tables.
  void reportTablesChanged();

private:
  // The user's edits of the shown report into the report document.
  void TakeEdits();
  // The report document into the text box, without counting as an edit of the user.
  void showReportText();
  // The report into the text box when it waits to be shown there, at the start of a new report
  // or at the place the user left.
  void fillShownReport();
  // The text box shows `text` (a child of the box) and lets go of the document it showed.
  void putDocument(QTextDocument *text);

  // Where the user was in a report the text box let go of: the selection and the scroll bar.
  struct Place {
    int anchor = 0, position = 0, scroll = 0;
  };

  AppState &state_;
  Prompter &prompter_;
  const MainCharts charts_;
  QTabWidget *const tabs_;
  // The report's name on the overview frame and on the project page.
  QLabel *const overviewName_;
  QLabel *const projectName_;
  ReportBuilder builder_;
  ShownReport shown_;
  ResultGraphs *graphs_ = nullptr;
  bool showing_ = false;
  // The last picture of each chart, size and graph kind with its PNG bytes.
  struct KeptPicture {
    QImage image;
    std::vector<std::uint8_t> png;
  };
  std::map<std::array<int, 4>, KeptPicture> pictures_;
  int drawnKind_ = 0; // the graph kind last drawn on the upper result chart for the report
  // The text box does not hold the report document (yet): it is filled when shown or read.
  bool stale_ = true;
  std::optional<Place> place_;
};

} // namespace caldon
