/*
 * Turns a built ResultGraph into chart series, titles and axis ranges. ShowResultGraph resets the
 * chart (its tools when asked, the zoom, the series), applies the options, adds one line series
 * per graph line, then scales the right, left and bottom axes in that order. DrawGraph and
 * DrawGraphF0 only build the graph from the state and pass it on.
 */
#include "ui/graphs/result_graph_drawing.h"

#include "model/app_state.h"
#include "model/edition.h"
#include "ui/chart/chart_widget.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

// An empty range leaves the axis automatic; otherwise the range is pinned so that the chart does
// not rescale it.
void Fit(ChartAxis &axis, const std::optional<AxisRange> &range) {
  if (!range) {
    // No points: empty axes.
    axis.setAutomatic(true);
    return;
  }
  axis.setMinMax(range->minimum, range->maximum);
  axis.setAutomatic(false);
}

} // namespace

void ShowResultGraph(ChartWidget &chart, const ResultGraph &graph, const GraphOptions &options) {
  // DrawGraphF0 clears showValues, so its charts keep their tools.
  if (options.showValues) chart.removeAllTools();
  // A new graph starts unzoomed.
  if (chart.isZoomed()) chart.undoZoom();
  chart.removeAllSeries();
  chart.legend().setVisible(options.legend);
  ChartAxis &right = chart.rightAxis();
  // The right axis starts on its fixed range; the Fixed scale keeps it, and the other scales may
  // replace it below.
  right.setMinMax(kRightAxisFixedMin, kRightAxisFixedMax);
  right.setAutomatic(false);
  ChartAxis &left = chart.leftAxis();
  ChartAxis &bottom = chart.bottomAxis();
  bottom.setTitle(Q(graph.bottomTitle));
  left.setTitleVisible(true);
  right.setTitleVisible(true);
  left.setTitle(Q(graph.leftTitle));
  right.setTitle(Q(graph.rightTitle));
  chart.set3D(options.threeD);
  if (graph.known) chart.header().setText(Q(graph.title));

  for (const GraphLine &line : graph.lines) {
    LineSeries *series = chart.addLineSeries();
    series->setTitle(Q(line.title));
    if (line.rightAxis) series->setVerticalAxis(ChartAxisId::Right);
    for (const GraphPoint &p : line.points) series->add(p.x, p.y, Q(p.text));
  }

  switch (graph.rightScale) {
    case RightAxisScale::Fixed: break;
    case RightAxisScale::Automatic: right.setAutomatic(true); break;
    case RightAxisScale::Fitted:
      // When no fitted or from-zero range comes back, the fixed range set above stays in place.
      if (const auto range = FittedRange(graph, true)) Fit(right, range);
      break;
    case RightAxisScale::FromZero:
      if (const auto range = FromZeroRange(graph, true)) Fit(right, range);
      break;
  }
  // The left axis always follows its own values, and goes automatic when there are none.
  Fit(left, LeftAxisRange(graph));
  bottom.setAutomatic(true);
  bottom.setLabelsFromValues(true);
}

void DrawGraph(ChartWidget &chart, const AppState &state, int kind, const GraphOptions &options) {
  if (EditionOf(state.Program.Edition).hasF0Results) {
    DrawGraphF0(chart, state, kind, options);
    return;
  }
  ShowResultGraph(chart, BuildResultGraph(state, kind), options);
}

void DrawGraphF0(ChartWidget &chart, const AppState &state, int kind, const GraphOptions &options) {
  GraphOptions keepTools = options;
  keepTools.showValues = false;
  ShowResultGraph(chart, BuildResultGraph(state, kind), keepTools);
}

} // namespace caldon
