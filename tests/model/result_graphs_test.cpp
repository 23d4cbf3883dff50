// The result graphs without a chart: for each edition and graph kind the chart's titles and
// the series with their titles, axes and points, from a fixture run of three outputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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
  // Each call builds a fresh state, so a case that edits it cannot affect the next case.
  auto s = std::make_unique<AppState>();
  s->Program.Edition = std::string(edition);
  // Label n reads back as "L" plus n, so each expected title shows the label numbers the graph put
  // together, for example label 74 as "L74".
  s->Program.Lang.Label.Reset(200);
  for (int n = 1; n <= 200; ++n) s->Program.Lang.Label.Set(n, "L" + std::to_string(n));
  // With outputs at 0, 5 and 10 minutes, a run start of -30 gives the point texts "-30", "-25" and
  // "-20" that the first test checks.
  s->Doc.Process.ProcesStart = -30;
  // The monitor test uses this count: there, element 0 and element 40 both count as outside the
  // product.
  s->Doc.ElementCount = 40;
  // Index 0 of the monitor arrays is never set here, because slots run from 1 to kMonitorPoints
  // (the arrays hold kMonitorPoints + 1 entries, as the monitor test's literal shows). Temperature
  // slot j holds element j and moisture slot j holds element 20 + j, so every slot holds an
  // element in the product.
  for (int j = 1; j <= kMonitorPoints; ++j) {
    s->Doc.MonT[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j);
    s->Doc.MonX[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(20 + j);
    // Slot 3 has no name, so its expected temperature title is the unit alone; the moisture names
    // are all set, which is why the X cases pass false to Monitors.
    s->Doc.MonTn[static_cast<std::size_t>(j)] = j == 3 ? "" : "T" + std::to_string(j);
    s->Doc.MonXn[static_cast<std::size_t>(j)] = "X" + std::to_string(j);
  }
  RunResults &r = s->Results;
  // Each array gets two rows more than the three recorded, and every field starts at 9999, so any
  // graph that reads past NrResults shows a value that no expected base matches.
  constexpr std::size_t kRows = 5;
  r.ResTime.assign(kRows, 9999);
  // Only the first three fields of a StatRec are drawn; the last two stay zero.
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
  // Row i holds base + i, so a series' first point is its base and its last point is base + 2, as
  // KindCase::base expects.
  for (std::size_t i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    r.ResTime[i] = static_cast<std::int32_t>(5 * i);
    r.ResTemp[i] = {100 + k, 200 + k, 300 + k, 0, 0};
    r.ResWater[i] = {110 + k, 210 + k, 310 + k, 0, 0};
    r.ResIce[i] = {120 + k, 220 + k, 320 + k, 0, 0};
    r.ResF0[i] = {130 + k, 230 + k, 330 + k, 0, 0};
    // The fourth energy field keeps 9999 even in the recorded rows, so no energy series may come
    // from it.
    r.ResEnergy[i] = {400 + k, 410 + k, 420 + k, 9999};
    r.ResMass[i] = {500 + k, 510 + k, 520 + k, 530 + k};
    r.ResSurface[i] = {600 + k, 610 + k, 620 + k, 630 + k, 0};
    r.ResPressure[i].Pkop = 700 + k;
    r.ResPressure[i].Ptoren = 710 + k;
    // Pressure kind 4 expects a first value of 720 and a last value of 722 from this series.
    r.ResPressure[i].dP = -(720 + k); // drawn as its size
    for (std::size_t j = 1; j <= kMonitorPoints; ++j) {
      // Monitor slot j in row i holds 800 + 10j + i for temperature and 900 + 10j + i for
      // moisture, which MonitorBases(800) and MonitorBases(900) reproduce for row 0.
      r.ResMonT[i].Val[j] = 800 + 10 * static_cast<float>(j) + k;
      r.ResMonX[i].Val[j] = 900 + 10 * static_cast<float>(j) + k;
    }
  }
  // Three rows are recorded against arrays of five, so every series must have exactly three
  // points.
  r.NrResults = 3;
  return s;
}

