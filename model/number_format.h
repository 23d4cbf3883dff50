#pragma once
// Numbers shown through a digit pattern, as the report tables and the process grids show them:
// "###0.0", "####.00", "#######.0", "0.000", "#####".
//
// A pattern is made of '#', '0' and at most one '.':
// - before the point every digit of the rounded integer part is shown, never cut; a '0' asks
//   for a digit that is always shown (a leading zero when needed: 5 with "000.0" gives "005.0"),
//   a '#' for one shown only when significant (0 with "####" gives an empty text, 0.5 with
//   "###.00" gives ".50");
// - after the point each '0' is a decimal always shown and each '#' a decimal shown only when it
//   is not a trailing zero (121 with "###.#" gives "121." and 1.25 with "0.0#" gives "1.25");
// - the value is rounded to the decimals of the pattern, an exact half away from zero (0.125
//   with "0.00" gives "0.13", -2.5 with "#" gives "-3");
// - the point is shown whenever the pattern has one, as the decimal mark the caller passes (the
//   grids pass '.', the report the user's regional mark);
// - a negative value gets a leading minus sign, unless it rounds to zero.
// Any other character in the pattern is ignored. A value that is not a number gives "NaN", an
// infinite one "Inf" or "-Inf".
//
// The value is rounded in its shortest decimal form, so a 32-bit float rounds as the digits it
// shows elsewhere (0.35f with "0.0" gives "0.4", although the float is slightly below 0.35):
// pass floats as floats.
#include <concepts>
#include <string>
#include <string_view>

namespace caldon {

std::string FormatNumber(double value, std::string_view pattern, char decimalMark);
std::string FormatNumber(float value, std::string_view pattern, char decimalMark);
template <std::integral Int>
std::string FormatNumber(Int value, std::string_view pattern, char decimalMark) {
  return FormatNumber(static_cast<double>(value), pattern, decimalMark);
}

} // namespace caldon
