// The report's input and results sections of every edition, with tables on and off, against
// expected documents in tests/report/data/sections; and the rules behind them case by case.
//
// To write the expected files anew after a deliberate change, run the tests with
// CALDON_UPDATE_EXPECTED=1 and read the differences before committing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "model/app_state.h"
#include "report/report_sections.h"
#include "tests/report/section_fixtures.h"

namespace caldon {
namespace {

using testing::MakeSectionProject;
using testing::SectionContext;
using testing::SectionGeneralResults;

std::string ReadText(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The document against the expected file of that name.
void ExpectDocument(const ReportDocument &doc, const std::string &name) {
  const std::string path = std::string(CALDON_REPORT_TEST_DATA) + "/sections/" + name + ".txt";
  const std::string dump = doc.Dump();
  if (const char *update = std::getenv("CALDON_UPDATE_EXPECTED"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << dump;
    return;
  }
  EXPECT_EQ(dump, ReadText(path)) << "expected file " << path;
}

ReportDocument FullReport(const AppState &state) {
  ReportDocument doc;
  WriteReportResults(state, SectionGeneralResults(state), SectionContext(state), doc);
  return doc;
}

struct EditionCase {
  const char *edition;
  bool tables;
};

class WholeReportTest : public ::testing::TestWithParam<EditionCase> {};

TEST_P(WholeReportTest, MatchesTheExpectedDocument) {
  const EditionCase c = GetParam();
  AppState state;
  MakeSectionProject(state, c.edition, c.tables);
  ExpectDocument(FullReport(state), std::string(c.edition) + (c.tables ? "_tables" : "_plain"));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, WholeReportTest,
    ::testing::Values(EditionCase{"KORkel", true}, EditionCase{"KORkel", false},
                      EditionCase{"KAVkel", true}, EditionCase{"KAVkel", false},
                      EditionCase{"KIMRAkel", true}, EditionCase{"KIMRAkel", false},
                      EditionCase{"MOPkel", true}, EditionCase{"MOPkel", false},
                      EditionCase{"VELNAkel", true}, EditionCase{"VELNAkel", false}),
    [](const ::testing::TestParamInfo<EditionCase> &p) {
      return std::string(p.param.edition) + (p.param.tables ? "Tables" : "Plain");
    });

TEST(ReportInputTest, InputAloneMatchesTheExpectedDocument) {
  AppState state;
  MakeSectionProject(state, "KORkel", true);
  ReportDocument doc;
  WriteReportInput(state, SectionContext(state), doc);
  ExpectDocument(doc, "KORkel_input");
}

bool HasLine(const ReportDocument &doc, const std::string &line) {
  const auto lines = doc.Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The rows of every table of the document, in order.
std::vector<std::vector<std::vector<std::string>>> Tables(const ReportDocument &doc) {
  std::vector<std::vector<std::vector<std::string>>> out;
  for (const ReportBlock &b : doc.Blocks())
    if (b.kind == ReportBlock::Kind::Table) out.push_back(b.table.rows);
  return out;
}

// The lines from the scaling heading up to the blank line before "[Wiregraph]".
std::vector<std::string> ScalingLines(const ReportDocument &doc) {
  const auto lines = doc.Lines();
  auto from = std::find(lines.begin(), lines.end(), "L2 L161");
  auto to = std::find(lines.begin(), lines.end(), "[Wiregraph]");
  if (from == lines.end() || to == lines.end() || from > to - 1) return {};
  return {from, to - 1};
}

TEST(ReportInputTest, ScalingBlockByTheScaleFactor) {
  struct Case {
    float scaleFactor;
    float mass;
    std::vector<std::string> lines;
  };
  const std::vector<std::string> doubled = {"L2 L161", "", "B2 L68= 504, B2 L69= 252, B2 L70= 189",
                                            "L153: 500,0 [g]", "L154: 60,0 [cm3]"};
  auto with = [&](const char *factorLine) {
    auto l = doubled;
    l[1] = factorLine;
    return l;
  };
  const Case cases[] = {
      {-1, 250, {}},                      // the cleared value: no block
      {0, 250, {}},                       // no scaling
      {-2, 250, with("L22: -2")},         // a factor 2
      {500, 250, with("L22:  500")},      // a target of twice the weight
      {500, 0, {"L2 L161", "L22:  500"}}, // no weight to scale: no factor
      {-0.5f,
       250,
       {"L2 L161", "L22: -0.5", "B2 L68= 317, B2 L69= 159, B2 L70= 119", "L153: 125,0 [g]",
        "L154: 15,0 [cm3]"}},
  };
  for (const Case &c : cases) {
    AppState state;
    MakeSectionProject(state, "KORkel", false);
    state.Doc.ScaleFactor = c.scaleFactor;
    state.Mesh.TotalMass = c.mass;
    ReportDocument doc;
    WriteReportInput(state, SectionContext(state), doc);
    EXPECT_EQ(ScalingLines(doc), c.lines) << c.scaleFactor << " " << c.mass;
  }
}

TEST(ReportInputTest, SectorModelShowsTheWholeProduct) {
  AppState state;
  MakeSectionProject(state, "KORkel", false);
  state.Doc.CircSym = 90;
  ReportDocument doc;
  WriteReportInput(state, SectionContext(state), doc);
  EXPECT_TRUE(HasLine(doc, "L153: 250,0 [g]  L181: 1000,0 [g]"));
  EXPECT_TRUE(HasLine(doc, "L154: 30,0 [cm3]  L182: 120,0 [cm3]"));
}

TEST(ReportInputTest, NothingWhileTheMainWindowIsHidden) {
  AppState state;
  MakeSectionProject(state, "KORkel", true);
  ReportContext context = SectionContext(state);
  context.windowVisible = false;
  ReportDocument doc;
  doc.AddReportLine("kept");
  WriteReportInput(state, context, doc);
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"", "kept"}));
}

TEST(ReportInputTest, CriterionLineFollowsTheChosenEntries) {
  struct Case {
    const char *edition;
    std::array<std::int16_t, 4> criter;
    bool armed;
    const char *line; // nullptr: no criterion line
  };
  const Case cases[] = {
      {"KORkel", {0, 1, 1, 1}, true, "B29. : L71 L74 L79  0.5"},
      {"KORkel", {0, 3, 3, 2}, true, "B29. : L73 L76 L80  0.5"},
      {"KORkel", {0, 2, 4, 3}, true, "B29. : L72    0.5"}, // no such quantity or comparison
      {"MOPkel", {0, 2, 4, 1}, true, "B29. : L72 L77 L79  0.5"},
      {"MOPkel", {0, 1, 3, 1}, true, "B29. : L71 L169 L79  0.5"},
      {"KORkel", {0, 1, 1, 1}, false, nullptr},
  };
  for (const Case &c : cases) {
    AppState state;
    MakeSectionProject(state, c.edition, false);
    state.Doc.CalcSettings.Criter = c.criter;
    state.Doc.CalcSettings.StopCriteria = c.armed;
    ReportDocument doc;
    WriteReportInput(state, SectionContext(state), doc);
    const auto lines = doc.Lines();
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string &l) { return l.rfind("B29.", 0) == 0; });
    if (c.line == nullptr) {
      EXPECT_EQ(it, lines.end()) << c.edition;
    } else {
      ASSERT_NE(it, lines.end()) << c.line;
      EXPECT_EQ(*it, c.line);
    }
  }
}

