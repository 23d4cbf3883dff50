// The stop-criterion dialog's rules without widgets: the lists of each edition, what a quantity
// does to the other lists, the threshold checks and what OK writes.
#include <gtest/gtest.h>

#include "calc/stop_criterion_rules.h"
#include "model/app_state.h"
#include "model/edition.h"

namespace caldon {
namespace {

constexpr int kDutch = 1, kEnglish = 2;

TEST(CriterionLists, HoldTheQuantitiesOfTheEdition) {
  EXPECT_EQ(CriterionStatisticLabels(), (std::vector<int>{71, 72, 73}));
  EXPECT_EQ(CriterionComparisonLabels(), (std::vector<int>{79, 80}));
  EXPECT_EQ(CriterionQuantityLabels(kKorkel), (std::vector<int>{74, 75, 76}));
  EXPECT_EQ(CriterionQuantityLabels(kKimrakel), (std::vector<int>{74, 75, 76}));
  EXPECT_EQ(CriterionQuantityLabels(kMopkel), (std::vector<int>{74, 141, 169, 77}));
  EXPECT_EQ(CriterionQuantityLabels(kVelnakel), (std::vector<int>{74, 141, 169, 77}));
}

TEST(CriterionQuantities, SetUnitLocksAndProposal) {
  struct Case {
    std::string_view edition;
    int position;
    const char *unit;
    bool locks, unlocks;
    std::optional<std::string> proposal;
  };
  const Case cases[] = {
      {kKorkel, 0, "[°C]", false, false, std::nullopt},
      {kKorkel, 1, "[kg/kg]", false, false, std::nullopt},
      {kKavkel, 2, "[%]", false, false, std::nullopt},
      {kMopkel, 0, "[°C]", false, true, "100"},
      {kMopkel, 1, "[°C]", true, false, "50"},
      {kVelnakel, 2, "[bar]", true, false, "0.50"},
      {kMopkel, 3, "[-]", false, true, "10"},
  };
  for (const Case &c : cases) {
    const auto q = CriterionQuantityAt(c.edition, c.position);
    ASSERT_TRUE(q) << c.edition << c.position;
    EXPECT_EQ(q->unit, c.unit) << c.edition << c.position;
    EXPECT_EQ(q->locks, c.locks) << c.edition << c.position;
    EXPECT_EQ(q->unlocks, c.unlocks) << c.edition << c.position;
    EXPECT_EQ(q->proposal, c.proposal) << c.edition << c.position;
    // A proposal passes its own check.
    if (q->proposal) {
      EXPECT_EQ(CheckThreshold(c.edition, c.position, *q->proposal, kEnglish),
                ThresholdCheck::Accepted);
    }
  }
  EXPECT_FALSE(CriterionQuantityAt(kKorkel, 3));
  EXPECT_FALSE(CriterionQuantityAt(kMopkel, 4));
  EXPECT_FALSE(CriterionQuantityAt(kKorkel, -1));
}

TEST(CriterionThreshold, IsCheckedByTheQuantitysSignDecimalsAndRange) {
  using enum ThresholdCheck;
  struct Case {
    std::string_view edition;
    int quantity;
    const char *text;
    ThresholdCheck check;
    int language = kEnglish;
  };
  const Case cases[] = {
      // Temperature: a minus, two decimals, -60 to 200.
      {kKorkel, 0, "250", Refused},
      {kKorkel, 0, "-60", Accepted},
      {kKorkel, 0, "200", Accepted},
      {kKorkel, 0, "200.01", Refused},
      {kKorkel, 0, "-60.5", Refused},
      {kKorkel, 0, "12.345", Refused},
      {kKorkel, 0, "12.34", Accepted},
      {kKorkel, 0, "4", Accepted},
      {kKorkel, 0, "1,5", Refused},
      {kKorkel, 0, "4a", Refused},
      // Water: no minus, four decimals, at least 0.
      {kKorkel, 1, "0.1234", Accepted},
      {kKorkel, 1, "0.12345", Refused},
      {kKorkel, 1, "-1", Refused},
      {kKorkel, 1, "1000", Accepted},
      // Ice: 0 to 100.
      {kKavkel, 2, "100.5", Refused},
      {kKavkel, 2, "100", Accepted},
      // Jar: glass temperature difference, pressure difference, F0.
      {kMopkel, 1, "-5", Refused},
      {kMopkel, 1, "75.1234", Accepted},
      {kMopkel, 2, "100.0001", Refused},
      {kMopkel, 3, "100000", Accepted},
      {kMopkel, 3, "1.234", Accepted},
      {kMopkel, 3, "1.2345", Refused},
      // Nothing yet that reads as a number: kept while typing.
      {kKorkel, 0, "", Unfinished},
      {kKorkel, 0, "-", Unfinished},
      {kKorkel, 0, ".", Unfinished},
      {kKorkel, 1, "-", Refused},
      // Dutch: the comma as the decimal mark, and the point as well.
      {kKorkel, 0, "12,34", Accepted, kDutch},
      {kKorkel, 0, "12.34", Accepted, kDutch},
      {kKorkel, 0, "12,345", Refused, kDutch},
      {kKorkel, 0, "1,2,3", Refused, kDutch},
      {kKorkel, 0, "200,01", Refused, kDutch},
      {kKorkel, 0, ",", Unfinished, kDutch},
      {kKorkel, 0, "-,", Unfinished, kDutch},
      {kMopkel, 2, "0,5", Accepted, kDutch},
      {kMopkel, 3, "1,2345", Refused, kDutch},
      // No quantity chosen: nothing is checked.
      {kKorkel, -1, "xyz", Accepted},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CheckThreshold(c.edition, c.quantity, c.text, c.language), c.check)
        << c.edition << " " << c.quantity << " \"" << c.text << "\" language " << c.language;
}

TEST(CriterionChoice, OpensOnTheStoredCriterionWithoutChangingIt) {
  CalcSettingsRec settings;
  settings.Criter = {0, 0, 0, 0}; // read from a file without these keys
  settings.CritVal = 12.5f;
  settings.StopCriteria = true;
  const CalcSettingsRec before = settings;
  const CriterionChoice c = CriterionChoiceOf(settings, kKorkel, kEnglish);
  EXPECT_EQ(c.statistic, 0);
  EXPECT_EQ(c.quantity, 0);
  EXPECT_EQ(c.comparison, 0);
  EXPECT_TRUE(c.armed);
  EXPECT_EQ(c.threshold, "12.5");
  // Opening (and cancelling) leaves the stored criterion as it was.
  EXPECT_EQ(settings.Criter, before.Criter);

  settings.Criter = {0, 3, 4, 2};
  const CriterionChoice jar = CriterionChoiceOf(settings, kMopkel, kEnglish);
  EXPECT_EQ(jar.statistic, 2);
  EXPECT_EQ(jar.quantity, 3);
  EXPECT_EQ(jar.comparison, 1);
  // A quantity beyond the edition's list shows its first entry.
  EXPECT_EQ(CriterionChoiceOf(settings, kKorkel, kEnglish).quantity, 0);
}

// The box shows the stored threshold in the language's decimal mark and never in the exponent
// form, and OK with that text unchanged keeps the stored value as it is, whatever its digits.
TEST(CriterionChoice, TheBoxShowsTheStoredThresholdAsItTakesItBack) {
  struct Case {
    std::string_view edition;
    int quantity; // list position
    float stored;
    int language;
    const char *shown;
  };
  const Case cases[] = {
      {kKorkel, 0, 0.5f, kDutch, "0,5"},
      {kKorkel, 0, 0.5f, kEnglish, "0.5"},
      {kKorkel, 0, -7.25f, kDutch, "-7,25"},
      {kKorkel, 1, 1e9f, kEnglish, "1000000000"}, // water content, no upper bound
      {kMopkel, 3, 1e9f, kDutch, "1000000000"},   // F0, no range
      {kMopkel, 3, 2e-6f, kEnglish, "0.000002"},  // more decimals than F0's three
      {kKorkel, 1, 0.12345f, kDutch, "0,12345"},  // more decimals than the water content's four
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + c.shown);
    AppState state;
    state.Program.Edition = std::string(c.edition);
    state.Program.Language = c.language;
    CalcSettingsRec &settings = state.Doc.CalcSettings;
    settings.Criter = {0, 1, static_cast<std::int16_t>(c.quantity + 1), 1};
    settings.CritVal = c.stored;
    CriterionChoice choice = CriterionChoiceOf(settings, c.edition, c.language);
    EXPECT_EQ(choice.threshold, c.shown);
    EXPECT_EQ(ApplyCriterionChoice(choice, state), "");
    EXPECT_EQ(settings.CritVal, c.stored);
    EXPECT_TRUE(state.Program.CalcSettingsChanged);
    // The text as typed is read back to the value it shows.
    if (CheckThreshold(c.edition, c.quantity, c.shown, c.language) == ThresholdCheck::Accepted) {
      settings.CritVal = 3;
      EXPECT_EQ(ApplyCriterionChoice(choice, state), "");
      EXPECT_EQ(settings.CritVal, c.stored);
    }
  }
}

// What the threshold box says when it refuses a text, at a key and at OK: whether it is no
// number at all, a number the quantity does not take, or one with more decimals than it takes;
// always with the quantity's range.
TEST(CriterionThreshold, ARefusalSaysWhyWithTheRange) {
  struct Case {
    std::string_view edition;
    int quantity;
    const char *text;
    int language;
    const char *refusal; // "" when taken
  };
  const Case cases[] = {
      {kKorkel, 0, "3,5", kEnglish, "66 -60 - 200"}, // the comma is no decimal mark in English
      {kKorkel, 0, "3,", kEnglish, "66 -60 - 200"},
      {kKorkel, 0, "3,5", kDutch, ""},
      {kKorkel, 0, "3.5", kDutch, ""},
      {kKorkel, 0, "abc", kEnglish, "66 -60 - 200"},
      {kKorkel, 0, "1e5", kEnglish, "66 -60 - 200"},
      {kKorkel, 0, "", kEnglish, "66 -60 - 200"},
      {kKorkel, 0, "250", kEnglish, "47 -60 - 200"},
      {kKorkel, 0, "12.345", kEnglish, "161 2 -60 - 200"}, // the decimals the quantity takes
      {kKorkel, 1, "-1", kEnglish, "47 >= 0"},             // water content
      {kKorkel, 1, "0,5", kEnglish, "66 >= 0"},
      {kKavkel, 2, "100.5", kDutch, "47 0 - 100"}, // ice
      {kMopkel, 1, "-5", kEnglish, "47 >= 0"},     // glass temperature difference
      {kMopkel, 3, "-5", kEnglish, "47 >= 0"},     // F0: no range, but no minus either
      {kMopkel, 3, "1.2345", kDutch, "161 3 >= 0"},
      {kMopkel, 3, "1,5", kEnglish, "66 >= 0"},
      {kMopkel, 3, "1,5", kDutch, ""},
      {kKorkel, -1, "xyz", kEnglish, ""}, // no quantity chosen
  };
  for (const Case &c : cases) {
    AppState state;
    state.Program.Edition = std::string(c.edition);
    state.Program.Language = c.language;
    state.Program.Lang.Message.Reset(162);
    state.Program.Lang.Message.Set(47, "47");
    state.Program.Lang.Message.Set(66, "66");
    state.Program.Lang.Message.Set(161, "161 %1");
    EXPECT_EQ(ThresholdRefusal(state, c.quantity, c.text), c.refusal)
        << c.edition << " " << c.quantity << " '" << c.text << "' language " << c.language;
  }
}

TEST(CriterionChoice, OpeningSetsUnsetListsToTheirFirstEntry) {
  CalcSettingsRec settings;
  settings.Criter = {0, 0, 2, 0};
  settings.CritVal = 0;
  FillUnsetCriterionLists(settings);
  EXPECT_EQ(settings.Criter, (std::array<std::int16_t, 4>{0, 1, 2, 1}));
  EXPECT_EQ(settings.CritVal, 0.0f) << "the threshold is not a list";
  settings.Criter = {0, 3, 4, 2}; // values beyond a list stay as they are
  FillUnsetCriterionLists(settings);
  EXPECT_EQ(settings.Criter, (std::array<std::int16_t, 4>{0, 3, 4, 2}));
}

TEST(CriterionChoice, OkWritesTheChoiceAndMarksTheSettingsChanged) {
  AppState state;
  state.Program.Edition = kKorkel;
  state.Program.Language = kEnglish;
  CalcSettingsRec &settings = state.Doc.CalcSettings;
  ProgramState &program = state.Program;
  program.CalcPaused = true;
  program.ResultsFinal = true;
  CriterionChoice c;
  c.armed = false;
  c.statistic = 2;
  c.quantity = 1;
  c.comparison = 1;
  c.threshold = "0.25";
  EXPECT_EQ(ApplyCriterionChoice(c, state), "");
  EXPECT_FLOAT_EQ(settings.CritVal, 0.25f);
  // Typed in Dutch.
  program.Language = kDutch;
  c.threshold = "0,75";
  EXPECT_EQ(ApplyCriterionChoice(c, state), "");
  EXPECT_FLOAT_EQ(settings.CritVal, 0.75f);
  c.threshold = "0.25";
  EXPECT_EQ(ApplyCriterionChoice(c, state), "");
  EXPECT_FALSE(settings.StopCriteria); // composed all the same, disarmed
  EXPECT_EQ(settings.Criter[1], 3);
  EXPECT_EQ(settings.Criter[2], 2);
  EXPECT_EQ(settings.Criter[3], 2);
  EXPECT_FLOAT_EQ(settings.CritVal, 0.25f);
  EXPECT_TRUE(program.CalcSettingsChanged);
  EXPECT_FALSE(program.CalcPaused);
  EXPECT_FALSE(program.ResultsFinal);
}

// OK stores only a threshold the chosen quantity takes, which is what the settings' reader takes
// again: anything else leaves the settings as they were and says why.
TEST(CriterionChoice, OkRefusesAThresholdItsQuantityDoesNotTake) {
  struct Case {
    std::string_view edition;
    int quantity;
    const char *threshold;
    const char *refusal; // "" when stored
  };
  const Case cases[] = {
      {kKorkel, 0, "-20", ""},
      {kKorkel, 1, "-20", "47 >= 0"},    // water content: no minus
      {kKorkel, 2, "-20", "47 0 - 100"}, // ice
      {kKorkel, 2, "100.5", "47 0 - 100"},
      {kKorkel, 2, "0.12345", "161 4 0 - 100"}, // five decimals, where four are taken
      {kKorkel, 0, "250", "47 -60 - 200"},
      {kKorkel, 0, "", "66 -60 - 200"}, // nothing typed: no longer stored as 0
      {kKorkel, 0, "-", "66 -60 - 200"},
      {kKorkel, 0, "abc", "66 -60 - 200"},
      {kKorkel, 0, "3,5", "66 -60 - 200"}, // English: the comma is no decimal mark
      {kKimrakel, 2, "-20", "47 0 - 100"},
      {kMopkel, 2, "-1", "47 0 - 100"}, // pressure difference
      {kMopkel, 3, "1234.5", ""},       // F0: no range
      {kMopkel, 3, "-5", "47 >= 0"},    // but no minus
  };
  for (const Case &c : cases) {
    AppState state;
    state.Program.Edition = std::string(c.edition);
    state.Program.Language = kEnglish;
    state.Program.Lang.Message.Reset(162);
    state.Program.Lang.Message.Set(47, "47");
    state.Program.Lang.Message.Set(66, "66");
    state.Program.Lang.Message.Set(161, "161 %1");
    CalcSettingsRec &settings = state.Doc.CalcSettings;
    settings.Criter = {0, 1, 1, 1};
    settings.CritVal = -20;
    const CalcSettingsRec before = settings;
    CriterionChoice choice;
    choice.armed = true;
    choice.quantity = c.quantity;
    choice.threshold = c.threshold;
    SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.quantity) + " '" + c.threshold +
                 "'");
    EXPECT_EQ(ApplyCriterionChoice(choice, state), c.refusal);
    if (*c.refusal != 0) {
      EXPECT_EQ(settings.Criter, before.Criter);
      EXPECT_EQ(settings.CritVal, before.CritVal);
      EXPECT_FALSE(settings.StopCriteria);
      EXPECT_FALSE(state.Program.CalcSettingsChanged);
    } else {
      EXPECT_EQ(settings.Criter[2], c.quantity + 1);
      EXPECT_TRUE(settings.StopCriteria);
    }
  }
}

} // namespace
} // namespace caldon
