// The report of a whole run: the shipped default project of each edition, run to its end with
// the real engine, then written with the real language texts and read back from its rich text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

#include "calc/calc_driver.h"
#include "model/chart_shapes.h"
#include "model/grid_text.h"
#include "model/jar_process.h"
#include "model/measured_profile.h"
#include "model/number_format.h"
#include "model/phase_grid.h"
#include "model/phase_split.h"
#include "report/report_builder.h"
#include "report/report_sections.h"
#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "report/text_width.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/report/section_fixtures.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

// Every value of the result arrays as text, to see that building a report changed none.
std::string ResultsText(const RunResults &r) {
  std::string out = std::to_string(r.NrResults) + ";";
  auto put = [&](float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
    out += ',';
  };
  for (auto t : r.ResTime) out += std::to_string(t) + ",";
  for (const auto *stats : {&r.ResTemp, &r.ResWater, &r.ResLiquid, &r.ResIce, &r.ResF0})
    for (const StatRec &s : *stats) {
      put(s.Max), put(s.Min), put(s.Mean), put(s.MaxEle), put(s.MinEle);
    }
  for (const auto *balance : {&r.ResMass, &r.ResEnergy})
    for (const BalanceRec &b : *balance) put(b.Change), put(b.Exchange), put(b.Pct), put(b.Extra);
  for (const SurfaceRec &s : r.ResSurface)
    put(s.Alpha), put(s.Tsurf), put(s.Tomg), put(s.dTglas), put(s.EleNr);
  for (const PressureRec &p : r.ResPressure) put(p.Pkop), put(p.Ptoren), put(p.dP);
  for (const auto *mon : {&r.ResMonT, &r.ResMonX})
    for (const MonValuesRec &m : *mon)
      for (float v : m.Val) put(v);
  for (const FaseSummaryRec &f : r.ResFase) {
    out += f.Naam;
    put(f.Tmin), put(f.Tmax), put(f.F0min), put(f.EleNr), put(f.Energie);
  }
  return out;
}

// The number that stands before the first `unit` of the line (at its end when the unit is
// empty), read with "." or "," as decimal mark.
double NumberBefore(const std::string &line, const std::string &unit) {
  const std::string head = unit.empty() ? line : line.substr(0, line.find(unit));
  std::string text = head.substr(head.rfind(' ') + 1);
  for (char &c : text)
    if (c == ',') c = '.';
  return std::atof(text.c_str());
}

// The first line that starts with the text and holds the unit; empty when there is none.
std::string LineStarting(const ReportDocument &doc, const std::string &start,
                         const std::string &unit) {
  for (const std::string &line : doc.Lines())
    if (line.rfind(start, 0) == 0 && line.find(unit) != std::string::npos) return line;
  return {};
}

class DefaultProjectReportTest : public ::testing::TestWithParam<const char *> {};

