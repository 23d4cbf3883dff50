#pragma once
// Checks of typed numbers against a field's rule, and the message that refuses one: Message(47)
// followed by the field's range as text, title Caption(15), an OK button.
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

// The refusal of a typed value: optionally a beep, then Message(47) followed directly by the
// range text, title Caption(15), an OK button.
void RefuseInput(AppState &state, std::string_view range, bool beep);

// Every accepted change of the process: ProcesChanged set, CalcPaused and ResultsFinal cleared,
// the status bar shown.
void MarkProcessChanged(AppState &state);

} // namespace caldon