// The settings block names the layer the colour map shows in the cross-section view, as its
// slider's label does, whatever quantity the map shows.
TEST(ReportInputTest, TheSettingsBlockNamesTheMapsLayer) {
  for (const auto &[layer, animation] : {std::pair{3, 1}, std::pair{1, 2}, std::pair{4, 3}}) {
    AppState state;
    MakeSectionProject(state, "KORkel", false);
    state.Doc.Product.NrLayers = 4;
    state.Doc.Product.ActiveLayerNr = static_cast<std::int16_t>(layer);
    state.Doc.CalcSettings.Animation = static_cast<std::int16_t>(animation);
    ReportDocument doc;
    WriteReportInput(state, SectionContext(state), doc);
    EXPECT_TRUE(HasLine(doc, "L50 :  " + std::to_string(layer))) << layer << " " << animation;
  }
}

TEST(ReportInputTest, ShortCriterionButtonTextGivesAnEmptyStart) {
  AppState state;
  MakeSectionProject(state, "KORkel", false);
  state.Program.Lang.Button.Set(29, "\xC3\xA9");
  ReportDocument doc;
  WriteReportInput(state, SectionContext(state), doc);
  EXPECT_TRUE(HasLine(doc, " : L71 L75 L80  0.5"));
}

TEST(ReportInputTest, JarPhaseGridAsTheProcessPageShowsIt) {
  AppState state;
  MakeSectionProject(state, "MOPkel", false);
  ProcessState &p = state.Doc.Process;
  p.ProcesStart = -10;
  p.nFasen = 3;
  p.JarFases[0].Time = 5;
  p.JarFases[1].Time = 10;
  p.JarFases[2].Time = 2.34f;
  p.JarFases[2].ProcName = "Koelen";
  p.JarFases[2].Medium = "LU";
  const auto grid = JarPhaseGridCells(state);
  ASSERT_EQ(grid.size(), 4u);
  EXPECT_EQ(grid[0], (std::vector<std::string>{"L43", "L27", "L29", "L30", "L84 L85", "L38", "L39",
                                               "L162", "L163"}));
  // The end of each phase is computed from the text above it, one decimal carried down.
  EXPECT_EQ(grid[1][8], "-5");
  EXPECT_EQ(grid[2][8], "5.0");
  EXPECT_EQ(grid[3][8], "7.3");
  EXPECT_EQ(grid[3],
            (std::vector<std::string>{"3", "Koelen", "0", "0", "LU    ", "0", "0", "2.3", "7.3"}));
}

