#pragma once
// Checks of typed numbers against a field's rule, and the message that refuses one: Message(47)
// (or Message(66) for a text that is no number) followed by the field's range as text, title
// Caption(15), an OK button.
#include <cstdint>
#include <string>
#include <string_view>

namespace caldon {

struct AppState;

// A numeric field: its number form (minus sign allowed, decimals at most) and its range. The
// upper bound is inclusive; the lower bound too unless it is exclusive.
struct NumberRule {
  bool minus = false;
  int decimals = 2;
  double low = 0;
  double high = 0;
  bool lowExclusive = false;
};

// The decimal mark a user of the program's language types: the comma in Dutch (language 1),
// the point in the others. The point is accepted in every language.
char LanguageDecimalMark(int language);

// A typed text with the language's decimal mark read as a point: the form numbers are checked,
// stored and shown in.
std::string PointDecimalText(std::string_view text, int language);
// The other way: a number in its point form as a box of the program's language shows it, with
// the language's decimal mark ("0,5" in Dutch, "0.5" in English).
std::string LanguageDecimalText(std::string_view pointText, int language);

// A typed number read by the program's language: the number form of CheckNumericControl with
// the rule's minus and decimals once the language's decimal mark is read as a point, and the
// value (the leading number of that text) in the rule's range.
struct TypedNumber {
  enum class Verdict {
    Fits,            // a number of the rule's form inside its range
    NoNumber,        // no number at all: empty, letters, an exponent, two decimal marks
    OutOfRange,      // a number, but outside the range or with a minus the rule does not take
    TooManyDecimals, // a number inside the range with more decimals than the rule takes
  };
  Verdict verdict = Verdict::NoNumber;
  double value = 0;
  std::string text; // the text with the point as decimal mark, as it is stored and shown
};
TypedNumber ReadTypedNumber(std::string_view text, const NumberRule &rule, int language);

// The check of a typed cell or box value in the program's language. Accepted: the text becomes
// its point form and true comes back. Refused: optionally a beep, then the reason under
// Caption(15) with an OK button: for a text that is no number Message(66), for a number outside
// the rule Message(47), each followed directly by the range text; false comes back.
bool AcceptTypedNumber(AppState &state, std::string &text, const NumberRule &rule,
                       std::string_view range, bool beep);

// A field's rule and the range its refusal names (" 1 - 3600 min ").
struct FieldRule {
  NumberRule rule;
  const char *range;
};

// True when the value lies in the rule's range.
bool InRuleRange(double value, const NumberRule &rule);
// True when the text has the rule's number form and its value (the leading number of the text)
// lies in the rule's range.
bool FitsRule(const std::string &text, const NumberRule &rule);

// The reasons a value of a data file is refused, naming the key and the value as the file
// holds it (cut short as QuotedValue cuts it): a value that is no usable number, and a value
// outside the range of the field that the editor refuses.
std::string UnusableValueReason(const AppState &state, std::string_view key,
                                std::string_view value);
std::string OutOfRangeReason(const AppState &state, std::string_view key, std::string_view value,
                             std::string_view range);

// The words a dialog refuses a value with: Message(47), or Message(66) for a text that is no
// number, then a blank and the range ("Waarde buiten het toegestane bereik: 0 - 100").
std::string RangeRefusalText(const AppState &state, std::string_view range, bool noNumber = false);
// The words that open the refusal of a typed number, by the reason the rule refused it:
// Message(66) for a text that is no number, Message(47) for a number outside the range (and
// for one the rule takes that its box refuses for a reason of its own, such as a value no
// record holds), and for a number with more decimals than the rule takes, the decimals it
// takes (Message(161)) or that it takes whole numbers only (Message(162)). The range follows
// them.
std::string TypedNumberRefusalLead(const AppState &state, TypedNumber::Verdict verdict,
                                   const NumberRule &rule);
// The same words with a blank and the range, as a dialog refuses a typed number with.
std::string TypedNumberRefusalText(const AppState &state, TypedNumber::Verdict verdict,
                                   const NumberRule &rule, std::string_view range);

// The refusal of a typed value: optionally a beep, then Message(47) followed directly by the
// range text, title Caption(15), an OK button.
void RefuseInput(AppState &state, std::string_view range, bool beep);
// The same for a typed number, by the reason its rule refused it (TypedNumberRefusalLead).
void RefuseTypedNumber(AppState &state, TypedNumber::Verdict verdict, const NumberRule &rule,
                       std::string_view range, bool beep);

// Every accepted change of the process: ProcesChanged set, CalcPaused and ResultsFinal cleared,
// the status bar shown.
void MarkProcessChanged(AppState &state);

// The value of a non-negative whole number; otherwise "Numbers only" (title "Warning") and 0.
std::int16_t ParseIntegerText(AppState &state, std::string &text);
// Reads a typed number; a "," is reported and replaced by "." in the caller's text.
double PointValue(AppState &state, std::string &value);

} // namespace caldon
