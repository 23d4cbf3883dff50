#pragma once
// Drawing a result graph into a chart. The graphs page draws its two charts with these, and the
// report draws the same graphs into charts of its own to take their pictures:
//
//   ChartWidget chart;                      // any chart, shown or not
//   chart.resize(1024, 768);
//   DrawGraph(chart, state, kind, options); // kind: the graph kind of the edition
//   QImage picture = chart.toImage();       // without the cursor and the value tip
//
// Which series a kind has, with their titles, axes and points, comes from BuildResultGraph
// (model/result_graphs.h); these functions only turn that into the chart's series, titles and
// axis ranges. The chart's appearance (colours, fonts, panel; a loaded chart template) is kept.
#include "model/result_graphs.h"

namespace caldon {

class ChartWidget;
struct AppState;

// The graphs page's options that a drawing reads.
struct GraphOptions {
  bool threeD = false;     // the chart in 3-D
  bool showValues = false; // the page's value tools are on: the chart's tools are removed first
  bool legend = true;      // the chart's legend shown
};

// Draws the graph of `kind` from the state's result arrays into `chart`: every series of the
// chart is replaced, the chart title becomes the kind's title (a kind the edition does not have
// leaves three empty series and the title as it was), the axes get their titles, the left axis
// the range of its values with a 1 % margin, the right axis the scaling of the kind, and the
// bottom axis labels its ticks with the minutes. In the jar editions it draws through
// DrawGraphF0.
void DrawGraph(ChartWidget &chart, const AppState &state, int kind, const GraphOptions &options);
// The graphs of the jar editions; the same as DrawGraph there, except that the chart's tools are
// left alone.
void DrawGraphF0(ChartWidget &chart, const AppState &state, int kind, const GraphOptions &options);

// Puts a graph that was built already into the chart (what both functions above do).
void ShowResultGraph(ChartWidget &chart, const ResultGraph &graph, const GraphOptions &options);

} // namespace caldon
