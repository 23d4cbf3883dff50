#include "model/result_graphs.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/helpers.h"

namespace caldon {

namespace {

// Label entries naming the kinds, by kind from 1.
constexpr int kGeneralKindLabels[] = {74, 75, 76, 132, 133, 134, 121, 122};
constexpr int kJarKindLabels[] = {74, 134, 77, 172, 132, 121, 123};

// The rows every result array holds: the recorded outputs, never beyond an array's end.
std::size_t RowsRecorded(const RunResults &r) {
  std::size_t rows = static_cast<std::size_t>(std::max<std::int32_t>(r.NrResults, 0));
  for (std::size_t size :
       {r.ResTime.size(), r.ResTemp.size(), r.ResWater.size(), r.ResIce.size(), r.ResF0.size(),
        r.ResPressure.size(), r.ResMass.size(), r.ResEnergy.size(), r.ResSurface.size(),
        r.ResMonT.size(), r.ResMonX.size()})
    rows = std::min(rows, size);
  return rows;
}

class GraphBuilder {
public:
  GraphBuilder(const AppState &state, ResultGraph &graph)
      : state_(state), graph_(graph), rows_(RowsRecorded(state.Results)) {}

  const std::string &L(int n) const { return state_.Program.Lang.Label[n]; }

  // A line whose point of row i has the value `value(i)`.
  void Line(std::string title, const std::function<float(std::size_t)> &value, bool right = false) {
    GraphLine line;
    line.title = std::move(title);
    line.rightAxis = right;
    line.points.reserve(rows_);
    const RunResults &r = state_.Results;
    for (std::size_t i = 0; i < rows_; ++i) {
      GraphPoint p;
      p.x = static_cast<double>(r.ResTime[i]);
      p.y = static_cast<double>(value(i));
      p.text = SignedDecimalText(static_cast<long>(state_.Doc.Process.ProcesStart) + r.ResTime[i]);
      line.points.push_back(std::move(p));
    }
    graph_.lines.push_back(std::move(line));
  }

  // Max, Min and Mean of a statistic array, with the titles' tails.
  void Statistics(const std::vector<StatRec> &array, const std::string &maxTail,
                  const std::string &minTail, const std::string &meanTitle) {
    Line(L(100) + maxTail, [&array](std::size_t i) { return array[i].Max; });
    Line(L(101) + minTail, [&array](std::size_t i) { return array[i].Min; });
    Line(meanTitle, [&array](std::size_t i) { return array[i].Mean; });
  }

  void Balance(const std::vector<BalanceRec> &array, const std::string &unit) {
    Line(L(135) + " " + L(2) + unit, [&array](std::size_t i) { return array[i].Change; });
    Line(L(136) + " " + L(106) + unit, [&array](std::size_t i) { return array[i].Exchange; });
    Line(
        L(137) + " [%]", [&array](std::size_t i) { return array[i].Pct; }, true);
  }

  // The mass balance, its deviation taken against the largest exchange so far.
  void MassBalance(const std::vector<BalanceRec> &array, const std::string &deviationTitle) {
    const std::string unit = " [g]";
    Line(L(135) + " " + L(2) + unit, [&array](std::size_t i) { return array[i].Change; });
    Line(L(136) + " " + L(106) + unit, [&array](std::size_t i) { return array[i].Exchange; });
    Line(L(142) + unit, [&array](std::size_t i) { return array[i].Extra; });
    const std::vector<float> deviation = MassBalanceDeviation(array, rows_);
    Line(
        deviationTitle, [&deviation](std::size_t i) { return deviation[i]; }, true);
  }

  // One line for each slot of a monitor list that holds a point of the product; an empty slot
  // (element 0, which is never a monitor point, or no element of the product) has no values.
  void Monitors(const std::vector<MonValuesRec> &array,
                const std::array<std::int16_t, kMonitorPoints + 1> &elements,
                const std::array<std::string, kMonitorPoints + 1> &names, const std::string &unit) {
    const int count = UsableElementCount(state_.Doc.ElementCount);
    for (std::size_t j = 1; j <= kMonitorPoints; ++j) {
      if (elements[j] <= 0 || elements[j] >= count) continue;
      Line(names[j] + unit, [&array, j](std::size_t i) { return array[i].Val[j]; });
    }
  }

