/*
 * Converts between numbers and their text with "." as the decimal mark, through std::from_chars
 * and std::to_chars, which ignore the locale, and checks typed number texts. LeadingNumber is the
 * reader behind ReadSingle and ReadInt16, which first refuse spelled non-finite values through
 * SpellsNonFinite; every rounding to an integer goes through RoundHalfEven. Output starts from
 * DigitsOf, which takes a float's seven significant digits, and ends in PlainDigits or the
 * exponent form built in SingleToText.
 */
#include "model/helpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "model/text_util.h"

namespace caldon {

double LeadingNumber(std::string_view text) {
  // Collect the characters of the number with the blanks left out, then convert them.
  std::string number;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };

  skipBlanks();
  // A plus sign is dropped and a minus kept.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  // Blanks are skipped between digits too: "1 2.5" collects "12.5"; a second point ends the
  // number, so "1.2.3" reads 1.2.
  for (;;) {
    skipBlanks();
    if (isDigit(i)) {
      number += text[i++];
      digits = true;
    } else if (!point && i < text.size() && text[i] == '.') {
      number += '.';
      point = true;
      ++i;
    } else {
      break;
    }
  }
  // A sign or point alone, or a text such as "x5", has no digits and reads 0.
  if (!digits) return 0.0;
  skipBlanks();
  // The exponent is kept only when digits follow: "2e" and "2e-" read 2, while "2 E - 3" reads
  // 0.002.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t k = i + 1;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
    std::string exponent = "e";
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
      if (text[k] == '-') exponent += '-';
      ++k;
    }
    bool expDigits = false;
    for (;;) {
      while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
      if (!isDigit(k)) break;
      exponent += text[k++];
      expDigits = true;
    }
    if (expDigits) number += exponent;
  }
  // ".5" becomes "0.5" and "-.5" becomes "-0.5".
  if (number.front() == '.' || (number.size() > 1 && number[0] == '-' && number[1] == '.'))
    number.insert(number.front() == '-' ? 1 : 0, "0");
  double value = 0.0;
  const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinite value (which no integer field accepts), underflow 0.
    const bool negative = number[0] == '-';
    const auto epos = number.find('e');
    // The exponent's sign tells overflow from underflow: "1e400" gives infinity and "-1e-400"
    // gives -0.
    const bool smallMagnitude = epos != std::string::npos && number[epos + 1] == '-';
    if (smallMagnitude) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  return value;
}

bool IsWholeNumber(std::string_view text) {
  std::size_t i = 0, end = text.size();
  // Unlike LeadingNumber, blanks inside the text are not skipped, so "1 2" is refused.
  auto blank = [&](std::size_t k) { return text[k] == ' ' || text[k] == '\t'; };
  while (i < end && blank(i)) ++i;
  while (end > i && blank(end - 1)) --end;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < end && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  auto sign = [&] {
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
  };
  sign();
  // Digits before and after the point are counted together, so "5." and ".5" pass and "." does
  // not.
  std::size_t mantissa = digits();
  if (i < end && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    sign();
    if (digits() == 0) return false;
  }
  return i == end;
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) return value;
  // Example: -2.5 has floor -3 and diff 0.5; -3 is odd, so the result is -2. 3.5 has floor 3,
  // which is odd, giving 4.
  const double lower = std::floor(value);
  const double diff = value - lower;
  if (diff > 0.5) return lower + 1.0;
  if (diff < 0.5) return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

bool ToInt16(double value, std::int16_t &out) {
  const double r = RoundHalfEven(value);
  // The negated test also refuses NaN and infinities. The range applies to the rounded value, so
  // 32767.4 fits and 32767.5, which rounds to 32768, does not.
  if (!(r >= -32768.0 && r <= 32767.0)) return false;
  out = static_cast<std::int16_t>(r);
  return true;
}

bool ToInt32(double value, std::int32_t &out) {
  const double r = RoundHalfEven(value);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  out = static_cast<std::int32_t>(r);
  return true;
}

bool SpellsNonFinite(std::string_view text) {
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skipBlanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  skipBlanks();
  // The word must end there: "informatie" is no number, and reads as 0 as any other text.
  auto word = [&](std::string_view w) {
    // INF is tried before INFINITY: "Infinity" fails the first word, since a letter follows it,
    // and matches the last; "nan5" counts, because a digit may follow.
    if (ToUpperAscii(text.substr(i, w.size())) != w) return false;
    const std::size_t end = i + w.size();
    return end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
  };
  return word("NAN") || word("INF") || word("INFINITY");
}

bool ReadSingle(std::string_view text, float &out) {
  if (SpellsNonFinite(text)) return false;
  const double v = LeadingNumber(text);
  // The test is written negated so that NaN fails, and an overflow that LeadingNumber turned into
  // infinity is refused.
  if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(v);
  return true;
}

bool ReadInt16(std::string_view text, std::int16_t &out) {
  return !SpellsNonFinite(text) && ToInt16(LeadingNumber(text), out);
}

std::int16_t RoundToInt16(double value) {
  if (std::isnan(value)) return 0;
  // The value is rounded first, then held to the range: 40000.0 gives 32767.
  return static_cast<std::int16_t>(std::clamp(RoundHalfEven(value), -32768.0, 32767.0));
}