TEST(ReportInputTest, HeadingsAreUpperCasedWithTheirAccents) {
  AppState state;
  MakeSectionProject(state, "KORkel", false);
  state.Program.Lang.Label.Set(3, "Proc\xC3\xA9"
                                  "d\xC3\xA9"); // Procédé
  state.Program.Lang.Label.Set(23, "Stra\xC3\x9F"
                                   "e \xC3\xBF\xC3\xB7"); // Straße ÿ÷
  ReportDocument doc;
  WriteReportInput(state, SectionContext(state), doc);
  EXPECT_TRUE(HasLine(doc, "PROC\xC3\x89"
                           "D\xC3\x89"
                           "INFO"));
  EXPECT_TRUE(HasLine(doc, "STRA\xC3\x9F"
                           "E \xC5\xB8\xC3\xB7"));
}

// ---- Results ------------------------------------------------------------------------------

TEST(ReportResultsTest, ArraysAreOnlyRead) {
  for (const char *edition : {"KORkel", "MOPkel"}) {
    AppState state;
    MakeSectionProject(state, edition, true);
    const RunResults before = state.Results;
    FullReport(state);
    const RunResults &after = state.Results;
    ASSERT_EQ(after.ResSurface.size(), before.ResSurface.size());
    for (std::size_t k = 0; k < before.ResSurface.size(); ++k)
      EXPECT_EQ(after.ResSurface[k].Alpha, before.ResSurface[k].Alpha) << edition << k;
    EXPECT_EQ(after.ResSurface[0].Alpha, 25.5f) << "output 0 keeps its recorded coefficient";
    EXPECT_EQ(after.NrResults, before.NrResults);
    EXPECT_EQ(after.ResTime, before.ResTime);
    EXPECT_EQ(after.ResFase.size(), before.ResFase.size());
  }
}

// The value rows of the table whose title line is `title`.
std::vector<std::vector<std::string>> TableAfter(const ReportDocument &doc,
                                                 const std::string &title) {
  const auto &blocks = doc.Blocks();
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
    if (blocks[i].kind != ReportBlock::Kind::Line || blocks[i].text != title) continue;
    for (std::size_t j = i + 1; j < blocks.size(); ++j)
      if (blocks[j].kind == ReportBlock::Kind::Table) return blocks[j].table.rows;
  }
  return {};
}

TEST(ReportResultsTest, HeatOfAnIntervalWithoutDurationHasNoPower) {
  AppState state;
  MakeSectionProject(state, "KORkel", true);
  state.Results.ResTime = {0, 10, 10, 99};
  const auto rows = TableAfter(FullReport(state), "L2L132");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2], (std::vector<std::string>{"-30", ",00", ",00", ",00", ",00", ",00"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"-20", "12,50", "12,50", "12,00", "-,50", ",02"}));
  EXPECT_EQ(rows[4], (std::vector<std::string>{"-20", "25,00", "12,50", "24,00", "-1,00", ""}));
}

