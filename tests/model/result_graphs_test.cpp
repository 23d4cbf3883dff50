// The result graphs without a chart: for each edition and graph kind the chart's titles and
// the series with their titles, axes and points, from a fixture run of three outputs.
#include <gtest/gtest.h>

#include <memory>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/result_graphs.h"

namespace caldon {
namespace {

// A run of three outputs at 0, 5 and 10 minutes, started at process time -30. Every field of
// row i holds its own base value plus i; the rows beyond the third hold 9999, which no graph
// may show.
std::unique_ptr<AppState> FixtureRun(std::string_view edition) {
  auto s = std::make_unique<AppState>();
  s->Program.Edition = std::string(edition);
  s->Program.Lang.Label.Reset(200);
  for (int n = 1; n <= 200; ++n) s->Program.Lang.Label.Set(n, "L" + std::to_string(n));
  s->Doc.Process.ProcesStart = -30;
  for (int j = 1; j <= kMonitorPoints; ++j) {
    s->Doc.MonTn[static_cast<std::size_t>(j)] = j == 3 ? "" : "T" + std::to_string(j);
    s->Doc.MonXn[static_cast<std::size_t>(j)] = "X" + std::to_string(j);
  }
  RunResults &r = s->Results;
  constexpr std::size_t kRows = 5;
  r.ResTime.assign(kRows, 9999);
  const StatRec beyond{9999, 9999, 9999, 0, 0};
  r.ResTemp.assign(kRows, beyond);
  r.ResWater.assign(kRows, beyond);
  r.ResIce.assign(kRows, beyond);
  r.ResF0.assign(kRows, beyond);
  r.ResEnergy.assign(kRows, BalanceRec{9999, 9999, 9999, 9999});
  r.ResMass.assign(kRows, BalanceRec{9999, 9999, 9999, 9999});
  r.ResSurface.assign(kRows, SurfaceRec{9999, 9999, 9999, 9999, 0});
  r.ResPressure.assign(kRows, PressureRec{});
  MonValuesRec far;
  far.Val.fill(9999);
  r.ResMonT.assign(kRows, far);
  r.ResMonX.assign(kRows, far);
  for (std::size_t i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    r.ResTime[i] = static_cast<std::int32_t>(5 * i);
    r.ResTemp[i] = {100 + k, 200 + k, 300 + k, 0, 0};
    r.ResWater[i] = {110 + k, 210 + k, 310 + k, 0, 0};
    r.ResIce[i] = {120 + k, 220 + k, 320 + k, 0, 0};
    r.ResF0[i] = {130 + k, 230 + k, 330 + k, 0, 0};
    r.ResEnergy[i] = {400 + k, 410 + k, 420 + k, 9999};
    r.ResMass[i] = {500 + k, 510 + k, 520 + k, 530 + k};
    r.ResSurface[i] = {600 + k, 610 + k, 620 + k, 630 + k, 0};
    r.ResPressure[i].Pkop = 700 + k;
    r.ResPressure[i].Ptoren = 710 + k;
    r.ResPressure[i].dP = -(720 + k); // drawn as its size
    for (std::size_t j = 1; j <= kMonitorPoints; ++j) {
      r.ResMonT[i].Val[j] = 800 + 10 * static_cast<float>(j) + k;
      r.ResMonX[i].Val[j] = 900 + 10 * static_cast<float>(j) + k;
    }
  }
  r.NrResults = 3;
  return s;
}

struct KindCase {
  std::string_view edition;
  int kind;
  const char *title;
  const char *left;
  const char *right;
  RightAxisScale scale;
  std::vector<std::string> series;
  std::vector<int> rightSeries; // indices of the series on the right axis
  std::vector<double> base;     // the first point's value of each series; the last is base + 2
};

std::vector<std::string> Monitors(const std::string &prefix, const std::string &unit,
                                  bool thirdUnnamed) {
  std::vector<std::string> titles;
  for (int j = 1; j <= kMonitorPoints; ++j)
    titles.push_back((thirdUnnamed && j == 3 ? "" : prefix + std::to_string(j)) + unit);
  return titles;
}

std::vector<double> MonitorBases(double base) {
  std::vector<double> v;
  for (int j = 1; j <= kMonitorPoints; ++j) v.push_back(base + 10 * j);
  return v;
}

std::vector<KindCase> KindCases() {
  using enum RightAxisScale;
  std::vector<KindCase> cases;
  for (std::string_view e : {kKorkel, kKavkel, kKimrakel}) {
    cases.push_back({e,
                     1,
                     "L74",
                     "L74 [°C]",
                     "",
                     Fixed,
                     {"L100 [°C]", "L101 [°C]", "L102 [°C]"},
                     {},
                     {100, 200, 300}});
    cases.push_back({e,
                     2,
                     "L75",
                     "L75 [kg/kg]",
                     "",
                     Fixed,
                     {"L100 [kg/kg]", "L101 [kg/kg]", "L102 [kg/kg]"},
                     {},
                     {110, 210, 310}});
    cases.push_back({e,
                     4,
                     "L132",
                     "L132 [kJ]",
                     "L137 [%]",
                     Fixed,
                     {"L135 L2 [kJ]", "L136 L106 [kJ]", "L137 [%]"},
                     {2},
                     {400, 410, 420}});
    cases.push_back({e,
                     5,
                     "L133",
                     "L133 [g]",
                     "L137 [%]",
                     Fixed,
                     {"L135 L2 [g]", "L136 L106 [g]", "L142 [g]", "L137 [%]"},
                     {3},
                     {500, 510, 530, 520}});
    cases.push_back({e,
                     6,
                     "L134",
                     "L134 [°C]",
                     "L138 [W/m2.K]",
                     Automatic,
                     {"L138 [W/m2.K]", "L139 [°C]", "L140 [°C]"},
                     {0},
                     {600, 610, 620}});
    cases.push_back(
        {e, 7, "L121", "L74 [°C]", "", Fixed, Monitors("T", " [°C]", true), {}, MonitorBases(800)});
    cases.push_back({e,
                     8,
                     "L122",
                     "L75 [kg/kg]",
                     "",
                     Fixed,
                     Monitors("X", " [kg/kg]", false),
                     {},
                     MonitorBases(900)});
  }
  for (std::string_view e : {kKorkel, kKavkel})
    cases.push_back({e,
                     3,
                     "L76",
                     "L76 [kg/kg]",
                     "",
                     Fixed,
                     {"L100 [kg/kg]", "L101 [kg/kg]", "L102 [kg/kg]"},
                     {},
                     {120, 220, 320}});
  for (std::string_view e : {kMopkel, kVelnakel}) {
    cases.push_back({e,
                     1,
                     "L74",
                     "L74 [°C]",
                     "",
                     Fixed,
                     {"L100 [°C]", "L101 [°C]", "L102 [°C]", "L140 [°C]"},
                     {},
                     {100, 200, 300, 620}});
    cases.push_back({e,
                     2,
                     "L134",
                     "L134 [°C]",
                     "L138 [W/m2.K]",
                     Automatic,
                     {"L138 [W/m2.K]", "L139 [°C]", "L140 [°C]", "L141 [°C]"},
                     {0},
                     {600, 610, 620, 630}});
    cases.push_back({e,
                     3,
                     "L77",
                     "L77 [-]",
                     "",
                     Fixed,
                     {"L100 F0", "L101 F0", " F0L106"},
                     {},
                     {130, 230, 330}});
    cases.push_back({e,
                     4,
                     "L172",
                     "L82 [Bara]",
                     "L140 [°C]",
                     Fitted,
                     {"L140 [°C]", "L167[Bara]", "L168 [Bara]", "L169 [Bara]"},
                     {0},
                     {620, 700, 710, 720}});
    cases.push_back({e,
                     5,
                     "L132",
                     "L132 [kJ]",
                     "L137 [%]",
                     Fixed,
                     {"L135 L2 [kJ]", "L136 L106 [kJ]", "L137 [%]"},
                     {2},
                     {400, 410, 420}});
    std::vector<std::string> monitors = Monitors("T", " [°C]", true);
    monitors.insert(monitors.begin(), "L140 [°C]");
    std::vector<double> bases = MonitorBases(800);
    bases.insert(bases.begin(), 620);
    cases.push_back({e, 6, "L121", "L74 [°C]", "", Fixed, monitors, {}, bases});
    cases.push_back(
        {e, 7, "L123", "L77 [-]", "", Fixed, Monitors("X", " [-]", false), {}, MonitorBases(900)});
  }
  return cases;
}

TEST(ResultGraphs, EachKindOfEachEditionHasItsSeriesTitlesAxesAndPoints) {
  for (const KindCase &c : KindCases()) {
    SCOPED_TRACE(std::string(c.edition) + " kind " + std::to_string(c.kind));
    const auto s = FixtureRun(c.edition);
    const ResultGraph g = BuildResultGraph(*s, c.kind);
    EXPECT_TRUE(g.known);
    EXPECT_EQ(g.title, c.title);
    EXPECT_EQ(g.bottomTitle, "L47L51");
    EXPECT_EQ(g.leftTitle, c.left);
    EXPECT_EQ(g.rightTitle, c.right);
    EXPECT_EQ(g.rightScale, c.scale);
    ASSERT_EQ(g.lines.size(), c.series.size());
    for (std::size_t i = 0; i < g.lines.size(); ++i) {
      const GraphLine &line = g.lines[i];
      EXPECT_EQ(line.title, c.series[i]) << "series " << i;
      const bool right = std::find(c.rightSeries.begin(), c.rightSeries.end(),
                                   static_cast<int>(i)) != c.rightSeries.end();
      EXPECT_EQ(line.rightAxis, right) << "series " << i;
      ASSERT_EQ(line.points.size(), 3u) << "series " << i;
      EXPECT_DOUBLE_EQ(line.points.front().y, c.base[i]) << "series " << i;
      EXPECT_DOUBLE_EQ(line.points.back().y, c.base[i] + 2) << "series " << i;
      // x: minutes since the start of the run; text: the process time.
      EXPECT_DOUBLE_EQ(line.points.front().x, 0);
      EXPECT_DOUBLE_EQ(line.points.back().x, 10);
      EXPECT_EQ(line.points[0].text, "-30");
      EXPECT_EQ(line.points[1].text, "-25");
      EXPECT_EQ(line.points[2].text, "-20");
    }
  }
}

TEST(ResultGraphs, ListsOfEachEditionOfferTheKindsItHasValuesFor) {
  EXPECT_EQ(GraphKinds(kKorkel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(GraphKinds(kKavkel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The soil edition records no ice.
  EXPECT_EQ(GraphKinds(kKimrakel), (std::vector<int>{1, 2, 4, 5, 6, 7, 8}));
  EXPECT_EQ(GraphKinds(kMopkel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(GraphKindLabel(kKorkel, 3), 76);
  EXPECT_EQ(GraphKindLabel(kKimrakel, 3), 0);
  EXPECT_EQ(GraphKindLabel(kKimrakel, 4), 132);
  EXPECT_EQ(GraphKindLabel(kVelnakel, 4), 172);
  EXPECT_EQ(GraphKindAt(kKimrakel, 2), 4);
  EXPECT_EQ(GraphKindAt(kKimrakel, 7), 0);
  EXPECT_EQ(GraphKindAt(kKorkel, -1), 0);
  EXPECT_EQ(GraphKindPosition(kKimrakel, 8), 6);
  EXPECT_EQ(GraphKindPosition(kMopkel, 8), -1);
}

TEST(ResultGraphs, AKindTheEditionLacksGivesThreeEmptyLinesWithoutTitles) {
  const std::pair<std::string_view, int> cases[] = {
      {kKorkel, 0}, {kKorkel, 9}, {kMopkel, 8}, {kVelnakel, 0}, {kKimrakel, 3}};
  for (const auto &[edition, kind] : cases) {
    const auto s = FixtureRun(edition);
    const ResultGraph g = BuildResultGraph(*s, kind);
    EXPECT_FALSE(g.known) << edition << kind;
    EXPECT_TRUE(g.title.empty());
    EXPECT_TRUE(g.leftTitle.empty() && g.rightTitle.empty());
    ASSERT_EQ(g.lines.size(), 3u);
    for (const GraphLine &line : g.lines) EXPECT_TRUE(line.title.empty() && line.points.empty());
  }
}

TEST(ResultGraphs, ReadOnlyTheRowsRecordedAndEveryArraysBounds) {
  auto s = FixtureRun(kKorkel);
  s->Results.NrResults = 0;
  ResultGraph g = BuildResultGraph(*s, 1);
  ASSERT_EQ(g.lines.size(), 3u);
  EXPECT_EQ(g.lines[0].title, "L100 [°C]");
  EXPECT_TRUE(g.lines[0].points.empty());
  EXPECT_FALSE(FittedRange(g, false));

  // More outputs counted than an array holds: never beyond the shortest array.
  s = FixtureRun(kKorkel);
  s->Results.NrResults = 40;
  s->Results.ResMonT.resize(4);
  g = BuildResultGraph(*s, 1);
  EXPECT_EQ(g.lines[0].points.size(), 4u);
}

TEST(ResultGraphs, FittedRangeAddsTheMarginAndSurvivesEqualValues) {
  auto s = FixtureRun(kMopkel);
  const ResultGraph pressure = BuildResultGraph(*s, 4);
  // Left: the pressures 700 .. 722; right: the ambient temperature 620 .. 622.
  const auto left = FittedRange(pressure, false);
  ASSERT_TRUE(left);
  EXPECT_NEAR(left->minimum, 700 - 0.22, 1e-4);
  EXPECT_NEAR(left->maximum, 722 + 0.22, 1e-4);
  const auto right = FittedRange(pressure, true);
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->minimum, 620 - 0.02, 1e-4);
  EXPECT_NEAR(right->maximum, 622 + 0.02, 1e-4);

  // Outputs at equal times with equal values: a range of zero width, no division.
  s = FixtureRun(kKorkel);
  for (std::size_t i = 0; i < 3; ++i) {
    s->Results.ResTime[i] = 0;
    s->Results.ResTemp[i] = {5, 5, 5, 0, 0};
  }
  const ResultGraph flat = BuildResultGraph(*s, 1);
  const auto range = FittedRange(flat, false);
  ASSERT_TRUE(range);
  EXPECT_DOUBLE_EQ(range->minimum, 5);
  EXPECT_DOUBLE_EQ(range->maximum, 5);
  EXPECT_FALSE(FittedRange(flat, true)); // nothing on the right axis
}

} // namespace
} // namespace caldon
