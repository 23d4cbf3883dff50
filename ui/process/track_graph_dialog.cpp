/*
 * Shows the measured scans of a process in a modal dialog, with temperature on the left axis and
 * pressure on the right, both against time in minutes, and the steriliser diagram beneath them.
 * Draggable vertical lines mark the phase boundaries. The constructor builds the chart first and
 * then places those lines from the split computed on the scans. Each mouse release snaps every
 * line to the time SnapTrackLine gives. OK checks the line times and either warns and stays open,
 * or writes the phases into the process records and accepts. Every method reads the scan count as
 * the smaller of nTrackScans and the size of TrackScans, so no index runs past the records.
 */
#include "ui/process/track_graph_dialog.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "model/app_state.h"
#include "model/input_check.h"
#include "model/phase_split.h"
#include "ui/chart/chart_canvas.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/chart/chart_widget.h"
#include "ui/kit/dialog_look.h"
#include "ui/kit/prompted_chart_hook.h"
#include "ui/kit/twips.h"
#include "ui/kit/window_prompter.h"
#include "ui/process/steriliser_diagram.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

// The range of an axis from its data, fixed and widened by 1 % of its span at both ends.
void WidenAxis(ChartAxis &axis) {
  // Automatic first, so that minimum and maximum come from the data; setMinMax then fixes the
  // range. Example: data from 20 to 120 gives a span of 100 and an axis from 19 to 121. With a
  // span of 0 the range is not widened.
  axis.setAutomatic(true);
  const double min = axis.minimum(), max = axis.maximum();
  const double span = max - min;
  axis.setMinMax(min - 0.01 * span, max + 0.01 * span);
}

} // namespace

TrackGraphDialog::TrackGraphDialog(AppState &state, Prompter &prompter, QWidget *parent)
    : QDialog(parent), TChart1(new ChartWidget(this)), Image1(new QLabel(this)),
      Frame1(new QFrame(this)),
      OKButton(DialogButton(Frame1, Q(state.Program.Lang.Button[35]), true)),
      CancelButton(DialogButton(Frame1, Q(state.Program.Lang.Button[36]), false)), state_(state),
      prompter_(prompter) {
  setObjectName(QStringLiteral("frmTrackGraph"));
  setWindowTitle(QStringLiteral("Import Tarvo procesfile"));
  // Sizes here are in twips. Image1 must be placed before its pixmap is drawn, because
  // SteriliserDiagram paints at the label's current size.
  MakeFixedDialog(*this, 15210, 10095);
  TChart1->setObjectName(QStringLiteral("TChart1"));
  PlaceTwips(TChart1, 0, 0, 15135, 5295);
  Image1->setObjectName(QStringLiteral("Image1"));
  PlaceTwips(Image1, 600, 5400, 11415, 3465);
  Image1->setPixmap(SteriliserDiagram(Image1->size()));
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::StyledPanel);
  PlaceTwips(Frame1, 0, 9000, 15135, 1000);
  PlaceTwips(OKButton, 3240, 240, 1575, 600);
  PlaceTwips(CancelButton, 9480, 240, 1575, 600);
  connect(OKButton, &QPushButton::clicked, this, &TrackGraphDialog::OKButton_Click);
  connect(CancelButton, &QPushButton::clicked, this, &TrackGraphDialog::CancelButton_Click);
  connect(TChart1, &ChartWidget::doubleClicked, this, &TrackGraphDialog::TChart1_DblClick);
  connect(TChart1, &ChartWidget::mouseReleased, this, &TrackGraphDialog::SnapLines);
  // A direct connection runs DrawLineNumbers at once inside the chart's own draw, while its canvas
  // is in use.
  connect(TChart1, &ChartWidget::afterDraw, this, &TrackGraphDialog::DrawLineNumbers,
          Qt::DirectConnection);
  // This runs after the chart has been placed, because SetTrackFases reads the chart's width and
  // height to position the phase list.
  SetupTrackChart();
  SetTrackFases();
}

