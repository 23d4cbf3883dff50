#include "model/input_check.h"

#include "model/app_state.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/text_util.h"

namespace caldon {

bool InRuleRange(double v, const NumberRule &rule) {
  if (rule.lowExclusive ? !(v > rule.low) : !(v >= rule.low)) return false;
  return v <= rule.high;
}

bool FitsRule(const std::string &text, const NumberRule &rule) {
  if (!CheckNumericControl(text, rule.minus, rule.decimals)) return false;
  return InRuleRange(LeadingNumber(text), rule);
}

std::string UnusableValueReason(const AppState &state, std::string_view key,
                                std::string_view value) {
  const std::string k(key), v = QuotedValue(value);
  return Say(state, k + " (" + v + ") is geen bruikbaar getal.",
             k + " (" + v + ") is not a usable number.");
}

std::string OutOfRangeReason(const AppState &state, std::string_view key, std::string_view value,
                             std::string_view range) {
  const std::string k(key), v = QuotedValue(value), r(TrimBlanks(range));
  return Say(state, k + " (" + v + ") ligt buiten het bereik " + r + ".",
             k + " (" + v + ") lies outside the range " + r + ".");
}

void RefuseInput(AppState &state, std::string_view range, bool beep) {
  if (beep) state.Windows.Prompt().Beep();
  state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[47] + std::string(range),
                                     state.Program.Lang.Caption[15], MsgIcon::None);
}

void MarkProcessChanged(AppState &state) {
  state.Program.ProcesChanged = true;
  state.Program.CalcPaused = false;
  state.Program.ResultsFinal = false;
  state.Windows.Frame().SetStatus();
}

} // namespace caldon