// The expected result of BuildResultGraph for one edition and kind, with the series listed in the
// order the graph gives them.
struct KindCase {
  std::string_view edition;
  int kind;
  const char *title;
  const char *left;
  const char *right;
  RightAxisScale scale;
  std::vector<std::string> series;
  std::vector<int> rightSeries; // indices of the series on the right axis
  // The first point's value of each series; the last is base + 2. NaN: not checked here.
  std::vector<double> base;
};

// Marks a series whose values have their own test; here only its title, axis and point times are
// checked.
constexpr double kOwnTest = std::numeric_limits<double>::quiet_NaN();

// Expected monitor titles, for example ("T", " [°C]", true) gives "T1 [°C]", "T2 [°C]", " [°C]",
// "T4 [°C]" and so on up to kMonitorPoints.
std::vector<std::string> Monitors(const std::string &prefix, const std::string &unit,
                                  bool thirdUnnamed) {
  std::vector<std::string> titles;
  for (int j = 1; j <= kMonitorPoints; ++j)
    titles.push_back((thirdUnnamed && j == 3 ? "" : prefix + std::to_string(j)) + unit);
  return titles;
}

// The first-point value of each monitor slot: base 800 gives 810, 820, 830 and so on, one value
// per slot.
std::vector<double> MonitorBases(double base) {
  std::vector<double> v;
  for (int j = 1; j <= kMonitorPoints; ++j) v.push_back(base + 10 * j);
  return v;
}

std::vector<KindCase> KindCases() {
  using enum RightAxisScale;
  std::vector<KindCase> cases;
  // These three editions share kinds 1, 2 and 4 to 8; their ice graph, kind 3, is added in a
  // separate loop below.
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
    // The third mass series comes from the fourth field (530), not the third (520); the fourth
    // series is the deviation, which is checked in the mass balance test.
    cases.push_back({e,
                     5,
                     "L133",
                     "L133 [g]",
                     "L137 [% max|L136|]",
                     Fixed,
                     {"L135 L2 [g]", "L136 L106 [g]", "L142 [g]", "L137 [% max|L136|]"},
                     {3},
                     {500, 510, 530, kOwnTest}});
    // The coefficient is series 0, drawn on the right axis with a scale that starts from zero.
    cases.push_back({e,
                     6,
                     "L134",
                     "L134 [°C]",
                     "L138 [W/m2.K]",
                     FromZero,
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
  for (std::string_view e : {kKorkel, kKavkel, kKimrakel})
    cases.push_back({e,
                     3,
                     "L76",
                     "L76 [kg/kg]",
                     "",
                     Fixed,
                     {"L100 [kg/kg]", "L101 [kg/kg]", "L102 [kg/kg]"},
                     {},
                     {120, 220, 320}});
  // These two editions number their kinds differently and add the ambient temperature (the third
  // surface field, 620) to several graphs.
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
                     FromZero,
                     {"L138 [W/m2.K]", "L139 [°C]", "L140 [°C]", "L141 [°C]"},
                     {0},
                     {600, 610, 620, 630}});
    cases.push_back({e,
                     3,
                     "L77",
                     "L77 [min]",
                     "",
                     Fixed,
                     {"L100 F0", "L101 F0", " F0L106"},
                     {},
                     {130, 230, 330}});
    // 720 is the size of the negative pressure difference; the right axis, holding the ambient
    // temperature, is fitted to its values.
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
    // The monitor temperature graph of these editions puts the ambient temperature before the
    // slots, both in the titles and in the bases.
    std::vector<std::string> monitors = Monitors("T", " [°C]", true);
    monitors.insert(monitors.begin(), "L140 [°C]");
    std::vector<double> bases = MonitorBases(800);
    bases.insert(bases.begin(), 620);
    cases.push_back({e, 6, "L121", "L74 [°C]", "", Fixed, monitors, {}, bases});
    // Kind 7 here draws the moisture monitors (base 900) with a minutes unit.
    cases.push_back({e,
                     7,
                     "L123",
                     "L77 [min]",
                     "",
                     Fixed,
                     Monitors("X", " [min]", false),
                     {},
                     MonitorBases(900)});
  }
  return cases;
}