void TrackGraphDialog::SetupTrackChart() {
  const ProcessState &pr = state_.Doc.Process;
  const TextTable &label = state_.Program.Lang.Label;
  TChart1->removeAllSeries();
  LineSeries *temp = TChart1->addLineSeries();
  LineSeries *pres = TChart1->addLineSeries();
  TChart1->header().setText(
      {QStringLiteral("Pas indien gewenst de fasescheidingen aan door de vertical lijnen met de "
                      "muis te verslepen"),
       QStringLiteral("Pas evt. begin en eindscan aan door resp. groene en rode grenslijn te "
                      "verslepen"),
       QStringLiteral(" ")});
  temp->setTitle(Q(label[74] + " [\u00B0C]"));
  pres->setTitle(Q(label[172] + " [bar]"));
  TChart1->leftAxis().setTitle(Q(label[81] + label[106] + " [\u00B0C]"));
  TChart1->rightAxis().setTitle(Q(label[82] + label[106] + " [bara]"));
  TChart1->bottomAxis().setTitle(Q(label[47] + " [min]"));
  pres->setVerticalAxis(ChartAxisId::Right);
  temp->setVerticalAxis(ChartAxisId::Left);
  const int scans = std::min<int>(pr.nTrackScans, static_cast<int>(pr.TrackScans.size()));
  for (int i = 0; i < scans; ++i) {
    const TrackScanRec &s = pr.TrackScans[static_cast<std::size_t>(i)];
    temp->add(s.TimeMin, s.Temp, Q(s.TimeText));
    pres->add(s.TimeMin, s.Pres, Q(s.TimeText));
  }
  TChart1->bottomAxis().setLabelsFromValues(true);
  WidenAxis(TChart1->rightAxis());
  WidenAxis(TChart1->leftAxis());
  WidenAxis(TChart1->bottomAxis());
}

void TrackGraphDialog::SetTrackFases() {
  const ProcessState &pr = state_.Doc.Process;
  const int scans = std::min<int>(pr.nTrackScans, static_cast<int>(pr.TrackScans.size()));
  TChart1->removeAllTools();
  // If the profile check finds any problem, no lines and no phase list are added, and the user
  // sees only the curves.
  if (CheckTrackProfile(pr.TrackScans, scans) != SplitProblem::None) return;
  const auto lines = caldon::SetTrackFases(pr.TrackScans, scans);
  // Each entry of lines is a scan index, and each line starts at that scan's time. The first line
  // and the last one are the begin and end scans.
  for (int j = 0; j < kTrackLines; ++j) {
    ColorLineTool *line = TChart1->addColorLineTool();
    line->setAxis(ChartAxisId::Bottom);
    line->setValue(
        pr.TrackScans[static_cast<std::size_t>(lines[static_cast<std::size_t>(j)])].TimeMin);
    line->setAllowDrag(true);
    // The begin and end lines: green and red, broad and dashed.
    if (j == 0) line->setPen({true, QColor(0, 255, 0), 3, Qt::DashLine});
    if (j == kTrackLines - 1) line->setPen({true, QColor(255, 0, 0), 3, Qt::DashLine});
  }
  const TrackPhaseTable table = InitPhaseTable();
  QString list;
  // The phases are numbered from 1, and each entry ends in '\r', the separator the width loop
  // below splits on.
  for (int k = 1; k <= kTrackPhases; ++k) {
    list += QStringLiteral("Fase%1: %2, %3")
                .arg(k)
                .arg(Q(table.name[static_cast<std::size_t>(k)]),
                     Q(table.medium[static_cast<std::size_t>(k)]));
    list += QLatin1Char('\r');
  }
  // The list of phases stands in a column of its own at the right of the chart, the legend
  // under the time axis, so that neither hides a curve or an axis title.
  AnnotationTool *phases = TChart1->addAnnotationTool();
  ChartTextStyle style = phases->style();
  style.pixelSize = 9;
  phases->setStyle(style);
  phases->setText(list);
  const QFontMetricsF metrics(style.font());
  double width = 0;
  for (const QString &line : list.split(QLatin1Char('\r'), Qt::SkipEmptyParts))
    width = std::max(width, metrics.horizontalAdvance(line));
  // The column is the widest phase line plus 18 px. The right margin takes it away from the plot,
  // and the list starts 2 px into it. Example: a widest line of 120 px gives a column of 138, and
  // on a chart 1000 px wide the list starts at 864.
  const int column = static_cast<int>(width) + 18;
  QMargins margins = TChart1->panel().margins();
  margins.setRight(column);
  TChart1->panel().setMargins(margins);
  TChart1->legend().setAlignment(LegendAlignment::Bottom);
  phases->setLeft(TChart1->width() - column + 2);
  phases->setTop(TChart1->height() / 5);
}