TEST(ReportResultsTest, WithoutOutputsTheTablesHaveTheirHeadsOnly) {
  for (const char *edition : {"KORkel", "KIMRAkel", "VELNAkel"}) {
    AppState state;
    MakeSectionProject(state, edition, true);
    state.Results.NrResults = 0;
    const ReportDocument doc = FullReport(state);
    const auto tables = Tables(doc);
    const bool jar = std::string(edition) == "VELNAkel";
    // Input tables come first: the scan table of the measured profile, the phase table.
    const std::size_t results = 1;
    ASSERT_GT(tables.size(), results) << edition;
    for (std::size_t t = results; t < tables.size(); ++t) {
      const bool phaseTable = jar && t + 1 == tables.size();
      if (phaseTable) {
        EXPECT_EQ(tables[t].size(), 3u) << "the phases summarised, whatever the outputs";
      } else {
        const bool twoHeads = jar && tables[t][1][0].empty();
        EXPECT_EQ(tables[t].size(), twoHeads ? 3u : 2u) << edition << " table " << t;
      }
    }
  }
}

TEST(ReportResultsTest, RowsNeverGoBeyondTheArrays) {
  AppState state;
  MakeSectionProject(state, "KORkel", true);
  state.Results.NrResults = 50;
  state.Results.ResMass.resize(2);
  const ReportDocument doc = FullReport(state);
  EXPECT_EQ(TableAfter(doc, "L2L74").size(), 2u + 4u);
  EXPECT_EQ(TableAfter(doc, "L2L133").size(), 2u + 2u);
}

TEST(ReportResultsTest, DecimalMarkIsTheContextsOwn) {
  AppState state;
  MakeSectionProject(state, "KORkel", true);
  ReportContext context = SectionContext(state);
  context.decimalMark = '.';
  ReportDocument doc;
  WriteReportResults(state, SectionGeneralResults(state), context, doc);
  const auto rows = TableAfter(doc, "L2L74");
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[2], (std::vector<std::string>{"-30", "15.13", "20.00", "10.00", "0", "7"}))
      << "element 0 is an element";
  EXPECT_TRUE(HasLine(doc, "L151 [%] : .50"));
  EXPECT_TRUE(HasLine(doc, "L153: 250.0 [g]"));
  EXPECT_TRUE(HasLine(doc, "L25 : -30 [min]")) << "the general form keeps its point";
}

// A jar project whose F0 points differ from its temperature points (lists from elsewhere than
// the monitor points dialog): no column of either table is headed by another element's texts.
TEST(ReportResultsTest, JarMonitorTablesNameTheirOwnPoints) {
  AppState state;
  MakeSectionProject(state, "MOPkel", true);
  Documents &d = state.Doc;
  d.MonT[1] = 26, d.MonTn[1] = "Halve straal", d.MonX[1] = 28, d.MonXn[1] = "R32D40";
  d.MonT[2] = 28, d.MonTn[2] = "Bij de wand", d.MonX[2] = 28, d.MonXn[2] = "R32D40";
  d.MonT[3] = 0, d.MonTn[3] = "MonT3", d.MonX[3] = 48, d.MonXn[3] = "R4D6";
  const ReportDocument doc = FullReport(state);
  using Row = std::vector<std::string>;
  const auto heads = [](const std::vector<Row> &rows) {
    return std::vector<Row>{Row(rows[0].begin(), rows[0].begin() + 4),
                            Row(rows[1].begin(), rows[1].begin() + 4)};
  };
  // Temperature: point 1 is element 26, whose position text the F0 list does not hold.
  EXPECT_EQ(
      heads(TableAfter(doc, "L121")),
      (std::vector<Row>{{"L47", "Halve straal", "Bij de wand", "MonT3"}, {"", "", "R32D40", ""}}));
  // F0: point 1 is element 28, named by no temperature point 1; point 3 has no temperature
  // point at all.
  EXPECT_EQ(heads(TableAfter(doc, "L123")),
            (std::vector<Row>{{"L47", "", "Bij de wand", ""}, {"", "R32D40", "R32D40", "R4D6"}}));
}

