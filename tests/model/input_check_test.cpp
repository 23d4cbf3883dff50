// Typed numbers read in the program's language: the decimal mark of the language or the point,
// and a refusal that says whether the text is no number or a number outside the field's rule.
#include "model/input_check.h"

#include <gtest/gtest.h>

#include "tests/model/file_fixture.h"

namespace caldon::testing {
namespace {

constexpr int kDutch = 1, kEnglish = 2;
// The air speed of a phase: 0 to 25 m/s, two decimals, no minus.
constexpr NumberRule kSpeed{false, 2, 0, 25, false};
constexpr const char *kSpeedRange = " 0 - 25 m/s";

TEST(ReadTypedNumber, TakesTheLanguagesDecimalMarkAndThePoint) {
  using V = TypedNumber::Verdict;
  struct Case {
    const char *typed;
    int language;
    V verdict;
    const char *text; // the point form of an accepted text
    double value;
  };
  const Case cases[] = {
      {"3,5", kDutch, V::Fits, "3.5", 3.5},
      {"3.5", kDutch, V::Fits, "3.5", 3.5},
      {"3.5", kEnglish, V::Fits, "3.5", 3.5},
      {",5", kDutch, V::Fits, ".5", 0.5},
      {"25", kEnglish, V::Fits, "25", 25},
      {"0", kDutch, V::Fits, "0", 0},
      // Texts that are no number.
      {"3,5", kEnglish, V::NoNumber, "", 0},
      {"abc", kDutch, V::NoNumber, "", 0},
      {"abc", kEnglish, V::NoNumber, "", 0},
      {"", kDutch, V::NoNumber, "", 0},
      {"1e3", kEnglish, V::NoNumber, "", 0},
      {"1e3", kDutch, V::NoNumber, "", 0},
      {"3,5.1", kDutch, V::NoNumber, "", 0},
      {"3,5,1", kDutch, V::NoNumber, "", 0},
      {"3 5", kDutch, V::NoNumber, "", 0},
      {"5-", kDutch, V::NoNumber, "", 0},
      // Numbers the rule refuses: outside the range, with a minus, or with too many decimals
      // where the range takes the number; outside the range wins over the decimals.
      {"25,01", kDutch, V::OutOfRange, "", 25.01},
      {"30", kEnglish, V::OutOfRange, "", 30},
      {"-1", kDutch, V::OutOfRange, "", -1},
      {"-0,5", kDutch, V::OutOfRange, "", -0.5},
      {"25,001", kDutch, V::OutOfRange, "", 25.001},
      {"2,125", kDutch, V::TooManyDecimals, "", 2.125},
      {"1.234", kEnglish, V::TooManyDecimals, "", 1.234},
      {"0,000", kDutch, V::TooManyDecimals, "", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' language " + std::to_string(c.language));
    const TypedNumber read = ReadTypedNumber(c.typed, kSpeed, c.language);
    EXPECT_EQ(read.verdict, c.verdict);
    if (c.verdict == V::NoNumber) continue;
    EXPECT_DOUBLE_EQ(read.value, c.value);
    if (c.verdict == V::Fits) {
      EXPECT_EQ(read.text, c.text);
    }
  }
  // An exclusive lower bound refuses the bound itself.
  EXPECT_EQ(ReadTypedNumber("0", NumberRule{false, 2, 0, 25, true}, kDutch).verdict, V::OutOfRange);
  EXPECT_EQ(ReadTypedNumber("0,01", NumberRule{false, 2, 0, 25, true}, kDutch).verdict, V::Fits);
  // A rule of whole numbers refuses a decimal mark for its decimals, even with nothing after it.
  constexpr NumberRule kWhole{false, 0, 1, 20, false};
  EXPECT_EQ(ReadTypedNumber("5", kWhole, kEnglish).verdict, V::Fits);
  EXPECT_EQ(ReadTypedNumber("5.5", kWhole, kEnglish).verdict, V::TooManyDecimals);
  EXPECT_EQ(ReadTypedNumber("5,", kWhole, kDutch).verdict, V::TooManyDecimals);
  EXPECT_EQ(ReadTypedNumber("25.5", kWhole, kEnglish).verdict, V::OutOfRange);
}

using AcceptTypedNumberTest = FileFixture;

TEST_F(AcceptTypedNumberTest, TheRefusalSaysWhetherTheTextIsANumber) {
  struct Case {
    const char *typed;
    int language;
    int message; // 0: accepted
    const char *kept;
  };
  const Case cases[] = {
      {"3,5", kDutch, 0, "3.5"},
      {"3.5", kEnglish, 0, "3.5"},
      {"3,5", kEnglish, 66, "3,5"},
      {"abc", kDutch, 66, "abc"},
      {"", kDutch, 66, ""},
      {"1e3", kDutch, 66, "1e3"},
      {"30", kDutch, 47, "30"},
      {"-1", kEnglish, 47, "-1"},
      {"2,125", kDutch, 161, "2,125"},
      {"1.234", kEnglish, 161, "1.234"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "' language " + std::to_string(c.language));
    s.Program.Language = c.language;
    port.Clear();
    std::string text = c.typed;
    EXPECT_EQ(AcceptTypedNumber(s, text, kSpeed, kSpeedRange, true), c.message == 0);
    EXPECT_EQ(text, c.kept);
    if (c.message == 0) {
      EXPECT_TRUE(port.messages.empty());
      continue;
    }
    ASSERT_EQ(port.messages.size(), 1u);
    // Too many decimals names the decimals the field takes.
    const std::string lead = c.message == 161 ? DecimalsLead(2) : Msg(c.message);
    EXPECT_EQ(port.messages[0].text, lead + kSpeedRange);
    EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[15]);
    EXPECT_EQ(port.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(port.Count("Beep"), 1);
  }
  EXPECT_NE(Msg(66), Msg(47));
}

// The words of a refusal follow its reason; a field of whole numbers says so.
TEST_F(AcceptTypedNumberTest, TheRefusalNamesTheDecimalsTheFieldTakes) {
  using V = TypedNumber::Verdict;
  struct Case {
    V verdict;
    int decimals;
    std::string lead;
  };
  const Case cases[] = {
      {V::NoNumber, 2, Msg(66)},
      {V::OutOfRange, 2, Msg(47)},
      {V::TooManyDecimals, 2, FillIn(Msg(161), {"2"})},
      {V::TooManyDecimals, 4, FillIn(Msg(161), {"4"})},
      {V::TooManyDecimals, 0, Msg(162)},
  };
  for (const Case &c : cases) {
    const NumberRule rule{false, c.decimals, 0, 100, false};
    EXPECT_EQ(TypedNumberRefusalLead(s, c.verdict, rule), c.lead);
    EXPECT_EQ(TypedNumberRefusalText(s, c.verdict, rule, " 0 - 100 "), c.lead + " 0 - 100");
  }
  for (int n : {161, 162}) {
    EXPECT_FALSE(Msg(n).empty());
    EXPECT_NE(Msg(n), Msg(47));
  }
  EXPECT_NE(FillIn(Msg(161), {"2"}), Msg(161)) << "the decimals are named";
}

} // namespace
} // namespace caldon::testing