void TrackGraphDialog::DrawLineNumbers(ChartCanvas &canvas) {
  canvas.setFontColor(Qt::red);
  canvas.setFontSize(7);
  const ChartAxis &time = TChart1->bottomAxis();
  // The number shown is the tool index, so the colour lines added first are numbered in their
  // order. Any tool that is not a vertical line is skipped. The numbers stand 50 px from the top.
  for (int i = 0; i < TChart1->toolCount(); ++i) {
    const auto *line = dynamic_cast<const ColorLineTool *>(TChart1->tool(i));
    if (!line || !line->isVertical()) continue;
    canvas.textOut(time.calcPosValue(line->value()), 50, QString::number(i));
  }
}

// Only vertical colour lines are collected, in tool order. That order is what CheckTrackLines and
// GetTrackFases receive.
std::vector<float> TrackGraphDialog::LineTimes() const {
  std::vector<float> times;
  for (int i = 0; i < TChart1->toolCount(); ++i)
    if (const auto *line = dynamic_cast<const ColorLineTool *>(TChart1->tool(i));
        line && line->isVertical())
      times.push_back(static_cast<float>(line->value()));
  return times;
}

// line counts only vertical lines; for example, 2 is the third one. An index past the last line
// moves nothing, but all lines are still snapped.
void TrackGraphDialog::MoveLine(int line, double time) {
  int seen = 0;
  for (int i = 0; i < TChart1->toolCount(); ++i)
    if (auto *tool = dynamic_cast<ColorLineTool *>(TChart1->tool(i)); tool && tool->isVertical())
      if (seen++ == line) tool->setValue(time);
  SnapLines();
}

void TrackGraphDialog::SnapLines() {
  const ProcessState &pr = state_.Doc.Process;
  const int scans = std::min<int>(pr.nTrackScans, static_cast<int>(pr.TrackScans.size()));
  for (int i = 0; i < TChart1->toolCount(); ++i)
    if (auto *tool = dynamic_cast<ColorLineTool *>(TChart1->tool(i)); tool && tool->isVertical()) {
      // A line is set only when snapping gives a different time.
      const double snapped = SnapTrackLine(pr.TrackScans, scans, static_cast<float>(tool->value()));
      if (snapped != tool->value()) tool->setValue(snapped);
    }
}

void TrackGraphDialog::OKButton_Click() {
  ProcessState &pr = state_.Doc.Process;
  const std::vector<float> times = LineTimes();
  const int scans = std::min<int>(pr.nTrackScans, static_cast<int>(pr.TrackScans.size()));
  const LinesProblem problem = CheckTrackLines(pr.TrackScans, scans, times);
  // On a problem the dialog stays open with the lines as they stand, so the user can move them and
  // try again.
  if (problem != LinesProblem::None) {
    ShowMessage(prompter_, this, LinesProblemText(problem, state_.Program.Language),
                state_.Program.Lang.Caption[15], PromptIcon::Warning);
    return;
  }
  // The phases from the line times go into the process records before the dialog closes with
  // accept.
  GetTrackFases(pr.TrackScans, pr.nTrackScans, times);
  accept();
}

void TrackGraphDialog::CancelButton_Click() { reject(); }

void TrackGraphDialog::TChart1_DblClick() {
  // The lambdas read the data path, the language and the texts when the editor asks for them, so
  // the values in effect at that moment are used.
  PromptedChartHook hook(
      prompter_, [this] { return Q(state_.Paths.Datapath); },
      [this] { return static_cast<int>(state_.Program.Language); }, {},
      [this] { return ChartDialogTextsOf(state_.Program.Lang); });
  ChartEditor editor(hook, this);
  editor.setChart(TChart1);
  // Full edit mode opens every page; otherwise only the general and axes pages. Series editing is
  // off, so the series stay as built from the scans.
  editor.setPages(state_.Program.FullEditMode ? ChartEditor::AllPages
                                              : ChartEditor::GeneralPage | ChartEditor::AxesPage);
  editor.setSeriesEditing(false);
  editor.exec();
}

} // namespace caldon