TEST(ResultGraphs, EachKindOfEachEditionHasItsSeriesTitlesAxesAndPoints) {
  for (const KindCase &c : KindCases()) {
    SCOPED_TRACE(std::string(c.edition) + " kind " + std::to_string(c.kind));
    // Each case gets its own fixture with the edition set, since the edition decides which kinds
    // exist.
    const auto s = FixtureRun(c.edition);
    const ResultGraph g = BuildResultGraph(*s, c.kind);
    EXPECT_TRUE(g.known);
    EXPECT_EQ(g.title, c.title);
    // The bottom axis title is the same for every edition and kind.
    EXPECT_EQ(g.bottomTitle, "L47L51");
    EXPECT_EQ(g.leftTitle, c.left);
    EXPECT_EQ(g.rightTitle, c.right);
    EXPECT_EQ(g.rightScale, c.scale);
    // ASSERT rather than EXPECT, because the loop below indexes c.series and c.base with the
    // graph's own count.
    ASSERT_EQ(g.lines.size(), c.series.size());
    for (std::size_t i = 0; i < g.lines.size(); ++i) {
      const GraphLine &line = g.lines[i];
      EXPECT_EQ(line.title, c.series[i]) << "series " << i;
      // A series belongs on the right axis exactly when its index is listed in rightSeries.
      const bool right = std::find(c.rightSeries.begin(), c.rightSeries.end(),
                                   static_cast<int>(i)) != c.rightSeries.end();
      EXPECT_EQ(line.rightAxis, right) << "series " << i;
      ASSERT_EQ(line.points.size(), 3u) << "series " << i;
      if (!std::isnan(c.base[i])) {
        EXPECT_DOUBLE_EQ(line.points.front().y, c.base[i]) << "series " << i;
        EXPECT_DOUBLE_EQ(line.points.back().y, c.base[i] + 2) << "series " << i;
      }
      // x: minutes since the start of the run; text: the process time.
      EXPECT_DOUBLE_EQ(line.points.front().x, 0);
      EXPECT_DOUBLE_EQ(line.points.back().x, 10);
      // Each text is the run start plus the output's minutes: -30 + 0, -30 + 5 and -30 + 10.
      EXPECT_EQ(line.points[0].text, "-30");
      EXPECT_EQ(line.points[1].text, "-25");
      EXPECT_EQ(line.points[2].text, "-20");
    }
  }
}

