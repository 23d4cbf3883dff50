#pragma once
// The result graphs of a run, without a chart: for a graph kind of the edition, the chart's
// title, its axis titles and how its right axis is scaled, and its line series with their
// titles, axes and points (x the output time in minutes since the start of the run, y a field
// of a result array, the text the process time). The graphs page and the report draw these
// into a chart; nothing here knows how.
//
// The monitor graphs show only the slots of their list that hold a point of the product. The
// deviation of the mass balance is taken against the largest water exchange so far, which stays
// finite where the exchange passes through zero. F values are in minutes.
//
// Graph kinds: 1 to 8 in the cooling, bakery and soil editions (temperature, water, ice, heat
// balance, mass balance, surface, the two monitor lists), 1 to 7 in the jar editions
// (temperature, surface, F0, pressure, heat balance, the two monitor lists).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/result_records.h"

namespace caldon {

struct AppState;

struct GraphPoint {
  double x = 0;     // output time, minutes since the start of the run
  double y = 0;     // the result value
  std::string text; // process time in minutes, a blank before a number that is not negative
};

struct GraphLine {
  std::string title;
  bool rightAxis = false; // on the right axis; else the left
  std::vector<GraphPoint> points;
};

// How the right axis is scaled once the points are in.
enum class RightAxisScale {
  Fixed,     // -10 to 10, whatever the values (the balance percentages)
  Automatic, // follows its series
  Fitted,    // fixed to its series' range with the margin of the left axis
  FromZero,  // fixed from 0 (or below, for values below it) to above its series' largest value
};
// How the left axis is scaled once the points are in.
enum class LeftAxisScale {
  Fitted,   // its lines' range with kAxisMargin above and below
  Headroom, // its lines' range with kFromZeroHeadroom above and below, the room the coefficient
            // axis of the surface graphs leaves: no line runs along the frame
};
inline constexpr double kRightAxisFixedMin = -10;
inline constexpr double kRightAxisFixedMax = 10;
// The margin added above and below a fitted axis range, as a share of the range.
inline constexpr double kAxisMargin = 0.01;
// The room a FromZero axis leaves above its largest value, as a share of its range.
inline constexpr double kFromZeroHeadroom = 0.1;

struct ResultGraph {
  int kind = 0;
  // A kind of the edition. Any other kind (0 when no graph type is chosen) gives three empty
  // lines without titles and leaves the chart's title as it was.
  bool known = false;
  std::string title;       // the chart's title, one line
  std::string bottomTitle; // time axis
  std::string leftTitle;
  std::string rightTitle;
  RightAxisScale rightScale = RightAxisScale::Fixed;
  LeftAxisScale leftScale = LeftAxisScale::Fitted;
  std::vector<GraphLine> lines; // in the order the chart adds them
};

// The graph kinds the edition's graph lists offer, in list order.
std::vector<int> GraphKinds(std::string_view edition);
// The Label entry that names a kind in the graph lists; 0 for a kind the edition does not have.
int GraphKindLabel(std::string_view edition, int kind);
// The kind of a list position (from 0); 0 for no selection or a position beyond the list.
int GraphKindAt(std::string_view edition, int position);
// The list position of a kind; -1 when the edition's lists do not offer it.
int GraphKindPosition(std::string_view edition, int kind);

// The graph of one kind from the result arrays of the state: rows 0 to NrResults - 1, never
// beyond what every array it reads holds.
ResultGraph BuildResultGraph(const AppState &state, int kind);

// The range of the values of the lines on one axis with the margin added above and below;
// nothing when those lines hold no points. Equal values give a range of zero width, which the
// chart widens itself.
struct AxisRange {
  double minimum = 0;
  double maximum = 0;
};
std::optional<AxisRange> FittedRange(const ResultGraph &graph, bool rightAxis);
// The range of a FromZero axis: from 0, or the smallest value when that is below 0, to the
// headroom above the largest value (or above 0); nothing when the lines hold no points.
std::optional<AxisRange> FromZeroRange(const ResultGraph &graph, bool rightAxis);
// The range of the left axis by the graph's left scale; nothing when its lines hold no points. A
// Headroom axis of equal values runs from 1 below to 1 above them.
std::optional<AxisRange> LeftAxisRange(const ResultGraph &graph);

// The deviation of the mass balance at each of the first `rows` rows, in per cent: the water
// that the exchange does not account for (exchanged less lost plus left on the surface) against
// the exchange of the largest size up to that row, with its sign; 0 while nothing was exchanged.
// Where the exchange is the largest so far this is the engine's own deviation.
std::vector<float> MassBalanceDeviation(const std::vector<BalanceRec> &array, std::size_t rows);

} // namespace caldon