TEST_P(DefaultProjectReportTest, HoldsTheRunAndLeavesItsResultsAlone) {
  World world(GetParam(), 1);
  AppState &state = world.state;
  std::string why;
  ASSERT_TRUE(OpenDefaultProject(world, why)) << why;
  state.Doc.Project.ReportTables = true;
  state.Mesh.CrossSectionView = false;
  BuildAnimationShapes(state);
  BuildMapValues(state);
  CalcDriver driver(state);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_FALSE(driver.Running());
  ASSERT_TRUE(world.port.messages.empty()) << world.port.messages[0].text;
  ASSERT_GT(state.Results.NrResults, 2);

  EngineValues values{};
  ASSERT_EQ(driver.Engine().GetGeneralResults(values), 1);
  std::array<float, 7> engine{};
  std::copy(values.begin() + 1, values.begin() + 8, engine.begin());
  const GeneralResults general = MakeGeneralResults(engine, state.Program.Edition);

  ReportContext context = ReportContext::Now(state.Program.Language);
  context.decimalMark = '.'; // as the recording window gives it
  const std::string &e = state.Program.Edition;
  const bool jar = EditionOf(e).hasJarProcess;

  const std::string before = ResultsText(state.Results);
  ReportDocument doc;
  WriteReportResults(state, general, context, doc);
  EXPECT_EQ(ResultsText(state.Results), before) << "the report changed the results";

  // The placeholders of the edition, in order.
  std::vector<std::string> placeholders;
  for (const std::string &line : doc.Lines())
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') placeholders.push_back(line);
  std::vector<std::string> expected{"[Wiregraph]", "[Anigraph]"};
  if (jar)
    expected.insert(expected.end(), {"[Tgraph]", "[Sgraph]", "[F0graph]", "[Pgraph]", "[MonTgraph]",
                                     "[MonF0graph]"});
  else if (e == "KIMRAkel")
    expected.insert(expected.end(),
                    {"[Tgraph]", "[Egraph]", "[Mgraph]", "[Sgraph]", "[MonTgraph]", "[MonXgraph]"});
  else
    expected.insert(expected.end(), {"[Tgraph]", "[Xgraph]", "[Ygraph]", "[Egraph]", "[Mgraph]",
                                     "[Sgraph]", "[MonTgraph]", "[MonXgraph]"});
  EXPECT_EQ(placeholders, expected);

  // Every result table has a row per output, every cell a number or a text.
  const std::size_t outputs = static_cast<std::size_t>(state.Results.NrResults);
  int resultTables = 0;
  for (const ReportBlock &b : doc.Blocks()) {
    if (b.kind != ReportBlock::Kind::Table) continue;
    for (const auto &row : b.table.rows)
      for (const std::string &cell : row)
        EXPECT_TRUE(cell.find("NaN") == std::string::npos && cell.find("Inf") == std::string::npos)
            << cell;
    const auto &rows = b.table.rows;
    if (rows.size() >= outputs &&
        rows[rows.size() - outputs][0] ==
            FormatNumber(long{state.Doc.Process.ProcesStart}, "###0", '.'))
      ++resultTables;
  }
  EXPECT_EQ(resultTables, static_cast<int>(expected.size()) - 2) << "one per result graph";

  // The summary's weight and volume are those of the product the input section shows.
  const TextTable &label = state.Program.Lang.Label;
  const double mass = NumberBefore(LineStarting(doc, label[153] + ": ", " [g]"), " [g]");
  const double volume = NumberBefore(LineStarting(doc, label[154] + ": ", " [cm3]"), " [cm3]");
  const double startWeight = NumberBefore(LineStarting(doc, label[143], " [g] : "), "");
  const double startVolume = NumberBefore(LineStarting(doc, label[145], " [cm3] : "), "");
  ASSERT_GT(mass, 0);
  ASSERT_GT(volume, 0);
  EXPECT_NEAR(startWeight / mass, 1, 0.02) << startWeight << " g against " << mass << " g";
  EXPECT_NEAR(startVolume / volume, 1, 0.02) << startVolume << " cm3 against " << volume;

  // Every cell of the whole report fits its column in the report's font: no cell wraps in a
  // word processor, and no table is wider than the page.
  ReportBuilder whole(state);
  ASSERT_TRUE(whole.MakeReport(true, false));
  for (const ReportBlock &b : whole.Document().Blocks()) {
    if (b.kind != ReportBlock::Kind::Table) continue;
    const RtfTableLayout layout = LayOutRtfTable(b.table);
    for (const auto &part : layout.parts) {
      int total = 0;
      for (std::size_t k = 0; k < part.columns.size(); ++k) {
        total += part.widths[k];
        for (const auto &row : b.table.rows) {
          if (part.columns[k] >= row.size()) continue;
          const std::string &cell = row[part.columns[k]];
          EXPECT_LE(ReportTextWidthTwips(cell, layout.halfPoints) + 2 * kRtfCellGapTwips,
                    part.widths[k])
              << cell;
        }
      }
      EXPECT_LE(total, kRtfTextWidthTwips) << b.table.rows[0][0];
    }
    EXPECT_EQ(layout.parts.size(), 1u) << "no table of a default run needs a split";
  }

  // The rich text reads back as the same document.
  ReportDocument read;
  ASSERT_EQ(ReadRtf(WriteRtf(doc), read), RtfReadError::None);
  EXPECT_EQ(read.Dump(), doc.Dump());

  // The builder asks the engine itself and writes the same summary.
  ReportBuilder builder(state);
  ASSERT_TRUE(builder.MakeReport(true, false));
  EXPECT_TRUE(world.port.messages.empty());
  EXPECT_EQ(ResultsText(state.Results), before);
  const auto summary = [&](const ReportDocument &d) {
    const auto lines = d.Lines();
    return std::vector<std::string>(lines.end() - (jar ? 5 : 9), lines.end());
  };
  EXPECT_EQ(summary(builder.Document()), summary(doc));
}

INSTANTIATE_TEST_SUITE_P(Editions, DefaultProjectReportTest,
                         ::testing::Values("KORkel", "KAVkel", "MOPkel", "VELNAkel", "KIMRAkel"));

