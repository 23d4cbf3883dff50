// The calculation page's rules without widgets: step presets and their texts, the calculate
// command in each run state, the map's quantities, axes and starting values, and stored values
// outside a control's range.
#include <gtest/gtest.h>

#include <memory>

#include "calc/calculation_page_rules.h"
#include "model/app_state.h"
#include "model/edition.h"

namespace caldon {
namespace {

// PresetStepsize takes presets 1 to 3 and returns nullopt for 0 and 4. Preset 2 stores 0 in Korkel
// and Kimrakel but 1.0 in Mopkel and Velnakel.
TEST(StepPresets, StoreTheirStepPerEditionAndComeBackFromIt) {
  struct Case {
    std::string_view edition;
    int preset;
    std::optional<float> stored;
  };
  const Case cases[] = {
      {kKorkel, 1, -5.0f},  {kKorkel, 2, 0.0f},         {kKorkel, 3, -0.2f},
      {kKimrakel, 2, 0.0f}, {kMopkel, 2, 1.0f},         {kVelnakel, 2, 1.0f},
      {kMopkel, 3, -0.2f},  {kKorkel, 0, std::nullopt}, {kKorkel, 4, std::nullopt},
  };
  // The edition and preset are streamed into the failure message so that a failing row can be
  // identified.
  for (const Case &c : cases)
    EXPECT_EQ(PresetStepsize(c.edition, c.preset), c.stored) << c.edition << " " << c.preset;

  // A preset's step brings the preset back, except the jar editions' preset 2, which stores the
  // fixed step of one second.
  EXPECT_EQ(StepChoiceOf(-5.0f).preset, 1);
  EXPECT_EQ(StepChoiceOf(0.0f).preset, 2);
  EXPECT_EQ(StepChoiceOf(-0.2f).preset, 3);
  // The stored 1.0 matches no preset, so it reads back as preset 0 with a fixed step of one
  // second.
  const StepChoice jar = StepChoiceOf(*PresetStepsize(kMopkel, 2));
  EXPECT_EQ(jar.preset, 0);
  EXPECT_EQ(jar.fixedSeconds, 1);
  // Fixed steps are shown in whole seconds, halves to the even neighbour.
  EXPECT_EQ(StepChoiceOf(2.5f).fixedSeconds, 2);
  EXPECT_EQ(StepChoiceOf(3.5f).fixedSeconds, 4);
  EXPECT_EQ(StepChoiceOf(30.0f).fixedSeconds, 30);
  // Presets 1 to 3 name labels 90 to 92, and any other preset gives 0.
  EXPECT_EQ(PresetNameLabel(1), 90);
  EXPECT_EQ(PresetNameLabel(3), 92);
  EXPECT_EQ(PresetNameLabel(4), 0);
}

TEST(StepTexts, FillWritesNoZeroBeforeThePointAnEditDoes) {
  EXPECT_EQ(StepsizeFillText(-5.0f), "-5 sec.");
  EXPECT_EQ(StepsizeFillText(0.0f), "0 sec.");
  EXPECT_EQ(StepsizeFillText(-0.2f), "-.2 sec.");
  EXPECT_EQ(StepsizeFillText(0.5f), ".5 sec.");
  EXPECT_EQ(StepsizeFillText(12.0f), "12 sec.");
  // Unlike the fill text, the edit text keeps the leading zero, giving -0.2 rather than -.2.
  EXPECT_EQ(StepsizeEditText(-0.2f), "-0.2 sec.");
  EXPECT_EQ(StepsizeEditText(-5.0f), "-5 sec.");
}

TEST(CalculateCommand, StartsResumesOrAsksByTheRunState) {
  struct Case {
    const char *name;
    bool timer, resumable, paused, final;
    int results;
    CalculateAction action;
  };
  // Columns are timer, resumable, paused, final and the result count. Resume needs both the
  // resumable and paused flags without the timer, and a paused flag without a resumable run still
  // starts afresh.
  const Case cases[] = {
      {"idle, never run", false, false, false, false, 0, CalculateAction::Start},
      {"finished run", false, false, false, true, 12, CalculateAction::Start},
      {"criterion met (final)", false, true, false, true, 5, CalculateAction::Start},
      {"paused", false, true, true, false, 5, CalculateAction::Resume},
      {"paused, then a setting changed", false, true, false, false, 5,
       CalculateAction::AskThenStart},
      {"stopped by an engine failure", false, true, false, false, 3, CalculateAction::AskThenStart},
      {"paused flag without a run", false, false, true, false, 0, CalculateAction::Start},
      {"running", true, true, false, false, 4, CalculateAction::AskThenStart},
      {"running after a resume", true, true, true, false, 4, CalculateAction::Nothing},
  };
  for (const Case &c : cases) {
    // Each case gets a fresh state so that no flag carries over from the previous row.
    auto s = std::make_unique<AppState>();
    s->Results.Run.TimerEnabled = c.timer;
    s->Results.Run.Resumable = c.resumable;
    s->Program.CalcPaused = c.paused;
    s->Program.ResultsFinal = c.final;
    s->Results.NrResults = c.results;
    EXPECT_EQ(CalculateActionFor(*s), c.action) << c.name;
  }
}

TEST(SettingsEdits, MarkTheSettingsChangedAndTheRunNotResumable) {
  ProgramState p;
  p.CalcPaused = true;
  p.ResultsFinal = true;
  // Passing false clears CalcPaused but leaves ResultsFinal set, while passing true also clears
  // ResultsFinal.
  MarkSettingsEdited(p, false);
  EXPECT_TRUE(p.CalcSettingsChanged);
  EXPECT_FALSE(p.CalcPaused);
  EXPECT_TRUE(p.ResultsFinal);
  MarkSettingsEdited(p, true);
  EXPECT_FALSE(p.ResultsFinal);
}

// What an opened or a saved settings file resets, whatever the flags were.
TEST(SettingsFiles, OpenedOrSavedSettingsResetTheirFlagsAndTheReport) {
  // A ReportView that only counts NewReport calls, installed as s.Windows.report for each case.
  struct Reports : ReportView {
    int built = 0;
    void NewReport() override { ++built; }
  };
  struct Case {
    const char *what;
    void (*command)(AppState &);
    bool projectChanged, settingsChanged, calcPaused, resultsFinal;
    int reports;
  };
  // Opening marks the project changed and clears the pause and final flags. Saving clears only the
  // settings-changed flag and builds a new report only when its flag is true.
  const Case cases[] = {
      {"opened", [](AppState &a) { MarkSettingsReplaced(a); }, true, false, false, false, 1},
      {"saved changed", [](AppState &a) { MarkSettingsSaved(a, true); }, false, false, true, true,
       1},
      {"saved unchanged", [](AppState &a) { MarkSettingsSaved(a, false); }, false, false, true,
       true, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    AppState s;
    Reports reports;
    s.Windows.report = &reports;
    s.Program.CalcSettingsChanged = true;
    s.Program.CalcPaused = true;
    s.Program.ResultsFinal = true;
    c.command(s);
    EXPECT_EQ(s.Program.ProjectChanged, c.projectChanged);
    EXPECT_EQ(s.Program.CalcSettingsChanged, c.settingsChanged);
    EXPECT_EQ(s.Program.CalcPaused, c.calcPaused);
    EXPECT_EQ(s.Program.ResultsFinal, c.resultsFinal);
    EXPECT_EQ(reports.built, c.reports);
    // Called while the local Reports that s.Windows.report points to still exists, since reports
    // is declared after s and ends first.
    s.Windows.DetachAll();
  }
}

// The results panel tells of a run under way whatever an earlier run left, and of final results
// only while a finished run's results are loaded.
TEST(StatusBar, TheResultsPanelTellsOfARunUnderWay) {
  struct Case {
    bool running, final;
    int results, label;
  };
  // The label is 190 whenever the timer runs. Otherwise it is 94 only for final results with a
  // nonzero count, and 93 in every other case.
  const Case cases[] = {{true, true, 40, 190},
                        {true, false, 0, 190},
                        {false, true, 40, 94},
                        {false, true, 0, 93},
                        {false, false, 40, 93}};
  for (const Case &c : cases) {
    // The trace joins the three fields, with the bools printed as 0 or 1.
    SCOPED_TRACE(::testing::Message() << c.running << c.final << c.results);
    AppState s;
    s.Results.Run.TimerEnabled = c.running;
    s.Program.ResultsFinal = c.final;
    s.Results.NrResults = c.results;
    EXPECT_EQ(ResultsPanelLabel(s), c.label);
  }
}

TEST(MapQuantities, AgreeWithTheListOfEachEdition) {
  LanguageTables texts;
  // Only labels 74 to 77 get text, each its own number after an L, so each header shows which
  // label it took.
  texts.Label.Reset(200);
  for (int n : {74, 75, 76, 77}) texts.Label.Set(n, "L" + std::to_string(n));
  EXPECT_EQ(MapQuantityCount(kKorkel), 3);
  EXPECT_EQ(MapQuantityCount(kKimrakel), 3);
  EXPECT_EQ(MapQuantityCount(kMopkel), 2);
  // Quantity positions start at 1, and the unit follows in brackets. Mopkel has two quantities, so
  // position 3 is empty, as is position 0 in any edition.
  EXPECT_EQ(MapHeaderLine(texts, kKorkel, 1), "L74 [°C]");
  EXPECT_EQ(MapHeaderLine(texts, kKavkel, 2), "L75 [%]");
  EXPECT_EQ(MapHeaderLine(texts, kKimrakel, 3), "L76 [%]");
  EXPECT_EQ(MapHeaderLine(texts, kMopkel, 1), "L74 [°C]");
  EXPECT_EQ(MapHeaderLine(texts, kVelnakel, 2), "L77 [-]");
  EXPECT_EQ(MapHeaderLine(texts, kMopkel, 3), "");
  EXPECT_EQ(MapHeaderLine(texts, kKorkel, 0), "");
}

// Three map polygons of elements 0, 1 and 2; the elements have components 13, 7 and 99.
std::unique_ptr<AppState> MapOfThree(std::string_view edition) {
  auto s = std::make_unique<AppState>();
  s->Program.Edition = std::string(edition);
  s->Mesh.AnimationShapeCount = 3;
  const std::int16_t codes[] = {13, 7, 99};
  for (int i = 0; i < 3; ++i) {
    ShapeRec &shape = s->Mesh.AnimationShape[static_cast<std::size_t>(i)];
    shape.Text = " " + std::to_string(i);
    shape.Value = static_cast<std::int16_t>(20 + i);
    // Element i gets component codes[i], and the expected water values follow that order.
    s->Doc.Element[static_cast<std::size_t>(i)].Component = codes[i];
  }
  // Component 13 in two slots: the last one counts.
  s->Doc.ComponentProps[1].Code = 13;
  // Stored as fractions, so 0.75 becomes the start value 75.
  s->Doc.ComponentProps[1].WATERGEH = 0.5f;
  s->Doc.ComponentProps[4].Code = 13;
  s->Doc.ComponentProps[4].WATERGEH = 0.75f;
  s->Doc.ComponentProps[2].Code = 7;
  s->Doc.ComponentProps[2].WATERGEH = 0.1f;
  return s;
}

TEST(MapQuantities, StartFromTheShapesTheComponentsWaterOrZero) {
  auto s = MapOfThree(kKorkel);
  EXPECT_EQ(QuantityStartValues(*s, 1), (std::vector<float>{20, 21, 22}));
  // Water: per cent of the element's component, the last slot with its code; no slot: 0.
  EXPECT_EQ(QuantityStartValues(*s, 2), (std::vector<float>{75, 10, 0}));
  // Quantity 3 starts at zero for every shape.
  EXPECT_EQ(QuantityStartValues(*s, 3), (std::vector<float>{0, 0, 0}));
  auto jar = MapOfThree(kMopkel);
  EXPECT_EQ(QuantityStartValues(*jar, 1), (std::vector<float>{20, 21, 22}));
  // In the jar edition quantity 2 starts at zero, whatever the components' water.
  EXPECT_EQ(QuantityStartValues(*jar, 2), (std::vector<float>{0, 0, 0}));
  s->Mesh.AnimationShapeCount = 0;
  // With no shapes there are no start values.
  EXPECT_TRUE(QuantityStartValues(*s, 2).empty());
}

TEST(MapAxes, FrontSquareCrossSectionInProportionUpToTheLargestExtent) {
  struct Case {
    const char *name;
    const char *orient;
    std::int16_t x, y, z;
    bool section;
    MapAxes axes;
  };
  const Case cases[] = {
      {"front view", "2", 600, 400, 300, false, {0, 600, 0, 600}},
      {"layers along y: z up", "2", 1000, 1000, 500, true, {0, 1000, 0, 500}},
      {"layers along y, longer in z than in y", "2", 1000, 1000, 10000, true, {0, 10000, 0, 10000}},
      {"layers along y, flat", "2", 600, 400, 300, true, {0, 600, 0, 450}},
      {"layers along x: z across", "3", 800, 400, 200, true, {0, 200, 0, 800}},
      {"layers along x, no x extent", "3", 0, 400, 200, true, {0, 400, 0, 400}},
      {"empty product", "2", 0, 0, 0, true, {0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    ProductRec p;
    p.LayerOrient = c.orient;
    p.Xlen = c.x;
    p.Ylen = c.y;
    p.Zlen = c.z;
    // The second argument tells whether a cross-section is drawn. In every case both axes start at
    // 0, and an empty product yields all-zero axes.
    const MapAxes a = MapAxisRanges(p, c.section);
    EXPECT_DOUBLE_EQ(a.bottomMin, c.axes.bottomMin) << c.name;
    EXPECT_DOUBLE_EQ(a.bottomMax, c.axes.bottomMax) << c.name;
    EXPECT_DOUBLE_EQ(a.leftMin, c.axes.leftMin) << c.name;
    EXPECT_DOUBLE_EQ(a.leftMax, c.axes.leftMax) << c.name;
  }
}

TEST(StoredValues, OutsideTheControlAreBroughtIntoRange) {
  // A value exactly on the bound is returned unchanged with changed false.
  EXPECT_EQ(FitToRange(3, 1, 3).value, 3);
  EXPECT_FALSE(FitToRange(3, 1, 3).changed);
  EXPECT_EQ(FitToRange(7, 1, 3).value, 3);
  EXPECT_TRUE(FitToRange(7, 1, 3).changed);
  // Values below the range go to the minimum, and values above it go to the maximum.
  EXPECT_EQ(FitToRange(0, 1, 3).value, 1);
  EXPECT_TRUE(FitToRange(-4, 1, 3).changed);
  // The range is written with a space at each end.
  EXPECT_EQ(RangeLiteral(1, 10), " 1 - 10 ");

  // A slider widens to a stored value that a run can take; anything else is brought into the
  // designed range.
  const SliderFit within = FitSlider(5, 1, 10, kLongestOutputInterval);
  EXPECT_EQ(within.value, 5);
  EXPECT_EQ(within.maximum, 10);
  EXPECT_FALSE(within.changed);
  // 30 exceeds the designed maximum of 10 but is within kLongestOutputInterval, so the slider's
  // maximum widens to 30 and nothing counts as changed.
  const SliderFit longer = FitSlider(30, 1, 10, kLongestOutputInterval);
  EXPECT_EQ(longer.value, 30);
  EXPECT_EQ(longer.maximum, 30);
  EXPECT_FALSE(longer.changed);
  // 600 is not admitted, so it is clamped to the designed maximum of 10 and flagged as changed.
  const SliderFit tooLong = FitSlider(600, 1, 10, kLongestOutputInterval);
  EXPECT_EQ(tooLong.value, 10);
  EXPECT_EQ(tooLong.maximum, 10);
  EXPECT_TRUE(tooLong.changed);
  // Zero lies below the minimum and becomes 1.
  const SliderFit none = FitSlider(0, 1, 10, kLongestOutputInterval);
  EXPECT_EQ(none.value, 1);
  EXPECT_TRUE(none.changed);
}

} // namespace
} // namespace caldon
