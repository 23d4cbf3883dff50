#include "model/input_check.h"

#include "model/app_state.h"
#include "model/helpers.h"

namespace caldon {

bool FitsRule(const std::string &text, const NumberRule &rule) {
  if (!CheckNumericControl(text, rule.minus, rule.decimals)) return false;
  const double v = LeadingNumber(text);
  if (rule.lowExclusive ? !(v > rule.low) : !(v >= rule.low)) return false;
  return v <= rule.high;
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
