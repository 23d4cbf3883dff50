/*
 * Maps the stored stop criterion to the dialog's list positions and threshold text, and writes a
 * confirmed choice back. CriterionChoiceOf turns Criter[1..3], stored from 1, into positions from
 * 0, and sends an unknown value to the first entry. ApplyCriterionChoice does the reverse on a
 * copy of the settings. Only after ThresholdRefusal and CalcSettingsRefusal both pass is the copy
 * written to the document, so a refusal leaves the state untouched.
 */
#include "calc/stop_criterion_rules.h"

#include "calc/calculation_page_rules.h"

#include <algorithm>
#include <limits>

#include "model/app_state.h"
#include "model/calc_settings_file.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_fields.h"

namespace caldon {

std::vector<int> CriterionStatisticLabels() { return {71, 72, 73}; }

std::vector<int> CriterionQuantityLabels(std::string_view edition) {
  // Editions with F0 results offer four quantities, the others three, so position 3 exists only in
  // the former.
  if (EditionOf(edition).hasF0Results) return {74, 141, 169, 77};
  return {74, 75, 76};
}

std::vector<int> CriterionComparisonLabels() { return {79, 80}; }

namespace {

// Example with three entries: a stored 2 gives position 1, while a stored 0 or 4 gives position 0.
int ListPosition(int stored, int entries) {
  return stored >= 1 && stored <= entries ? stored - 1 : 0;
}

} // namespace

CriterionChoice CriterionChoiceOf(const CalcSettingsRec &settings, std::string_view edition,
                                  int language) {
  CriterionChoice c;
  c.armed = settings.StopCriteria;
  c.statistic =
      ListPosition(settings.Criter[1], static_cast<int>(CriterionStatisticLabels().size()));
  c.quantity =
      ListPosition(settings.Criter[2], static_cast<int>(CriterionQuantityLabels(edition).size()));
  c.comparison =
      ListPosition(settings.Criter[3], static_cast<int>(CriterionComparisonLabels().size()));
  c.threshold = ThresholdText(settings.CritVal, language);
  return c;
}

void FillUnsetCriterionLists(CalcSettingsRec &settings) {
  // Criter is read from index 1 onward, so slot 0 is left as it is.
  for (std::size_t i = 1; i <= 3; ++i)
    if (settings.Criter[i] == 0) settings.Criter[i] = 1;
}

std::string ThresholdRefusal(const AppState &state, int quantityPosition, std::string_view text) {
  const std::string &edition = state.Program.Edition;
  const int language = state.Program.Language;
  const ThresholdCheck check = CheckThreshold(edition, quantityPosition, text, language);
  if (check == ThresholdCheck::Accepted) return std::string();
  // The quantity's rule tells why: no number, outside the range, or too many decimals.
  constexpr double kAny = std::numeric_limits<double>::max();
  const std::optional<CriterionQuantity> q = CriterionQuantityAt(edition, quantityPosition);
  const NumberRule rule{q->minusAllowed, q->decimals, q->lowest.value_or(-kAny),
                        q->highest.value_or(kAny)};
  TypedNumber::Verdict verdict = ReadTypedNumber(text, rule, language).verdict;
  // A text that is not yet finished is reported as no number, whatever ReadTypedNumber made of it.
  if (check == ThresholdCheck::Unfinished) verdict = TypedNumber::Verdict::NoNumber;
  return TypedNumberRefusalText(state, verdict, rule,
                                ThresholdRangeText(edition, quantityPosition));
}

std::string ApplyCriterionChoice(const CriterionChoice &choice, AppState &state) {
  const int language = state.Program.Language;
  CalcSettingsRec settings = state.Doc.CalcSettings;
  // The stored value as the box showed it is taken as it is stored, whatever its digits.
  if (choice.threshold != ThresholdText(settings.CritVal, language)) {
    if (const std::string refusal = ThresholdRefusal(state, choice.quantity, choice.threshold);
        !refusal.empty())
      return refusal;
    settings.CritVal =
        static_cast<float>(LeadingNumber(PointDecimalText(choice.threshold, language)));
  }
  settings.StopCriteria = choice.armed;
  // Positions are stored from 1 again, so position 0 becomes 1.
  settings.Criter[1] = static_cast<std::int16_t>(choice.statistic + 1);
  settings.Criter[2] = static_cast<std::int16_t>(choice.quantity + 1);
  settings.Criter[3] = static_cast<std::int16_t>(choice.comparison + 1);
  // The whole copy is checked before anything reaches state.Doc.
  if (const std::optional<FieldRefusal> refusal = CalcSettingsRefusal(state, settings))
    return RangeRefusalText(state, refusal->range.value_or(std::string()), !refusal->range);
  state.Doc.CalcSettings = settings;
  MarkSettingsEdited(state.Program, true);
  return std::string();
}

} // namespace caldon