TEST(ResultGraphs, ListsOfEachEditionOfferTheKindsItHasValuesFor) {
  // The freezing editions offer eight kinds; the other editions offer seven.
  EXPECT_EQ(GraphKinds(kKorkel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(GraphKinds(kKavkel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The soil edition freezes too: the same eight kinds, ice among them.
  EXPECT_EQ(GraphKinds(kKimrakel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(GraphKinds(kMopkel), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // The label of a kind is looked up per edition: kind 4 is label 132 in one edition and 172 in
  // another, and a kind the edition lacks gives 0.
  EXPECT_EQ(GraphKindLabel(kKorkel, 3), 76);
  EXPECT_EQ(GraphKindLabel(kKimrakel, 3), 76);
  EXPECT_EQ(GraphKindLabel(kKimrakel, 4), 132);
  EXPECT_EQ(GraphKindLabel(kVelnakel, 4), 172);
  EXPECT_EQ(GraphKindLabel(kMopkel, 8), 0);
  // Positions count from 0 in the edition's list: position 2 is kind 3, and a position outside the
  // list (8, or -1) gives kind 0; GraphKindPosition is the inverse and gives -1 for a missing
  // kind.
  EXPECT_EQ(GraphKindAt(kKimrakel, 2), 3);
  EXPECT_EQ(GraphKindAt(kKimrakel, 8), 0);
  EXPECT_EQ(GraphKindAt(kKorkel, -1), 0);
  EXPECT_EQ(GraphKindPosition(kKimrakel, 8), 7);
  EXPECT_EQ(GraphKindPosition(kMopkel, 8), -1);
}

TEST(ResultGraphs, AKindTheEditionLacksGivesThreeEmptyLinesWithoutTitles) {
  // Kinds 0 and 9 lie outside every list, and kind 8 lies outside the seven-kind editions' list.
  const std::pair<std::string_view, int> cases[] = {
      {kKorkel, 0}, {kKorkel, 9}, {kMopkel, 8}, {kVelnakel, 0}, {kKimrakel, 9}};
  for (const auto &[edition, kind] : cases) {
    const auto s = FixtureRun(edition);
    const ResultGraph g = BuildResultGraph(*s, kind);
    EXPECT_FALSE(g.known) << edition << kind;
    EXPECT_TRUE(g.title.empty());
    EXPECT_TRUE(g.leftTitle.empty() && g.rightTitle.empty());
    // An unknown kind still gives exactly three lines, so the expected shape is fixed.
    ASSERT_EQ(g.lines.size(), 3u);
    for (const GraphLine &line : g.lines) EXPECT_TRUE(line.title.empty() && line.points.empty());
  }
}

TEST(ResultGraphs, ReadOnlyTheRowsRecordedAndEveryArraysBounds) {
  auto s = FixtureRun(kKorkel);
  // With no recorded outputs, the titles stay but every series is empty, and FittedRange has
  // nothing to fit.
  s->Results.NrResults = 0;
  ResultGraph g = BuildResultGraph(*s, 1);
  ASSERT_EQ(g.lines.size(), 3u);
  EXPECT_EQ(g.lines[0].title, "L100 [°C]");
  EXPECT_TRUE(g.lines[0].points.empty());
  EXPECT_FALSE(FittedRange(g, false));

  // More outputs counted than an array holds: never beyond the shortest array.
  s = FixtureRun(kKorkel);
  // NrResults of 40 exceeds every array; a monitor array cut to four rows limits even the
  // temperature graph, which does not draw monitors, to four points.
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
  // Every point sits at x = 0 and y = 5, so both spans are zero, and the range comes back exactly
  // 5 to 5 with no margin.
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

TEST(ResultGraphs, MonitorGraphsShowOnlyTheSlotsThatHoldAPoint) {
  struct Case {
    std::string_view edition;
    int kind;
    std::vector<std::string> titles;
    std::vector<double> firstValues;
  };
  // Slots 1, 4 and 6 hold elements of the product; slot 2 holds element 0, slot 3 an element
  // beyond the product, slot 5 a negative one, the others nothing.
  const Case cases[] = {
      {kKorkel, 7, {"T1 [°C]", "T4 [°C]", "T6 [°C]"}, {810, 840, 860}},
      {kKavkel, 8, {"X1 [kg/kg]", "X4 [kg/kg]", "X6 [kg/kg]"}, {910, 940, 960}},
      {kKimrakel, 7, {"T1 [°C]", "T4 [°C]", "T6 [°C]"}, {810, 840, 860}},
      {kMopkel, 6, {"L140 [°C]", "T1 [°C]", "T4 [°C]", "T6 [°C]"}, {620, 810, 840, 860}},
      {kVelnakel, 7, {"X1 [min]", "X4 [min]", "X6 [min]"}, {910, 940, 960}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " kind " + std::to_string(c.kind));
    auto s = FixtureRun(c.edition);
    // Index 0 is unused. Slots 1, 4 and 6 hold the elements 5, 7 and 9, so only those are drawn,
    // with first values 800 + 10j: 810, 840 and 860.
    const std::array<std::int16_t, kMonitorPoints + 1> slots = {0, 5, 0, 40, 7, -1, 9, 0, 0, 0, 0};
    s->Doc.MonT = slots;
    s->Doc.MonX = slots;
    const ResultGraph g = BuildResultGraph(*s, c.kind);
    ASSERT_EQ(g.lines.size(), c.titles.size());
    for (std::size_t i = 0; i < g.lines.size(); ++i) {
      EXPECT_EQ(g.lines[i].title, c.titles[i]);
      ASSERT_EQ(g.lines[i].points.size(), 3u);
      EXPECT_DOUBLE_EQ(g.lines[i].points[0].y, c.firstValues[i]);
    }
  }
  // A project without monitor points: the graph keeps its titles and has no lines.
  auto s = FixtureRun(kKorkel);
  // With no slot set, a known monitor kind keeps its title and gives no lines, unlike an unknown
  // kind, which gives three empty lines.
  s->Doc.MonT.fill(0);
  const ResultGraph none = BuildResultGraph(*s, 7);
  EXPECT_TRUE(none.known);
  EXPECT_EQ(none.title, "L121");
  EXPECT_TRUE(none.lines.empty());
}

TEST(ResultGraphs, MassBalanceDeviationStaysFiniteWhereTheExchangeCrossesZero) {
  struct Row {
    float change, exchange, extra;
    double deviation;
  };
  // The exchange passes through zero twice; the unexplained water is 0.8, -0.099, 0.098, -1, 0.7.
  const Row rows[] = {
      {0, 0, 0, 0},                // nothing exchanged yet
      {9.5f, 10, 0.3f, 8},         // the largest exchange so far: the engine's own deviation
      {0.2f, 0.001f, 0.1f, -0.99}, // against 10, not against 0.001
      {-0.1f, -0.002f, 0, 0.98},
      {-19, -20, 0, 5},        // a larger exchange the other way
      {-5.5f, -5, 0.2f, -3.5}, // against -20
  };
  std::vector<BalanceRec> array;
  // The record's third field is not part of the deviation, so it is left at 0.
  for (const Row &r : rows) array.push_back({r.change, r.exchange, 0, r.extra});
  const std::vector<float> deviation = MassBalanceDeviation(array, array.size());
  ASSERT_EQ(deviation.size(), array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    EXPECT_TRUE(std::isfinite(deviation[i])) << i;
    EXPECT_NEAR(deviation[i], rows[i].deviation, 1e-3) << i;
  }
  // The count given sets the length of the result, but never beyond the array: 40 gives six
  // values.
  EXPECT_EQ(MassBalanceDeviation(array, 2).size(), 2u);
  EXPECT_EQ(MassBalanceDeviation(array, 40).size(), array.size());

  // The mass balance graph draws it on its right axis (the fixture's arrays hold five rows).
  auto s = FixtureRun(kKavkel);
  // Only five rows fit the fixture's other arrays, so the graph draws all five against the
  // deviation computed above.
  s->Results.ResMass.assign(array.begin(), array.begin() + 5);
  s->Results.NrResults = 5;
  const ResultGraph g = BuildResultGraph(*s, 5);
  ASSERT_EQ(g.lines.size(), 4u);
  ASSERT_EQ(g.lines[3].points.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(g.lines[3].points[i].y, deviation[i]);
}

TEST(ResultGraphs, TheCoefficientAxisRunsFromZeroToAboveItsLargestValue) {
  struct Case {
    std::vector<float> alpha;
    double minimum, maximum;
  };
  const Case cases[] = {
      {{0, 15, 15}, 0, 16.5}, // constant after the first output: clear of the top frame
      {{600, 601, 602}, 0, 662.2},
      {{-5, 10, 0}, -5, 11.5},
      {{0, 0, 0}, 0, 1},
  };
  for (const Case &c : cases) {
    auto s = FixtureRun(kKorkel);
    for (std::size_t i = 0; i < c.alpha.size(); ++i) s->Results.ResSurface[i].Alpha = c.alpha[i];
    const ResultGraph g = BuildResultGraph(*s, 6);
    const auto range = FromZeroRange(g, true);
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->minimum, c.minimum, 1e-9) << c.alpha[1];
    EXPECT_NEAR(range->maximum, c.maximum, 1e-9) << c.alpha[1];
  }
  auto s = FixtureRun(kKorkel);
  // With no points there is no coefficient range at all.
  s->Results.NrResults = 0;
  EXPECT_FALSE(FromZeroRange(BuildResultGraph(*s, 6), true));
}

// The temperatures of the surface graphs get the coefficient axis's headroom on their left axis,
// so that a constant ambient temperature, the highest value, stays clear of the top frame; the
// other graphs keep the narrow margin.
TEST(ResultGraphs, TheSurfaceGraphsLeaveHeadroomOnTheirTemperatureAxis) {
  struct Case {
    std::string_view edition;
    int kind;
    LeftAxisScale scale;
  };
  // Kind 6 of the freezing editions and kind 2 of the others are the surface graphs; the last two
  // cases check that other graphs keep the fitted left axis.
  const Case cases[] = {
      {kKorkel, 6, LeftAxisScale::Headroom}, {kKimrakel, 6, LeftAxisScale::Headroom},
      {kMopkel, 2, LeftAxisScale::Headroom}, {kVelnakel, 2, LeftAxisScale::Headroom},
      {kKimrakel, 1, LeftAxisScale::Fitted}, {kMopkel, 4, LeftAxisScale::Fitted}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " kind " + std::to_string(c.kind));
    auto s = FixtureRun(c.edition);
    // The surface warms from 10 to 17 degrees under air of 12 and then 26 degrees.
    const float tsurf[] = {10, 14, 17}, tomg[] = {12, 26, 26};
    for (std::size_t i = 0; i < 3; ++i) {
      s->Results.ResSurface[i].Tsurf = tsurf[i];
      s->Results.ResSurface[i].Tomg = tomg[i];
      // The fourth surface field, set to 0 here, is drawn only in the graphs of the editions that
      // list it as a fourth series.
      s->Results.ResSurface[i].dTglas = 0;
    }
    const ResultGraph g = BuildResultGraph(*s, c.kind);
    EXPECT_EQ(g.leftScale, c.scale);
    const auto range = LeftAxisRange(g);
    ASSERT_TRUE(range);
    // The Fitted scale must give exactly FittedRange's values, so the comparison is EXPECT_EQ
    // rather than EXPECT_NEAR.
    if (c.scale == LeftAxisScale::Fitted) {
      const auto fitted = FittedRange(g, false);
      ASSERT_TRUE(fitted);
      EXPECT_EQ(range->minimum, fitted->minimum);
      EXPECT_EQ(range->maximum, fitted->maximum);
      continue;
    }
    // The jar's graph holds the glass difference, 0, as its lowest value.
    const double lowest = c.kind == 2 ? 0 : 10;
    const double span = 26 - lowest;
    EXPECT_NEAR(range->maximum, 26 + kFromZeroHeadroom * span, 1e-9);
    EXPECT_NEAR(range->minimum, lowest - kFromZeroHeadroom * span, 1e-9);
  }

  // Equal values sit in the middle of a range of 2 degrees; no points give no range.
  auto s = FixtureRun(kKimrakel);
  // Both temperatures are 26 in every row, which leaves a zero span on the left axis of this
  // graph.
  for (std::size_t i = 0; i < 3; ++i) {
    s->Results.ResSurface[i].Tsurf = 26;
    s->Results.ResSurface[i].Tomg = 26;
  }
  const auto flat = LeftAxisRange(BuildResultGraph(*s, 6));
  ASSERT_TRUE(flat);
  EXPECT_DOUBLE_EQ(flat->minimum, 25);
  EXPECT_DOUBLE_EQ(flat->maximum, 27);
  // Without recorded rows, LeftAxisRange gives nothing instead of a range around no values.
  s->Results.NrResults = 0;
  EXPECT_FALSE(LeftAxisRange(BuildResultGraph(*s, 6)));
}

} // namespace
} // namespace caldon
