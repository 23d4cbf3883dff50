/*
 * Checks numbers typed into boxes against a NumberRule, which gives the sign allowed, the decimals
 * and the range, and builds and shows the refusal texts. ReadTypedNumber turns the language's
 * decimal mark into a point, tests the form, then sorts the number into Fits, OutOfRange or
 * TooManyDecimals. AcceptTypedNumber writes the point form back on success or shows the refusal
 * through the prompt window. MarkProcessChanged and the two parse helpers at the end also report
 * through the prompt and the frame.
 */
#include "model/input_check.h"

#include <algorithm>
#include <utility>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/helpers.h"
#include "model/text_util.h"

namespace caldon {

bool InRuleRange(double v, const NumberRule &rule) {
  // The low bound may be exclusive while the high bound is always inclusive; the negated test lets
  // NaN fail.
  if (rule.lowExclusive ? !(v > rule.low) : !(v >= rule.low)) return false;
  return v <= rule.high;
}

bool FitsRule(const std::string &text, const NumberRule &rule) {
  // The form (minus sign, decimals) is checked first, then the value's range.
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

// Languages 0 and 1 use a comma; every other value uses a point.
char LanguageDecimalMark(int language) { return language <= 1 ? ',' : '.'; }

std::string PointDecimalText(std::string_view text, int language) {
  std::string point(text);
  const char mark = LanguageDecimalMark(language);
  // With a comma language "1,5" becomes "1.5"; with a point language a comma stays, and the form
  // test then refuses it.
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
  // The large decimal count makes this a test of the form only. On failure the text goes back as
  // typed, and the verdict stays the one TypedNumber starts with.
  if (!CheckNumericControl(r.text, true, kAnyDecimals)) {
    r.text = std::string(text);
    return r;
  }
  r.value = LeadingNumber(r.text);
  // Example with decimals 1 and range 0 to 10: "5.25" is a number in range that FitsRule refuses,
  // so TooManyDecimals; "12" is OutOfRange. A minus that the rule does not take is OutOfRange even
  // for a value in range.
  if (FitsRule(r.text, rule))
    r.verdict = TypedNumber::Verdict::Fits;
  else if (!InRuleRange(r.value, rule) || (!rule.minus && r.text.find('-') != std::string::npos))
    r.verdict = TypedNumber::Verdict::OutOfRange;
  else // a number of the range and sign the rule takes: its decimals are what it refuses
    r.verdict = TypedNumber::Verdict::TooManyDecimals;
  return r;
}

bool AcceptTypedNumber(AppState &state, std::string &text, const NumberRule &rule,
                       std::string_view range, bool beep) {
  TypedNumber read = ReadTypedNumber(text, rule, state.Program.Language);
  if (read.verdict == TypedNumber::Verdict::Fits) {
    // The accepted text is the point form, so the caller gets "1.5" for a typed "1,5".
    text = std::move(read.text);
    return true;
  }
  RefuseTypedNumber(state, read.verdict, rule, range, beep);
  return false;
}

std::string RangeRefusalText(const AppState &state, std::string_view range, bool noNumber) {
  return state.Program.Lang.Message[noNumber ? 66 : 47] + " " + std::string(TrimBlanks(range));
}

namespace {
// A number with more decimals than its rule takes: the decimals it takes, or whole numbers.
constexpr int kTooManyDecimals = 161;
constexpr int kWholeNumberOnly = 162;

void Refuse(AppState &state, const std::string &lead, std::string_view range, bool beep) {
  if (beep) state.Windows.Prompt().Beep();
  state.Windows.Prompt().ShowMessage(lead + std::string(range), state.Program.Lang.Caption[15],
                                     MsgIcon::None);
}
} // namespace

std::string TypedNumberRefusalLead(const AppState &state, TypedNumber::Verdict verdict,
                                   const NumberRule &rule) {
  const auto &message = state.Program.Lang.Message;
  switch (verdict) {
    case TypedNumber::Verdict::NoNumber: return message[66];
    case TypedNumber::Verdict::TooManyDecimals:
      // A rule without decimals gets the whole-number lead; otherwise the lead is filled in with
      // the decimal count. Fits and OutOfRange share the general lead below.
      if (rule.decimals <= 0) return message[kWholeNumberOnly];
      return FillIn(message[kTooManyDecimals], {std::to_string(rule.decimals)});
    case TypedNumber::Verdict::Fits:
    case TypedNumber::Verdict::OutOfRange: break;
  }
  return message[47];
}

std::string TypedNumberRefusalText(const AppState &state, TypedNumber::Verdict verdict,
                                   const NumberRule &rule, std::string_view range) {
  return TypedNumberRefusalLead(state, verdict, rule) + " " + std::string(TrimBlanks(range));
}

void RefuseInput(AppState &state, std::string_view range, bool beep) {
  Refuse(state, state.Program.Lang.Message[47], range, beep);
}

void RefuseTypedNumber(AppState &state, TypedNumber::Verdict verdict, const NumberRule &rule,
                       std::string_view range, bool beep) {
  Refuse(state, TypedNumberRefusalLead(state, verdict, rule), range, beep);
}

void MarkProcessChanged(AppState &state) {
  // A change also clears the paused and final flags before the status is refreshed.
  state.Program.ProcesChanged = true;
  state.Program.CalcPaused = false;
  state.Program.ResultsFinal = false;
  state.Windows.Frame().SetStatus();
}

std::int16_t ParseIntegerText(AppState &state, std::string &text) {
  // Only digits pass; on failure one character is cut from the caller's text and 0 is returned. A
  // value outside 16 bits, such as "40000", also gives 0, with no message.
  if (!CheckNumericText(text, false, 0)) {
    state.Windows.Prompt().ShowMessage("Numbers only", "Warning", MsgIcon::Information);
    return 0;
  }
  std::int16_t value = 0;
  if (!ToInt16(LeadingNumber(text), value)) return 0;
  return value;
}

double PointValue(AppState &state, std::string &value) {
  // The caller's text is changed to the point form after the message, so "1,5" reads as 1.5.
  if (value.find(',') != std::string::npos) {
    state.Windows.Prompt().ShowMessage("Alleen punten als decimaal scheidingsteken gebruiken !",
                                       state.Program.Lang.Caption[15], MsgIcon::Information);
    value = CommaToPoint(value);
  }
  return LeadingNumber(value);
}

} // namespace caldon
