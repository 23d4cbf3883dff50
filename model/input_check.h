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

// True when the text has the rule's number form and its value (the leading number of the text)
// lies in the rule's range.
bool FitsRule(const std::string &text, const NumberRule &rule);

// The refusal of a typed value: optionally a beep, then Message(47) followed directly by the
// range text, title Caption(15), an OK button.
void RefuseInput(AppState &state, std::string_view range, bool beep);

// Every accepted change of the process: ProcesChanged set, CalcPaused and ResultsFinal cleared,
// the status bar shown.
void MarkProcessChanged(AppState &state);

} // namespace caldon
