#pragma once
// General helpers: number text in both directions with "." as the decimal separator whatever
// the locale, the check of typed numbers, roundings and small text helpers.
#include <cstdint>
#include <string>
#include <string_view>

namespace caldon {

// ---- Number reading ----------------------------------------------------------------------
// The leading-number rule: blanks anywhere are skipped; an optional sign, digits, "." and an
// optional exponent ("E" and digits) are read up to the first character that cannot continue
// the number. A text that does not begin with a number ("leeg") reads as 0.
double LeadingNumber(std::string_view text);
// True when the whole text, blanks at its ends aside, is one number of that rule: an optional
// sign, digits with at most one point among or around them, and an optional exponent ("E" or
// "e", an optional sign and digits). "1x0", "12-3", "1e", "." and an empty text are not.
bool IsWholeNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);
// The value rounded half-even into a 16-bit integer; false when it does not fit (or is NaN).
bool ToInt16(double value, std::int16_t &out);
// Same for a 32-bit integer.
bool ToInt32(double value, std::int32_t &out);
// The value rounded half-even and held to the 16-bit range (NaN gives 0).
std::int16_t RoundToInt16(double value);

// True when the text, after blanks and a sign, spells a value that is no finite number ("nan",
// "inf", "Infinity" in any letter case). A stored value so spelled is refused, not read as 0.
bool SpellsNonFinite(std::string_view text);
// A stored value read by the leading-number rule into a 32-bit float; false, with the field
// unchanged, when it spells a non-finite value or lies outside the float range.
bool ReadSingle(std::string_view text, float &out);
// A stored value read by the leading-number rule into a 16-bit integer, rounded half-even;
// false, with the field unchanged, when it spells a non-finite value or does not fit.
bool ReadInt16(std::string_view text, std::int16_t &out);

// ---- Number writing ----------------------------------------------------------------------
// A 32-bit float in its short text form: at most 7 significant digits, no trailing zeros,
// "." as decimal separator, the exponent form ("1.5E+07", "2E-06") for magnitudes from 1E+07
// and below 1E-05.
std::string SingleToText(float value);
// The same digits never in the exponent form, as a box shows a number that it must take back
// ("1000000000" for 1E+09, "0.000002" for 2E-06).
std::string SingleToPlainText(float value);
// An integer with a blank in place of the plus sign (" 12", "-3", " 0").
std::string SignedDecimalText(long value);
// A 32-bit float in the short form of SingleToText with a blank in place of the plus sign
// (" 20", " 0.5", "-1.25").
std::string SignedSingleText(float value);

// ---- Typed numbers -----------------------------------------------------------------------
// True when the text is an acceptable typed number; otherwise its last character is removed
// from the caller's text and false is returned (an empty text is left as it is).
bool CheckNumericText(std::string &text, bool minusAllowed, int maxDecimals);
// The same test on a copy: the control's text is never changed.
bool CheckNumericControl(const std::string &controlText, bool minusAllowed, int maxDecimals);
// The text with every "," replaced by ".".
std::string CommaToPoint(std::string_view text);

// ---- Arithmetic --------------------------------------------------------------------------
double Square(double x);
// e raised to (y times ln x); defined for x > 0 (NaN otherwise).
double Power(double x, double y);
// The value, or 0.0001 when it equals 0 (guards divisions).
double NonZero(double value);

// ---- Text --------------------------------------------------------------------------------
// Every occurrence of each of the characters becomes a blank in the caller's text; the result
// is that text trimmed of blanks at both ends.
std::string ReplaceChars(std::string &text, std::string_view chars);
// Every NUL character becomes a blank in the caller's text; the result is that text trimmed.
std::string StripNulls(std::string &text);
// The text cut to the width, or padded on the right with blanks to it (widths in characters).
std::string PadToWidth(int width, std::string_view text);

} // namespace caldon
