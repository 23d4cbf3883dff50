// The results section of the cooling, bakery and soil editions, and the general results.
#include "model/app_state.h"
#include "model/edition.h"
#include "report/report_sections.h"
#include "report/result_blocks.h"

namespace caldon {

using namespace report_lines;

// The soil edition's values are converted in place before the loss figures are derived. For
// example, an engine start weight of 1.2 t and a current weight of 1.1 t become 1200 and 1100 kg.
// That gives a loss of 100000 g and 8.33 %.
GeneralResults MakeGeneralResults(const std::array<float, 7> &engineValues,
                                  std::string_view edition) {
  // Value-initialised, so entry 9, which nothing below sets, stays 0.
  GeneralResults g{};
  for (std::size_t i = 0; i < engineValues.size(); ++i) g[i] = engineValues[i];
  if (EditionOf(edition).hasSoilModel) {
    // The soil model gives tonnes, m3 and MJ.
    for (std::size_t i : {0u, 1u, 5u, 6u}) g[i] *= 1000.0f;
    // Entry 2 goes from m3 to cm3, and entries 3 and 4 go from MJ to kJ.
    g[2] *= 1e6f;
    g[3] *= 1000.0f;
    g[4] *= 1000.0f;
  }
  // The difference of the two weights in kg, times 1000, gives grams. For example, (2.0 - 1.9) *
  // 1000 = 100 g.
  g[7] = (g[0] - g[1]) * 1000.0f;
  // The grams divided by (kg * 10) equal the per cent of the start weight. For example, 100 / (2.0
  // * 10) = 5 %.
  g[8] = g[0] != 0 ? g[7] / (g[0] * 10.0f) : 0.0f;
  return g;
}

namespace {

// Writes the results of the editions without F0 results through the shared block layout. Each
// Block writes its placeholder and adds its table only when the project asks for tables.
class CoolingResults : public ResultBlocks {
public:
  using ResultBlocks::ResultBlocks;

  void Write(const GeneralResults &general) {
    const bool waterAndIce = EditionOf(s_.Program.Edition).reportsWaterAndIce;
    Line(kBlank);
    Line(UpperText(s_.Program.Lang.Button[5]));
    Block("[Tgraph]", {L(2) + L(74)}, [&](TableRows &rows) {
      StatTable(rows, R().ResTemp,
                " [\xC2\xB0"
                "C]");
    });
    Line(kBlank);
    // Only editions whose model reports water and ice get these two blocks and the blank line
    // after them.
    if (waterAndIce) {
      Block("[Xgraph]", {L(2) + L(75)},
            [&](TableRows &rows) { StatTable(rows, R().ResWater, " [kg/kg]"); });
      Block("[Ygraph]", {L(2) + L(76)},
            [&](TableRows &rows) { StatTable(rows, R().ResIce, " [kg/kg]"); });
      Line(kBlank);
    }
    Block("[Egraph]", {L(2) + L(132)}, [&](TableRows &rows) { HeatBalance(rows); });
    Block("[Mgraph]", {L(2) + L(133)}, [&](TableRows &rows) { MassBalance(rows); });
    Block("[Sgraph]", {L(2) + L(134)}, [&](TableRows &rows) { Surface(rows); });
    // The head line names the points from MonTn; MonitorRows then adds the unit line and the value
    // rows.
    Block("[MonTgraph]", {L(121)}, [&](TableRows &rows) {
      rows.Head(MonitorHead(L(47), s_.Doc.MonTn));
      MonitorRows(rows, R().ResMonT,
                  " [\xC2\xB0"
                  "C]");
    });
    Block("[MonXgraph]", {L(122)}, [&](TableRows &rows) {
      rows.Head(MonitorHead(L(47), s_.Doc.MonXn));
      MonitorRows(rows, R().ResMonX, " [kg/kg]");
    });
    Line(kBlank);
    Line(kBlank);
    // With 9, all nine summary lines are written, down to the weight loss in grams and per cent.
    Summary(general, 9);
  }

private:
  // The heat balance with the heat and the mean power of each interval between outputs. An
  // interval without duration (two outputs at the same minute) has its heat but no power.
  void HeatBalance(TableRows &rows) {
    rows.Head({L(47), L(135), L(156), L(136), L(137), L(159)});
    rows.Head({" [min]", " [kJ]", " [kJ]", " [kJ]", " [%]", " [kW]"});
    const auto &e = R().ResEnergy;
    for (std::size_t i = 0, n = Rows(e); i < n; ++i) {
      double heat = 0;
      std::string power = Num(0.0f, "####.00");
      if (i > 0) {
        // The seconds between this output and the previous one. The minute values are widened to
        // long before the subtraction.
        const long dt = (long{R().ResTime[i]} - long{R().ResTime[i - 1]}) * 60;
        // Change is cumulative, so the interval's heat is the difference between two rows. For
        // example, 120 kJ at 10 min and 150 kJ at 15 min give 30 kJ over 300 s, so 0.10 kW. Row 0
        // keeps heat 0 and power 0.00.
        const float change = e[i].Change - e[i - 1].Change;
        if (dt != 0) {
          const float p = change / static_cast<float>(dt);
          // The heat is rebuilt from the rounded float power, so it can differ slightly from the
          // change.
          heat = static_cast<double>(p) * static_cast<double>(dt);
          power = Num(p, "####.00");
        } else {
          heat = change;
          // An empty cell instead of a power, because the interval has no duration to divide by.
          power.clear();
        }
      }
      rows.Row({Time(i), Num(e[i].Change, "####.00"), Num(heat, "####.00"),
                Num(e[i].Exchange, "####.00"), Num(e[i].Pct, "####.00"), power});
    }
  }

  void MassBalance(TableRows &rows) {
    // The fourth head cell is the label passed through Utf8Left with 6.
    rows.Head({L(47), L(135), L(136), Utf8Left(L(142), 6), L(137)});
    rows.Head({" [min]", " [g]", " [g]", " [g]", " [%]"});
    const auto &m = R().ResMass;
    // Rows stops at NrResults or at the shortest of ResTime and the mass array.
    for (std::size_t i = 0, n = Rows(m); i < n; ++i)
      rows.Row({Time(i), Num(m[i].Change, "####.00"), Num(m[i].Exchange, "####.00"),
                Num(m[i].Extra, "####.00"), Num(m[i].Pct, "####.00")});
  }

  void Surface(TableRows &rows) {
    rows.Head({L(47), L(138), L(139), L(140)});
    rows.Head({"[min]", "[W/m2K]",
               "[\xC2\xB0"
               "C]",
               "[\xC2\xB0"
               "C]"});
    const auto &sf = R().ResSurface;
    for (std::size_t i = 0, n = Rows(sf); i < n; ++i)
      rows.Row({Time(i), Num(Alpha(i), "####.00"), Num(sf[i].Tsurf, "####.00"),
                Num(sf[i].Tomg, "####.00")});
  }
};

} // namespace

void WriteReportResults(const AppState &state, const GeneralResults &general,
                        const ReportContext &context, ReportDocument &doc) {
  // F0 editions return here, because WriteReportResultsF0 writes the input section itself and it
  // would otherwise appear twice.
  if (EditionOf(state.Program.Edition).hasF0Results) {
    WriteReportResultsF0(state, general, context, doc);
    return;
  }
  WriteReportInput(state, context, doc);
  CoolingResults(state, context, doc).Write(general);
}

} // namespace caldon
