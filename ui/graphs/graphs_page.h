#pragma once
// The graphs page: the results of the last run as one or two line graphs, each with its list of
// graph kinds, the options of the graphs and the graph commands (template and redraw, chart
// editor, save as a picture, export, print preview).
#include <QObject>

#include <array>
#include <string_view>
#include <vector>

#include "ui/graphs/result_graph_drawing.h"
#include "ui/kit/control_design.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/main_chart.h"
#include "ui/kit/result_graphs.h"
#include "ui/kit/text_lookup.h"
#include "ui/kit/window_layout.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace caldon {

struct AppState;
class Prompter;

// What the graphs page's resize rules read besides the page size.
struct ResultChartsInput {
  bool twoGraphs = false; // the two-chart option is ticked
  // The upper and lower chart as the previous layout left them.
  double chart5Top = 360;
  double chart5H = 2055;
  double chart6Top = 3120;
};

class GraphsPage : public QObject, public ResultGraphs, public PageLayout {
  Q_OBJECT
private:
  // The page's own controls, built on its page before the members below take theirs from them.
  const PageControls own_;

public:
  // Builds the page's controls on `page`, the area of its tab (TabFrameName(PageTab::Graphs)).
  GraphsPage(AppState &state, const TextLookup &texts, QWidget *page, Prompter &prompter,
             QObject *parent = nullptr);
  // The page's controls as designed, containers before their contents.
  static const std::vector<ControlDesign> &Designs();
  // The page's resize rules, on the page size the frame has set.
  static void PlaceControls(LayoutRules &rules, const LayoutInput &in,
                            const ResultChartsInput &charts);
  // The page's layout role: the rules with the two-chart option as it stands and the charts as
  // the previous layout left them; then the charts' places kept for the next.
  void layOutControls(LayoutRules &rules, const LayoutInput &in) override;
  void applyLayout(const MainLayout &layout) override;
  // The texts of the page's controls, and their help topics.
  static void AddTexts(TextRows &rows, std::string_view edition);
  static const std::vector<HelpTopic> &HelpTopics();
  // The page's controls by their design names (its page among them).
  const ControlTable &controls() const { return own_.table(); }

  // The upper chart shows the first kind of its list and the lower chart the second, drawn from
  // the result arrays; a jar edition shows one chart. A hidden page draws them when shown.
  void FillResultForm() override;
  // The upper chart drawn with graph kind `kind` and the page's options.
  void DrawResultGraph(int kind) override;
  // The template of the data folder (when there is one) on both charts, then both drawn again.
  void RefreshGraphs();
  // Saves the active result chart as a picture file (1024 by 768 pixels).
  void SaveGraph();
  // Puts the value tools (a cursor and a tip with the values under the mouse) on both charts,
  // or takes them off, by the show-values option.
  void SetValueTools();

  // ---- Handlers ----
  void CmbGraph_Click(int index);
  void ChkGraph_Click(int index);
  void CmdGraph_Click(int index);

  // The lists, which the language refilled, show the kinds drawn before, drawn anew with the
  // texts of the language.
  void ShowLanguage();

  // The graph kind a list shows (0 for none).
  int kindOf(int list) const;
  // The options the drawings read from the check boxes.
  GraphOptions options() const;
  // The chart the graph commands act on: the active result chart.
  MainChart *activeChart() const;
  // The chart template of the data folder.
  std::string templatePath() const;
  // Each chart's title keeps clear of the graph-kind list that lies over the chart.
  void keepTitlesClear();

  QPushButton *const Command3;               // takes the keyboard focus for the two graphs
  MainChart *const TChart5;                  // upper graph
  MainChart *const TChart6;                  // lower graph
  const std::array<QComboBox *, 2> CmbGraph; // the graph kind of each chart
  // 0 template and redraw, 1 chart editor, 2 save as a picture, 3 export, 4 print preview.
  const std::array<QPushButton *, 5> CmdGraph;
  // 0 3-D, 1 two charts, 2 show values, 3 legend.
  const std::array<QCheckBox *, 4> ChkGraph;
  QGroupBox *const FrmGraphButtons;

signals:
  // The page is to be laid out anew for one or two charts.
  void layoutRequested();
  // The chart editor, the export dialog and the print preview of the active chart.
  void editRequested();
  void exportRequested();
  void previewRequested();

protected:
  // Moves, sizes and shows of the lists and the charts keep the titles clear.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void draw(int list);
  QString text(TextKind table, int index) const { return TextOf(texts_, table, index); }

  AppState &state_;
  const TextLookup &texts_;
  Prompter &prompter_;
  std::array<int, 2> drawnKinds_{0, 0}; // the kind each chart shows
  bool drawWhenShown_ = false;          // a fill waits for the page to be shown
  ResultChartsInput laidOut_;           // the charts as the last layout left them
};

} // namespace caldon
