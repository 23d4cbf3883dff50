/*
 * Tests the text and number helpers used by file readers and input boxes. They read leading and
 * whole numbers, round halves to even into 16 bits, and write floats in short and plain forms
 * whatever the locale. They also check typed numeric text, decode UTF-8 or Windows-1252 and keep
 * text to fixed widths in characters. Most tests run a table of cases in a loop. The typed-number
 * test attaches RecordingWindows to an AppState, so the message boxes can be inspected.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/text_util.h"
#include "tests/support/recording_windows.h"

namespace caldon {
namespace {

using testing::RecordingWindows;

// LeadingNumber skips leading blanks and spaces between digits ("1 2 3" is 123, "3 .5" is 3.5). It
// stops at the first other character ("12abc" is 12, " 1,5" is 1) and ignores an unfinished
// exponent ("1E+" is 1). Text with no number gives 0.
TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  struct Case {
    const char *text;
    double expected;
  } cases[] = {
      {"12", 12},         {"  -3.5", -3.5}, {"1 2 3", 123}, {"+7", 7},    {"2.5E3", 2500},
      {"2.5e-2x", 0.025}, {"1E", 1},        {"1E+", 1},     {".5", 0.5},  {"-.25", -0.25},
      {"leeg", 0},        {"", 0},          {"-", 0},       {".", 0},     {"12abc", 12},
      {"1.2.3", 1.2},     {" 1,5", 1},      {"3 .5", 3.5},  {"\t42", 42}, {"0012", 12},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected);
  }
  // Overflow gives infinity and underflow gives 0, not a refusal.
  EXPECT_TRUE(std::isinf(LeadingNumber("1E999")));
  EXPECT_EQ(LeadingNumber("1E-999"), 0.0);
}

// The fields of a file that must be a number: the whole text, not only its start.
TEST(LeadingNumber, AWholeNumberHasNothingBeforeOrAfterIt) {
  // Spaces are taken only around the number, and a bare trailing point passes ("1."). Inner
  // spaces, commas, hex and spelled words fail. "1e" fails here, though LeadingNumber reads it as
  // 1.
  for (const char *text :
       {"0", "-12", "+7", " 42 ", "1.5", "1.", ".5", "-.5", "1E2", "2e-3", "1.5E+07", "007"})
    EXPECT_TRUE(IsWholeNumber(text)) << text;
  for (const char *text : {"", " ", "1x0", "x1", "12-3", "--5", "+-5", "1.2.3", ".", "-", "1e",
                           "1e+", "E5", "1,5", "1 2", "nan", "inf", "0x10", "5O"})
    EXPECT_FALSE(IsWholeNumber(text)) << text;
}

// Halves go to the even neighbour. ToInt16 rounds first and then checks the range: 32767.5 becomes
// 32768 and is refused, while -32768.5 becomes -32768 and is kept.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double in, out;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4}, {0.5, 0},  {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {21.5, 22}, {22.5, 22}};
  for (const auto &c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  std::int16_t v = 0;
  EXPECT_TRUE(ToInt16(32767.4, v));
  EXPECT_EQ(v, 32767);
  EXPECT_FALSE(ToInt16(32767.5, v)); // rounds to 32768
  EXPECT_TRUE(ToInt16(-32768.5, v)); // rounds to -32768
  EXPECT_EQ(v, -32768);
  EXPECT_FALSE(ToInt16(std::nan(""), v));
  EXPECT_FALSE(ToInt16(INFINITY, v));
}

// Text that is no number ("leeg", or "informatie", which starts like "inf") reads as 0 and is
// accepted. Values beyond float and spelled infinities or NaN are refused. 40000 and 3.4E38 pass
// as a float but fail as a 16-bit integer.
TEST(StoredValues, NonFiniteAndOutOfRangeValuesAreRefused) {
  struct Case {
    const char *text;
    bool single, integer; // read as a float, as a 16-bit integer
    float value;
  } cases[] = {
      {"12.5", true, true, 12.5f},      {"leeg", true, true, 0},
      {"  -3E2", true, true, -300},     {"1e39", false, false, 0},
      {"-1E39", false, false, 0},       {"1E999", false, false, 0},
      {"nan", false, false, 0},         {" -NaN", false, false, 0},
      {"inf", false, false, 0},         {"+Infinity", false, false, 0},
      {"informatie", true, true, 0},    {"40000", true, false, 40000},
      {"3.4E38", true, false, 3.4e38f},
  };
  for (const auto &c : cases) {
    float f = 7;
    std::int16_t i = 7;
    EXPECT_EQ(ReadSingle(c.text, f), c.single) << c.text;
    // A refused read must leave its target at 7; an accepted one must store the value.
    EXPECT_EQ(f, c.single ? c.value : 7.0f) << c.text;
    EXPECT_EQ(ReadInt16(c.text, i), c.integer) << c.text;
    if (!c.integer) {
      EXPECT_EQ(i, 7) << c.text;
    }
  }
  // Only the words themselves: other texts read as 0 by the leading-number rule.
  EXPECT_TRUE(SpellsNonFinite("nan(0x1)"));
  // A word that only starts with "inf" is no spelling, and neither is a number followed by the
  // word.
  EXPECT_FALSE(SpellsNonFinite("informatie"));
  EXPECT_FALSE(SpellsNonFinite("12 inf"));
}

// RoundToInt16 clamps rather than refuses: 32767.5 rounds to 32768 and is held at 32767,
// infinities go to the bounds, and NaN gives 0.
TEST(Rounding, HeldToTheSixteenBitRange) {
  struct Case {
    double in;
    std::int16_t out;
  } cases[] = {
      {2.5, 2},     {3.5, 4},       {-2.5, -2},        {32767.5, 32767},    {-32768.5, -32768},
      {1e9, 32767}, {-1e9, -32768}, {INFINITY, 32767}, {-INFINITY, -32768}, {std::nan(""), 0}};
  for (const auto &c : cases) EXPECT_EQ(RoundToInt16(c.in), c.out) << c.in;
}

// The short form, and the same digits never in the exponent form (as a box shows a number it
// must take back).
TEST(SingleToText, ShortFormWithPointWhateverTheLocale) {
  // A locale with a decimal comma must not change the text.
  const char *old = std::setlocale(LC_ALL, nullptr);
  // The locale is saved and set to Dutch, where the C library writes a decimal comma, and restored
  // after the cases. If that locale is missing, setlocale fails and the current one stays.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "nl_NL.UTF-8");
  struct Case {
    float value;
    const char *text;
    const char *plain;
  } cases[] = {
      {2.1f, "2.1", "2.1"},
      {100.0f, "100", "100"},
      {-1.0f, "-1", "-1"},
      {0.0f, "0", "0"},
      {0.5f, "0.5", "0.5"},
      {-0.25f, "-0.25", "-0.25"},
      {1234567.0f, "1234567", "1234567"},
      {12345678.0f, "1.234568E+07", "12345680"},
      {1e7f, "1E+07", "10000000"},
      {1e9f, "1E+09", "1000000000"},
      {-2.5e10f, "-2.5E+10", "-25000000000"},
      {0.00001f, "0.00001", "0.00001"},
      {0.000001f, "1E-06", "0.000001"},
      {1.5e-12f, "1.5E-12", "0.0000000000015"},
      {3.4e38f, "3.4E+38", "340000000000000000000000000000000000000"},
      {0.1f, "0.1", "0.1"},
      {1.0f / 3.0f, "0.3333333", "0.3333333"},
      {998.2f, "998.2", "998.2"},
      {-18.0f, "-18", "-18"},
      {65.652f, "65.652", "65.652"},
  };
  // The short form keeps seven significant digits and uses the exponent from 1E+07 up and from
  // 1E-06 down. The plain form writes those same digits in full: 12345678 is 1.234568E+07 short
  // and 12345680 plain. NaN gives "0".
  for (const auto &c : cases) {
    EXPECT_EQ(SingleToText(c.value), c.text) << c.value;
    EXPECT_EQ(SingleToPlainText(c.value), c.plain) << c.value;
  }
  EXPECT_EQ(SingleToText(std::nanf("")), "0");
  EXPECT_EQ(SingleToPlainText(std::nanf("")), "0");
  std::setlocale(LC_ALL, saved.c_str());
  // A space stands where a minus sign would, for zero and positive values.
  EXPECT_EQ(SignedDecimalText(12), " 12");
  EXPECT_EQ(SignedDecimalText(0), " 0");
  EXPECT_EQ(SignedDecimalText(-3), "-3");
}

// A text that breaks the rules loses only its last character, even when what remains still breaks
// them ("a12" becomes "a1"). A minus is allowed only when minus is true and only at the start.
// Zero decimals refuse the point. A lone "-" or "." passes as a number still being typed; empty
// text fails. CheckNumericControl gives the same verdict on an unchanged text.
TEST(CheckNumericText, AcceptsTypedNumbersAndDropsTheLastCharacterOtherwise) {
  struct Case {
    const char *text;
    bool minus;
    int decimals;
    bool ok;
    const char *after;
  } cases[] = {
      {"-12.34", true, 2, true, "-12.34"},
      {"-12.345", true, 2, false, "-12.34"},
      {"a12", true, 2, false, "a1"},
      {"", true, 2, false, ""},
      {"-5", false, 2, false, "-"},
      {"-", true, 2, true, "-"},
      {".", true, 2, true, "."},
      {".5", false, 1, true, ".5"},
      {"5.", false, 0, false, "5"},
      {"1.2.", true, 3, false, "1.2"},
      {"1-2", true, 2, false, "1-"},
      {"1,5", true, 2, false, "1,"},
      {"12", false, 0, true, "12"},
      {"4\xC3\xA9", false, 0, false, "4"}, // a whole character is dropped
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    std::string t = c.text;
    EXPECT_EQ(CheckNumericText(t, c.minus, c.decimals), c.ok);
    EXPECT_EQ(t, c.after);
    EXPECT_EQ(CheckNumericControl(c.text, c.minus, c.decimals), c.ok);
  }
}

TEST(TypedNumbers, IntegerTextAndPointValue) {
  AppState state;
  RecordingWindows port;
  port.AttachTo(state);
  // Only caption 15 is set, which titles the PointValue warning. The ParseIntegerText message
  // comes out as "Numbers only" under "Warning".
  state.Program.Lang.Caption.Reset(15);
  state.Program.Lang.Caption.Set(15, "Input check");

  std::string t = "42";
  EXPECT_EQ(ParseIntegerText(state, t), 42);
  EXPECT_TRUE(port.messages.empty());
  t = "";
  EXPECT_EQ(ParseIntegerText(state, t), 0);
  t = "4.5";
  EXPECT_EQ(ParseIntegerText(state, t), 0);
  // Both the empty text and "4.5" gave one message each.
  ASSERT_EQ(port.messages.size(), 2u);
  EXPECT_EQ(port.messages[0].text, "Numbers only");
  EXPECT_EQ(port.messages[0].title, "Warning");
  EXPECT_EQ(port.messages[0].icon, MsgIcon::Information);
  t = "99999"; // a conversion fault gives 0 without a message
  EXPECT_EQ(ParseIntegerText(state, t), 0);
  EXPECT_EQ(port.messages.size(), 2u);

  port.Clear();
  std::string v = "12.5";
  EXPECT_DOUBLE_EQ(PointValue(state, v), 12.5);
  EXPECT_TRUE(port.messages.empty());
  // PointValue writes the point back into the caller's string and warns once.
  v = "12,5";
  EXPECT_DOUBLE_EQ(PointValue(state, v), 12.5);
  EXPECT_EQ(v, "12.5");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Alleen punten als decimaal scheidingsteken gebruiken !");
  EXPECT_EQ(port.messages[0].title, "Input check");
  EXPECT_EQ(CommaToPoint("1,2,3"), "1.2.3");
}

TEST(SmallHelpers, TextAndArithmetic) {
  std::string t = "Rund, mager.";
  // Each listed character becomes a space in t. The returned text is trimmed, while t keeps its
  // trailing space; StripNulls works the same way on nulls.
  EXPECT_EQ(ReplaceChars(t, ",."), "Rund  mager");
  EXPECT_EQ(t, "Rund  mager ");
  std::string n = std::string("ab\0\0", 4);
  EXPECT_EQ(StripNulls(n), "ab");
  EXPECT_EQ(n, "ab  ");
  // PadToWidth pads or cuts to a width in characters, not bytes. NonZero turns 0 into 0.0001.
  EXPECT_EQ(PadToWidth(5, "abc"), "abc  ");
  EXPECT_EQ(PadToWidth(2, "abc"), "ab");
  EXPECT_EQ(PadToWidth(3, "\xC3\xA9t\xC3\xA9!"), "\xC3\xA9t\xC3\xA9"); // widths count characters
  EXPECT_EQ(NonZero(0), 0.0001);
  EXPECT_EQ(NonZero(-2), -2);
  EXPECT_EQ(Square(-3), 9);
  EXPECT_NEAR(Power(10, 2), 100, 1e-9);
  EXPECT_NEAR(Power(8, 1.0 / 3.0), 2, 1e-12);
  EXPECT_TRUE(std::isnan(Power(0, 2)));
}

TEST(FixedText, CutsAndPadsToItsWidthInCharacters) {
  // A FixedText<N> is N spaces until assigned. An assignment is cut or padded to N characters, so
  // six two-byte characters keep five. Trimmed drops the padding.
  FixedText<5> f;
  EXPECT_EQ(f.str(), "     ");
  f = "ab";
  EXPECT_EQ(f.str(), "ab   ");
  EXPECT_EQ(f.Trimmed(), "ab");
  f = "abcdefg";
  EXPECT_EQ(f.str(), "abcde");
  f = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"; // six e-acute
  EXPECT_EQ(Utf8Length(f.str()), 5u);
  FixedText<1> one = "";
  EXPECT_EQ(one.str(), " ");
}

TEST(TextDecoding, Utf8OrWindows1252) {
  // A byte order mark is dropped and valid UTF-8 is kept. Otherwise each byte is read as
  // Windows-1252 and written out as UTF-8. IsValidUtf8 refuses overlong forms and surrogates.
  // EqualsNoCase ignores case but needs the whole text to match.
  EXPECT_EQ(DecodeFileText("plain"), "plain");
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBFgo"), "go");
  EXPECT_EQ(DecodeFileText("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeFileText("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(DecodeFileText("\x80 \x9F \xFF"), "\xE2\x82\xAC \xC5\xB8 \xC3\xBF");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));        // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));    // surrogate
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80")); // four bytes
  EXPECT_TRUE(EqualsNoCase("Product", "pRODUCT"));
  EXPECT_FALSE(EqualsNoCase("Product", "Products"));
}

} // namespace
} // namespace caldon