TEST(ReportResultsTest, PhaseTableOfARunWithoutSummarisedPhases) {
  for (std::size_t size : {0u, 1u}) {
    AppState state;
    MakeSectionProject(state, "MOPkel", false);
    state.Results.ResFase.resize(size);
    ReportDocument doc;
    WritePhaseResults(state, SectionContext(state), doc);
    const auto tables = Tables(doc);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].size(), 1u) << size;
  }
}

TEST(ReportResultsTest, PhaseNamesTakeFifteenCharacters) {
  AppState state;
  MakeSectionProject(state, "MOPkel", false);
  state.Results.ResFase[1].Naam = "Kort";
  state.Results.ResFase[2].Naam = "Twintig tekens lang!";
  ReportDocument doc;
  WritePhaseResults(state, SectionContext(state), doc);
  const auto rows = Tables(doc).at(0);
  EXPECT_EQ(rows[1][0], " 1");
  EXPECT_EQ(rows[1][1], "Kort           ");
  EXPECT_EQ(rows[2][1], "Twintig tekens ");
}

TEST(GeneralResultsTest, SameUnitsInEveryEdition) {
  const std::array<float, 7> common{2000, 1990, 4e6f, 5e5f, 4e5f, 300, 1200};
  const std::array<float, 7> soil{2, 1.99f, 4, 500, 400, 0.3f, 1.2f}; // t, m3, MJ
  const GeneralResults a = MakeGeneralResults(common, "KORkel");
  const GeneralResults b = MakeGeneralResults(soil, "KIMRAkel");
  for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(b[i], a[i], std::fabs(a[i]) * 1e-6) << i;
  EXPECT_NEAR(a[7], 10000, 1e-3) << "weight loss in grams";
  EXPECT_NEAR(a[8], 0.5, 1e-6) << "weight loss in per cent";
  EXPECT_EQ(a[9], 0);
}

TEST(GeneralResultsTest, NoWeightAtTheStartGivesNoPercentage) {
  const GeneralResults g = MakeGeneralResults({0, 0.001f, 0, 0, 0, 0, 0}, "KAVkel");
  EXPECT_EQ(g[8], 0);
  EXPECT_NEAR(g[7], -1, 1e-6);
}

TEST(GeneralResultsTest, SoilSummaryFiguresAgreeWithTheirUnits) {
  AppState state;
  MakeSectionProject(state, "KIMRAkel", false);
  // A soil block of 1.5 t and 0.75 m3 whose heat falls from 30 to 25 MJ.
  const GeneralResults g =
      MakeGeneralResults({1.5f, 1.499f, 0.75f, 30, 25, 1.2f, 0.3f}, "KIMRAkel");
  ReportDocument doc;
  WriteReportResults(state, g, SectionContext(state), doc);
  EXPECT_TRUE(HasLine(doc, "L143 [g] : 1500000,00"));
  EXPECT_TRUE(HasLine(doc, "L145 [cm3] : 750000,0"));
  EXPECT_TRUE(HasLine(doc, "L146 [kJ] : 30000,00"));
  EXPECT_TRUE(HasLine(doc, "L150 [g] : 1000,00"));
  EXPECT_TRUE(HasLine(doc, "L151 [%] : ,07"));
}

TEST(ReportInputTest, HeadspaceLinesJoinQuantityAndHeadspaceWithOneBlank) {
  struct Case {
    const char *quantity, *headspace, *line;
  };
  const Case cases[] = {
      {"Temperatuur", "kopruimte",
       "Temperatuur kopruimte:  60 [\xC2\xB0"
       "C]"},
      {"Temperatuur ", "kopruimte",
       "Temperatuur kopruimte:  60 [\xC2\xB0"
       "C]"},
      {"Temperature ", " of headspace",
       "Temperature of headspace:  60 [\xC2\xB0"
       "C]"},
      {"Temperatuur", "",
       "Temperatuur:  60 [\xC2\xB0"
       "C]"},
  };
  for (const Case &c : cases) {
    AppState state;
    MakeSectionProject(state, "MOPkel", false);
    state.Program.Lang.Label.Set(81, c.quantity);
    state.Program.Lang.Label.Set(86, c.headspace);
    ReportDocument doc;
    WriteReportInput(state, SectionContext(state), doc);
    EXPECT_TRUE(HasLine(doc, c.line)) << c.line;
  }
}

} // namespace
} // namespace caldon
