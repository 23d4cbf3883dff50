#include "model/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace caldon {

namespace {

struct Pattern {
  int intRequired = 0; // integer digits always shown
  bool point = false;
  int decMax = 0; // decimals the value is rounded to
  int decMin = 0; // decimals always shown
};

Pattern ParsePattern(std::string_view text) {
  Pattern p;
  bool zeroSeen = false;
  int placeholders = 0;
  for (char c : text) {
    if (c == '.') {
      if (p.point) continue; // a second point is ignored
      p.point = true;
    } else if (c == '#' || c == '0') {
      if (!p.point) {
        // Every placeholder from the first '0' to the point is a digit always shown.
        if (c == '0') zeroSeen = true;
        if (zeroSeen) ++p.intRequired;
      } else {
        ++placeholders;
        if (c == '0') p.decMin = placeholders;
      }
    }
  }
  p.decMax = placeholders;
  return p;
}

// The magnitude as decimal digits without leading zeros and the position of the decimal point
// in them (the number of integer digits; zero or negative for values below 1).
struct Decimal {
  std::string digits;
  int pointPos = 0;
};

template <typename Float> Decimal ShortestDecimal(Float magnitude) {
  // Shortest form that reads back as the same value: "d.ddde+XX".
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = sci.find('e');
  Decimal d;
  for (char c : sci.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  std::string_view exp = sci.substr(e + 1);
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  d.pointPos = exponent + 1;
  return d;
}

// Rounds to `decimals` places, an exact half (in the decimal form) away from zero.
void RoundDecimal(Decimal &d, int decimals) {
  const long keep = static_cast<long>(d.pointPos) + decimals; // digits that stay
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) { // far below the last decimal: rounds to zero
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  std::size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i > 0) {
    ++d.digits[i - 1];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.pointPos;
  }
}

template <typename Float>
std::string Format(Float value, std::string_view patternText, char decimalMark) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  const Pattern pattern = ParsePattern(patternText);
  const bool negative = std::signbit(value);
  Decimal d;
  if (value != 0) d = ShortestDecimal(std::fabs(value));
  RoundDecimal(d, pattern.decMax);

  // The digit at position k of the number (k = 0 the first integer digit when pointPos > 0).
  const auto digitAt = [&](long k) -> char {
    return k >= 0 && k < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(k)]
                                                            : '0';
  };
  std::string integer;
  for (long k = 0; k < d.pointPos; ++k) integer += digitAt(k);
  if (static_cast<int>(integer.size()) < pattern.intRequired)
    integer.insert(0, static_cast<std::size_t>(pattern.intRequired) - integer.size(), '0');
  std::string fraction;
  for (int k = 0; k < pattern.decMax; ++k) fraction += digitAt(static_cast<long>(d.pointPos) + k);
  while (static_cast<int>(fraction.size()) > pattern.decMin && fraction.back() == '0')
    fraction.pop_back();

  const bool zero = d.digits.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  out += integer;
  if (pattern.point) {
    out += decimalMark;
    out += fraction;
  }
  return out;
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern, char decimalMark) {
  return Format(value, pattern, decimalMark);
}

std::string FormatNumber(float value, std::string_view pattern, char decimalMark) {
  return Format(value, pattern, decimalMark);
}

} // namespace caldon
