#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/helpers.h"
#include "model/number_format.h"

namespace caldon {
namespace {

struct Case {
  double value;
  const char *pattern;
  const char *text;
};

void ExpectAll(const Case *begin, const Case *end, char mark = '.') {
  for (const Case *c = begin; c != end; ++c)
    EXPECT_EQ(FormatNumber(c->value, c->pattern, mark), c->text)
        << c->value << " with \"" << c->pattern << "\"";
}

// Every pattern the report tables and the grids use, at values that show what each part of
// the pattern does.
TEST(FormatNumber, PatternsOfTheReportAndTheGrids) {
  const Case cases[] = {
      // Whole numbers: "#" digits only when significant, "0" always.
      {0, "####", ""},
      {0, "###", ""},
      {0, "#####", ""},
      {0, "#########", ""},
      {0, "###0", "0"},
      {7, "####", "7"},
      {-30, "###0", "-30"},
      {123456, "###0", "123456"}, // digits left of the point are never cut
      {12345678901.0, "#####", "12345678901"},
      {799, "###", "799"},
      {2.5, "####", "3"}, // an exact half goes away from zero
      {-2.5, "####", "-3"},
      {2.4999, "###0", "2"},
      {0.4, "####", ""}, // rounds to zero: no digit, no sign
      {-0.4, "####", ""},
      {-0.4, "###0", "0"},
      {1234.5, "#########", "1235"},
      // One decimal.
      {0, "###0.0", "0.0"},
      {12.25, "###0.0", "12.3"},
      {-12.25, "###0.0", "-12.3"},
      {0.04, "###0.0", "0.0"},
      {-0.04, "###0.0", "0.0"},   // no "-0.0"
      {99.95, "###0.0", "100.0"}, // the carry adds a digit
      {1000, "#######.0", "1000.0"},
      {0.25, "#######.0", ".3"},
      {0, "#######.0", ".0"},
      {250, "#####.0", "250.0"},
      {-3.06, "###.0", "-3.1"},
      {21.5, "##0.0", "21.5"},
      {0.5, "##0.0", "0.5"},
      {5, "000.0", "005.0"}, // leading zeros asked for
      {12.34, "000.0", "012.3"},
      {1234.56, "000.0", "1234.6"},
      {12.75, "####.0", "12.8"},
      {-0.05, "####.0", "-.1"},
      // "#" decimals only when not a trailing zero.
      {121, "###.#", "121."},
      {121.04, "###.#", "121."},
      {121.05, "###.#", "121.1"},
      {10, "###.#", "10."},
      {0, "#####.#", "."},
      {1234.56, "#####.#", "1234.6"},
      {1.25, "0.0#", "1.25"},
      {1.2, "0.0#", "1.2"},
      {1, "0.0#", "1.0"},
      // Two and more decimals.
      {0.5, "###.00", ".50"},
      {0, "###.00", ".00"},
      {-0.5, "###.00", "-.50"},
      {21.125, "###.00", "21.13"},
      {-21.125, "###.00", "-21.13"},
      {0.005, "###.00", ".01"},
      {0.0049, "###.00", ".00"},
      {1e-9, "####.00", ".00"},
      {-1e-9, "####.00", ".00"},
      {1234.5678, "####.00", "1234.57"},
      {99999.995, "####.00", "100000.00"},
      {1000.0, "######.00", "1000.00"},
      {0.0125, "######.000", ".013"},
      {0, "0.00", "0.00"},
      {3.14159, "0.00", "3.14"},
      {1.0125, "0.000", "1.013"},
      {0.9995, "0.000", "1.000"},
      {-0.0004, "0.000", "0.000"},
      {2.5, "0.0000", "2.5000"},
      {0.00005, "0.0000", "0.0001"},
      {12.34567, "###.0000", "12.3457"},
      {1.5, "###.0000", "1.5000"},
      {12.3456, "#####.#", "12.3"},
  };
  ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, DecimalMarkIsTheCallersAndShownWheneverThePatternHasOne) {
  EXPECT_EQ(FormatNumber(0.5, "###.00", ','), ",50");
  EXPECT_EQ(FormatNumber(121.0, "###.#", ','), "121,");
  EXPECT_EQ(FormatNumber(1234.5, "#######.0", ','), "1234,5");
  EXPECT_EQ(FormatNumber(1234.5, "####", ','), "1235"); // no point, no mark
  EXPECT_EQ(FormatNumber(7.0, "###.", ','), "7,");
}

TEST(FormatNumber, FloatsRoundAsTheDigitsTheyShow) {
  // 0.35f is 0.3499999940...; shown as 0.35 everywhere else, it rounds up here as well.
  EXPECT_EQ(FormatNumber(0.35f, "0.0", '.'), "0.4");
  EXPECT_EQ(FormatNumber(2.675f, "0.00", '.'), "2.68");
  EXPECT_EQ(FormatNumber(-18.45f, "###0.0", '.'), "-18.5");
  EXPECT_EQ(FormatNumber(1.0f / 3.0f, "###.00", '.'), ".33");
  // A double that is not exactly the decimal it came from still rounds as that decimal.
  EXPECT_EQ(FormatNumber(2.675, "0.00", '.'), "2.68");
  EXPECT_EQ(FormatNumber(0.1 + 0.2, "0.0000000000000000", '.'), "0.3000000000000000");
  // Whole numbers of any integer type.
  EXPECT_EQ(FormatNumber(-30, "###0", '.'), "-30");
  EXPECT_EQ(FormatNumber(std::int16_t{0}, "####", '.'), "");
  EXPECT_EQ(FormatNumber(42L, "###.0", '.'), "42.0");
}

TEST(FormatNumber, ExtremeValues) {
  EXPECT_EQ(FormatNumber(std::nan(""), "###.00", '.'), "NaN");
  EXPECT_EQ(FormatNumber(INFINITY, "###.00", '.'), "Inf");
  EXPECT_EQ(FormatNumber(-INFINITY, "####", '.'), "-Inf");
  EXPECT_EQ(FormatNumber(std::numeric_limits<float>::max(), "#", '.'),
            "340282350000000000000000000000000000000");
  const std::string huge = FormatNumber(std::numeric_limits<double>::max(), "####.00", '.');
  EXPECT_EQ(huge.size(), 309u + 3u);
  EXPECT_EQ(huge.substr(0, 5), "17976");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::denorm_min(), "0.00", '.'), "0.00");
  EXPECT_EQ(FormatNumber(-0.0, "###0.0", '.'), "0.0");
  // A pattern without placeholders shows the rounded whole number; other characters are
  // passed over.
  EXPECT_EQ(FormatNumber(12.6, "", '.'), "13");
  EXPECT_EQ(FormatNumber(12.6, "#,##0.0", '.'), "12.6");
}

TEST(SignedSingleText, BlankInPlaceOfThePlusSign) {
  EXPECT_EQ(SignedSingleText(20.0f), " 20");
  EXPECT_EQ(SignedSingleText(0.0f), " 0");
  EXPECT_EQ(SignedSingleText(-0.0f), " 0");
  EXPECT_EQ(SignedSingleText(0.5f), " 0.5");
  EXPECT_EQ(SignedSingleText(-1.25f), "-1.25");
  EXPECT_EQ(SignedSingleText(12345678.0f), " 1.234568E+07");
}

} // namespace
} // namespace caldon
