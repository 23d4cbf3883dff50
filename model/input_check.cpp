#include "model/input_check.h"

#include <utility>

#include "model/app_state.h"
#include "model/helpers.h"

namespace caldon {

char LanguageDecimalMark(int language) { return language <= 1 ? ',' : '.'; }

TypedNumber ReadTypedNumber(std::string_view text, const NumberRule &rule, int language) {
  TypedNumber r;
  r.text = std::string(text);
  const char mark = LanguageDecimalMark(language);
  if (mark != '.')
    for (char &c : r.text)
      if (c == mark) c = '.';
  // A number at all: digits with at most one point, a minus only in front.
  constexpr int kAnyDecimals = 1000;
  if (!CheckNumericControl(r.text, true, kAnyDecimals)) {
    r.text = std::string(text);
    return r;
  }
  r.value = LeadingNumber(r.text);
  const bool form = CheckNumericControl(r.text, rule.minus, rule.decimals);
  const bool above = rule.lowExclusive ? r.value > rule.low : r.value >= rule.low;
  r.verdict = form && above && r.value <= rule.high ? TypedNumber::Verdict::Fits
                                                    : TypedNumber::Verdict::OutOfRange;
  return r;
}

bool AcceptTypedNumber(AppState &state, std::string &text, const NumberRule &rule,
                       std::string_view range, bool beep) {
  TypedNumber read = ReadTypedNumber(text, rule, state.Program.Language);
  switch (read.verdict) {
    case TypedNumber::Verdict::Fits: text = std::move(read.text); return true;
    case TypedNumber::Verdict::NoNumber: RefuseNoNumber(state, range, beep); return false;
    case TypedNumber::Verdict::OutOfRange: RefuseInput(state, range, beep); return false;
  }
  return false;
}

namespace {
void Refuse(AppState &state, int message, std::string_view range, bool beep) {
  if (beep) state.Windows.Prompt().Beep();
  state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[message] + std::string(range),
                                     state.Program.Lang.Caption[15], MsgIcon::None);
}
} // namespace

void RefuseInput(AppState &state, std::string_view range, bool beep) {
  Refuse(state, 47, range, beep);
}

void RefuseNoNumber(AppState &state, std::string_view range, bool beep) {
  Refuse(state, 66, range, beep);
}

void MarkProcessChanged(AppState &state) {
  state.Program.ProcesChanged = true;
  state.Program.CalcPaused = false;
  state.Program.ResultsFinal = false;
  state.Windows.Frame().SetStatus();
}

} // namespace caldon