namespace {

// A float's seven significant digits (trailing zeros dropped) and the power of ten of the first.
struct SevenDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// Six decimals in scientific form give seven significant digits of the float widened to double:
// 1234567.0f yields "1.234567e+06", digits "1234567" and exponent 6; 0.5f yields digits "5" and
// exponent -1.
SevenDigits DigitsOf(float value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                 std::chars_format::scientific, 6);
  std::string sci(buf, res.ptr);
  const auto epos = sci.find('e');
  std::string mantissa = sci.substr(0, epos);
  SevenDigits d;
  // A plus sign after the "e" is skipped before the exponent is parsed.
  std::from_chars(sci.data() + epos + 1 + (sci[epos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  d.exponent);
  d.negative = mantissa[0] == '-';
  if (d.negative) mantissa.erase(0, 1);
  for (char c : mantissa)
    if (c != '.') d.digits += c;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string PlainDigits(const SevenDigits &d) {
  std::string out = d.negative ? "-" : "";
  // Examples: digits "15" with exponent 6 give "1500000", "1234567" with exponent 2 give
  // "123.4567", and "25" with exponent -3 give "0.0025".
  if (d.exponent >= 0) {
    const std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
    if (d.digits.size() <= intDigits)
      out += d.digits + std::string(intDigits - d.digits.size(), '0');
    else
      out += d.digits.substr(0, intDigits) + "." + d.digits.substr(intDigits);
  } else {
    out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  }
  return out;
}

float FiniteSingle(float value) {
  // An infinite float's text has no digits and no "e" to split, so it is replaced first by the
  // largest finite float of its sign.
  if (std::isinf(value))
    return value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
  return value;
}

} // namespace

std::string SingleToText(float value) {
  // NaN and both zeros print as "0".
  if (std::isnan(value) || value == 0.0f) return "0";
  // Seven significant digits in scientific form: d.dddddde+XX.
  const SevenDigits d = DigitsOf(FiniteSingle(value));
  // Exponents from -5 to 6 print plainly; 1.5E+07 has exponent 7 and keeps the exponent form.
  if (d.exponent < 7 && d.exponent >= -5) return PlainDigits(d);
  std::string out = d.negative ? "-" : "";
  out += d.digits[0];
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  out += d.exponent < 0 ? "E-" : "E+";
  const int e = d.exponent < 0 ? -d.exponent : d.exponent;
  // The exponent gets at least two digits: 2E-06 rather than 2E-6.
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

std::string SingleToPlainText(float value) {
  if (std::isnan(value) || value == 0.0f) return "0";
  return PlainDigits(DigitsOf(FiniteSingle(value)));
}

std::string SignedDecimalText(long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string SignedSingleText(float value) {
  const std::string text = SingleToText(value);
  return text.front() == '-' ? text : " " + text;
}

bool CheckNumericText(std::string &text, bool minusAllowed, int maxDecimals) {
  if (text.empty()) return false;
  bool ok = true;
  const char first = text[0];
  // The first character may be a digit, a point or, when allowed, a minus; the rest may only be
  // digits and points.
  if (!((first >= '0' && first <= '9') || first == '.' || (minusAllowed && first == '-')))
    ok = false;
  for (std::size_t i = 1; ok && i < text.size(); ++i)
    if (!((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) ok = false;
  const auto point = text.find('.');
  if (ok && point != std::string::npos) {
    // With maxDecimals 2, "1.234" has three digits after the point and is refused, as is any
    // second point.
    if (maxDecimals <= 0)
      ok = false;
    else if (static_cast<long>(text.size() - point - 1) > maxDecimals)
      ok = false;
    if (text.find('.', point + 1) != std::string::npos) ok = false;
  }
  if (!ok) {
    // Drop the last character (a whole UTF-8 character, not a byte of one).
    std::size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.erase(cut);
  }
  return ok;
}

bool CheckNumericControl(const std::string &controlText, bool minusAllowed, int maxDecimals) {
  std::string copy = controlText;
  return CheckNumericText(copy, minusAllowed, maxDecimals);
}

std::string CommaToPoint(std::string_view text) {
  std::string r(text);
  for (auto &c : r)
    if (c == ',') c = '.';
  return r;
}

double Square(double x) { return x * x; }

double Power(double x, double y) {
  // Non-positive and NaN inputs return NaN before the logarithm is taken.
  if (!(x > 0.0)) return std::numeric_limits<double>::quiet_NaN();
  return std::exp(y * std::log(x));
}

double NonZero(double value) { return value == 0.0 ? 0.0001 : value; }

std::string ReplaceChars(std::string &text, std::string_view chars) {
  // The caller's text keeps its blanks at the ends; only the returned copy is trimmed.
  for (auto &c : text)
    if (chars.find(c) != std::string_view::npos) c = ' ';
  return std::string(TrimBlanks(text));
}

std::string StripNulls(std::string &text) {
  for (auto &c : text)
    if (c == '\0') c = ' ';
  return std::string(TrimBlanks(text));
}

std::string PadToWidth(int width, std::string_view text) {
  // A negative width counts as 0.
  return FitToWidth(text, width > 0 ? static_cast<std::size_t>(width) : 0);
}

} // namespace caldon
