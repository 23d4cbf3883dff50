#include "model/input_check.h"

#include <algorithm>
#include <utility>

#include "model/app_state.h"
#include "model/core_texts.h"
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

char LanguageDecimalMark(int language) { return language <= 1 ? ',' : '.'; }

std::string PointDecimalText(std::string_view text, int language) {
  std::string point(text);
  const char mark = LanguageDecimalMark(language);
  if (mark != '.') std::replace(point.begin(), point.end(), mark, '.');
  return point;
}

std::string LanguageDecimalText(std::string_view pointText, int language) {
  std::string shown(pointText);
  const char mark = LanguageDecimalMark(language);
  if (mark != '.') std::replace(shown.begin(), shown.end(), '.', mark);
  return shown;
}

TypedNumber ReadTypedNumber(std::string_view text, const NumberRule &rule, int language) {
  TypedNumber r;
  r.text = PointDecimalText(text, language);
  // A number at all: digits with at most one point, a minus only in front.
  constexpr int kAnyDecimals = 1000;
  if (!CheckNumericControl(r.text, true, kAnyDecimals)) {
    r.text = std::string(text);
    return r;
  }
  r.value = LeadingNumber(r.text);
  r.verdict =
      FitsRule(r.text, rule) ? TypedNumber::Verdict::Fits : TypedNumber::Verdict::OutOfRange;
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

std::string RangeRefusalText(const AppState &state, std::string_view range, bool noNumber) {
  return state.Program.Lang.Message[noNumber ? 66 : 47] + " " + std::string(TrimBlanks(range));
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

std::int16_t ParseIntegerText(AppState &state, std::string &text) {
  if (!CheckNumericText(text, false, 0)) {
    state.Windows.Prompt().ShowMessage("Numbers only", "Warning", MsgIcon::Information);
    return 0;
  }
  std::int16_t value = 0;
  if (!ToInt16(LeadingNumber(text), value)) return 0;
  return value;
}

double PointValue(AppState &state, std::string &value) {
  if (value.find(',') != std::string::npos) {
    state.Windows.Prompt().ShowMessage("Alleen punten als decimaal scheidingsteken gebruiken !",
                                       state.Program.Lang.Caption[15], MsgIcon::Information);
    value = CommaToPoint(value);
  }
  return LeadingNumber(value);
}

} // namespace caldon