// The shipped logger file, imported and split as proposed, in each language: the scan grid, the
// saved section, the report's scan table and the run all hold the same scans, and the run ends
// at the minute of the last scan the grid shows.
class ShippedLoggerTest : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLoggerTest, GridSavedScansReportAndRunAgree) {
  World world("MOPkel", GetParam());
  AppState &state = world.state;
  std::string why;
  ASSERT_TRUE(OpenDefaultProject(world, why)) << why;
  world.port.onShowOpenMopProc = [&state] {
    JarProcessChoice c;
    c.ProcesType = 3;
    c.ScanFrom = state.Doc.Process.ScanFrom;
    c.ScanTo = state.Doc.Process.ScanTo;
    return std::optional<JarProcessChoice>(c);
  };
  world.port.fileAnswers.push_back(state.Paths.Datapath + "Proces/Tarvo meting pot 370 ml.txt");
  world.port.onShowTrackGraph = [&state] {
    ProcessState &pr = state.Doc.Process;
    std::vector<float> times;
    for (int line : SetTrackFases(pr.TrackScans, pr.nTrackScans))
      times.push_back(pr.TrackScans[static_cast<std::size_t>(line)].TimeMin);
    GetTrackFases(pr.TrackScans, pr.nTrackScans, times);
    return true;
  };
  ASSERT_TRUE(OpenJarProcess(state));
  const ProcessState &pr = state.Doc.Process;
  // The file's 180 scans, one minute apart: the last is the spare entry after the profile.
  const int n = pr.nTrackScans;
  ASSERT_EQ(n, 179);
  const TrackScanRec &lastScan = pr.TrackScans[static_cast<std::size_t>(n - 1)];
  EXPECT_EQ(lastScan.TimeMin, 178);
  EXPECT_EQ(lastScan.TimeText, "01:28:00");
  const std::string lastMinute = FormatNumber(lastScan.TimeMin, "####.0", '.');

  // The grid: a row for every scan, the last at the last scan's minute.
  MemoryGrid grid;
  FillScanGrid(state, grid);
  EXPECT_EQ(grid.Rows(), n + 1);
  EXPECT_EQ(grid.TextMatrix(n, 0), std::to_string(n));
  EXPECT_EQ(grid.TextMatrix(n, 8), lastMinute);

  // The saved section: the same count and scans, the spare entry not among them.
  TempDir dir;
  const std::string saved = dir.File("meting.prx");
  ASSERT_TRUE(WriteTrackSenseSection(state, saved));
  const std::string text = TempDir::Read(saved);
  EXPECT_NE(text.find("nTrackScans= " + std::to_string(n) + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("Scan" + std::to_string(n - 1) + "= "), std::string::npos);
  EXPECT_EQ(text.find("Scan" + std::to_string(n) + "= "), std::string::npos);

  // The run ends at the last scan's minute.
  state.Doc.CalcSettings.OutputFrequency = 1;
  BuildAnimationShapes(state);
  BuildMapValues(state);
  CalcDriver driver(state);
  ASSERT_TRUE(driver.Start());
  RunToEnd(driver);
  ASSERT_TRUE(world.port.messages.empty()) << world.port.messages[0].text;
  EXPECT_EQ(state.Results.Run.TotalTime, 178 * 60);
  EXPECT_EQ(state.Results.Run.CalcTime, 178 * 60);
  EXPECT_EQ(state.Results.ResTime[static_cast<std::size_t>(state.Results.NrResults - 1)], 178);
  EXPECT_NE(world.port.calcTitle.find(" 178 /  178 min"), std::string::npos)
      << world.port.calcTitle;

  // The report's scan table (a report with its tables): a row for every scan, the last at the
  // last scan's minute.
  state.Doc.Project.ReportTables = true;
  ReportBuilder builder(state);
  ASSERT_TRUE(builder.MakeReport(true, false));
  std::vector<std::vector<std::string>> scanRows;
  for (const ReportBlock &b : builder.Document().Blocks())
    if (b.kind == ReportBlock::Kind::Table && !b.table.rows.empty() &&
        b.table.rows[0][0] == "Scannr")
      scanRows.assign(b.table.rows.begin() + static_cast<std::ptrdiff_t>(b.table.headRows),
                      b.table.rows.end());
  ASSERT_EQ(scanRows.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(std::atoi(scanRows.back()[0].c_str()), n);
  EXPECT_EQ(scanRows.back().back(), FormatNumber(lastScan.TimeMin, "000.0", '.'));
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLoggerTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int> &p) {
                           return p.param == 1 ? std::string("Dutch") : std::string("English");
                         });

} // namespace
} // namespace caldon::testing