  void Titles(std::string title, std::string left, std::string right = {},
              RightAxisScale scale = RightAxisScale::Fixed) {
    graph_.known = true;
    graph_.title = std::move(title);
    graph_.leftTitle = std::move(left);
    graph_.rightTitle = std::move(right);
    graph_.rightScale = scale;
  }
  void LeftScale(LeftAxisScale scale) { graph_.leftScale = scale; }

private:
  const AppState &state_;
  ResultGraph &graph_;
  std::size_t rows_;
};

void GeneralKind(GraphBuilder &b, const AppState &s, int kind) {
  const RunResults &r = s.Results;
  const std::string degrees = " [°C]", kgkg = " [kg/kg]";
  switch (kind) {
    case 1:
      b.Titles(b.L(74), b.L(74) + degrees);
      b.Statistics(r.ResTemp, degrees, degrees, b.L(102) + degrees);
      break;
    case 2:
      b.Titles(b.L(75), b.L(75) + kgkg);
      b.Statistics(r.ResWater, kgkg, kgkg, b.L(102) + kgkg);
      break;
    case 3:
      b.Titles(b.L(76), b.L(76) + kgkg);
      b.Statistics(r.ResIce, kgkg, kgkg, b.L(102) + kgkg);
      break;
    case 4:
      b.Titles(b.L(132), b.L(132) + " [kJ]", b.L(137) + " [%]");
      b.Balance(r.ResEnergy, " [kJ]");
      break;
    case 5: {
      const std::string deviation = b.L(137) + " [% max|" + b.L(136) + "|]";
      b.Titles(b.L(133), b.L(133) + " [g]", deviation);
      b.MassBalance(r.ResMass, deviation);
      break;
    }
    case 6:
      b.Titles(b.L(134), b.L(134) + degrees, b.L(138) + " [W/m2.K]", RightAxisScale::FromZero);
      b.LeftScale(LeftAxisScale::Headroom);
      b.Line(
          b.L(138) + " [W/m2.K]", [&r](std::size_t i) { return r.ResSurface[i].Alpha; }, true);
      b.Line(b.L(139) + degrees, [&r](std::size_t i) { return r.ResSurface[i].Tsurf; });
      b.Line(b.L(140) + degrees, [&r](std::size_t i) { return r.ResSurface[i].Tomg; });
      break;
    case 7:
      b.Titles(b.L(121), b.L(74) + degrees);
      b.Monitors(r.ResMonT, s.Doc.MonT, s.Doc.MonTn, degrees);
      break;
    case 8:
      b.Titles(b.L(122), b.L(75) + kgkg);
      b.Monitors(r.ResMonX, s.Doc.MonX, s.Doc.MonXn, kgkg);
      break;
    default: break;
  }
}

void JarKind(GraphBuilder &b, const AppState &s, int kind) {
  const RunResults &r = s.Results;
  // F values are minutes at the reference temperature.
  const std::string degrees = " [°C]", minutes = " [min]";
  auto ambient = [&r](std::size_t i) { return r.ResSurface[i].Tomg; };
  switch (kind) {
    case 1:
      b.Titles(b.L(74), b.L(74) + degrees);
      b.Statistics(r.ResTemp, degrees, degrees, b.L(102) + degrees);
      b.Line(b.L(140) + degrees, ambient);
      break;
    case 2:
      b.Titles(b.L(134), b.L(134) + degrees, b.L(138) + " [W/m2.K]", RightAxisScale::FromZero);
      b.LeftScale(LeftAxisScale::Headroom);
      b.Line(
          b.L(138) + " [W/m2.K]", [&r](std::size_t i) { return r.ResSurface[i].Alpha; }, true);
      b.Line(b.L(139) + degrees, [&r](std::size_t i) { return r.ResSurface[i].Tsurf; });
      b.Line(b.L(140) + degrees, ambient);
      b.Line(b.L(141) + degrees, [&r](std::size_t i) { return r.ResSurface[i].dTglas; });
      break;
    case 3:
      b.Titles(b.L(77), b.L(77) + minutes);
      b.Statistics(r.ResF0, " F0", " F0", " F0" + b.L(106));
      break;
    case 4:
      b.Titles(b.L(172), b.L(82) + " [Bara]", b.L(140) + degrees, RightAxisScale::Fitted);
      b.Line(b.L(140) + degrees, ambient, true);
      b.Line(b.L(167) + "[Bara]", [&r](std::size_t i) { return r.ResPressure[i].Pkop; });
      b.Line(b.L(168) + " [Bara]", [&r](std::size_t i) { return r.ResPressure[i].Ptoren; });
      b.Line(b.L(169) + " [Bara]", [&r](std::size_t i) { return std::fabs(r.ResPressure[i].dP); });
      break;
    case 5:
      b.Titles(b.L(132), b.L(132) + " [kJ]", b.L(137) + " [%]");
      b.Balance(r.ResEnergy, " [kJ]");
      break;
    case 6:
      b.Titles(b.L(121), b.L(74) + degrees);
      b.Line(b.L(140) + degrees, ambient);
      b.Monitors(r.ResMonT, s.Doc.MonT, s.Doc.MonTn, degrees);
      break;
    case 7:
      b.Titles(b.L(123), b.L(77) + minutes);
      b.Monitors(r.ResMonX, s.Doc.MonX, s.Doc.MonXn, minutes);
      break;
    default: break;
  }
}

// The range of the finite values of the lines on one axis, without a margin.
std::optional<AxisRange> ValueRange(const ResultGraph &graph, bool rightAxis) {
  bool any = false;
  double lo = 0, hi = 0;
  for (const GraphLine &line : graph.lines) {
    if (line.rightAxis != rightAxis) continue;
    for (const GraphPoint &p : line.points) {
      if (!std::isfinite(p.y)) continue;
      lo = any ? std::min(lo, p.y) : p.y;
      hi = any ? std::max(hi, p.y) : p.y;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return AxisRange{lo, hi};
}

} // namespace

std::vector<int> GraphKinds(std::string_view edition) {
  const std::span<const int> kinds = EditionOf(edition).graphKinds;
  return {kinds.begin(), kinds.end()};
}

int GraphKindLabel(std::string_view edition, int kind) {
  if (GraphKindPosition(edition, kind) < 0) return 0;
  const auto k = static_cast<std::size_t>(kind - 1);
  return EditionOf(edition).hasF0Results ? kJarKindLabels[k] : kGeneralKindLabels[k];
}

int GraphKindAt(std::string_view edition, int position) {
  const std::vector<int> kinds = GraphKinds(edition);
  if (position < 0 || position >= static_cast<int>(kinds.size())) return 0;
  return kinds[static_cast<std::size_t>(position)];
}

int GraphKindPosition(std::string_view edition, int kind) {
  const std::vector<int> kinds = GraphKinds(edition);
  const auto it = std::find(kinds.begin(), kinds.end(), kind);
  return it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
}

ResultGraph BuildResultGraph(const AppState &state, int kind) {
  ResultGraph graph;
  graph.kind = kind;
  graph.bottomTitle = state.Program.Lang.Label[47] + state.Program.Lang.Label[51];
  GraphBuilder builder(state, graph);
  if (GraphKindPosition(state.Program.Edition, kind) >= 0) {
    if (EditionOf(state.Program.Edition).hasF0Results)
      JarKind(builder, state, kind);
    else
      GeneralKind(builder, state, kind);
  }
  if (!graph.known) graph.lines.assign(3, GraphLine{});
  return graph;
}

std::optional<AxisRange> FromZeroRange(const ResultGraph &graph, bool rightAxis) {
  const std::optional<AxisRange> values = ValueRange(graph, rightAxis);
  if (!values) return std::nullopt;
  const double lo = std::min(0.0, values->minimum);
  const double hi = std::max(0.0, values->maximum);
  if (hi == lo) return AxisRange{lo, lo + 1};
  return AxisRange{lo, hi + kFromZeroHeadroom * (hi - lo)};
}

std::optional<AxisRange> LeftAxisRange(const ResultGraph &graph) {
  if (graph.leftScale == LeftAxisScale::Fitted) return FittedRange(graph, false);
  const std::optional<AxisRange> values = ValueRange(graph, false);
  if (!values) return std::nullopt;
  const double span = values->maximum - values->minimum;
  const double room = span > 0 ? kFromZeroHeadroom * span : 1.0;
  return AxisRange{values->minimum - room, values->maximum + room};
}

std::vector<float> MassBalanceDeviation(const std::vector<BalanceRec> &array, std::size_t rows) {
  rows = std::min(rows, array.size());
  std::vector<float> deviation(rows, 0.0f);
  float largest = 0; // the exchange of the largest size so far, with its sign
  for (std::size_t i = 0; i < rows; ++i) {
    const BalanceRec &b = array[i];
    if (std::fabs(b.Exchange) >= std::fabs(largest)) largest = b.Exchange;
    if (largest != 0) deviation[i] = 100.0f * (b.Exchange - b.Change + b.Extra) / largest;
  }
  return deviation;
}

std::optional<AxisRange> FittedRange(const ResultGraph &graph, bool rightAxis) {
  const std::optional<AxisRange> values = ValueRange(graph, rightAxis);
  if (!values) return std::nullopt;
  // The margin is worked out in single precision, as the axis range of a chart is kept.
  const double margin =
      kAxisMargin * static_cast<double>(static_cast<float>(values->maximum - values->minimum));
  return AxisRange{values->minimum - margin, values->maximum + margin};
}

} // namespace caldon
