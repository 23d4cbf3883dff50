/*
 * Holds the value checks that the calculation page and the settings files share.
 * CriterionQuantityAt describes each stop-criterion quantity per edition. CheckThreshold,
 * ThresholdInRange and ThresholdRangeText all read sign, decimals and bounds from it, so a bound
 * changed there changes the typed check, the file check and the range message together.
 */
#include "model/calc_settings_rules.h"

#include <algorithm>
#include <cmath>

#include "model/edition.h"
#include "model/helpers.h"
#include "model/input_check.h"

namespace caldon {

bool StepsizeFits(float stepsize) {
  // The four presets are exact float matches. Any other value, negatives included, is rounded to
  // whole seconds (halves to even): 2.5 becomes 2 and fits, 0.4 becomes 0 and fails, and -3 fails.
  if (stepsize == -5.0f || stepsize == 0.0f || stepsize == -0.2f || stepsize == 1.0f) return true;
  const double seconds = RoundHalfEven(stepsize);
  return seconds >= 1 && seconds <= kLongestFixedStep;
}

bool OutputIntervalFits(double minutes) {
  return minutes >= 1 && minutes <= kLongestOutputInterval;
}

std::string OutputIntervalRange() { return "1 - " + std::to_string(kLongestOutputInterval); }

std::optional<CriterionQuantity> CriterionQuantityAt(std::string_view edition, int position) {
  CriterionQuantity q;
  // Editions with F0 results list four quantities and the others list three. The position is the
  // list index from 0, and a position past the list gives nothing.
  if (EditionOf(edition).hasF0Results) {
    switch (position) {
      // The fields in order are unit, locks, unlocks, proposal, minusAllowed, decimals, lowest and
      // highest. So position 0 takes -60..200 with a minus sign and 2 decimals.
      case 0: q = {"[°C]", false, true, "100", true, 2, -60.0, 200.0}; return q;
      case 1: q = {"[°C]", true, false, "50", false, 4, 0.0, std::nullopt}; return q;
      case 2: q = {"[bar]", true, false, "0.50", false, 4, 0.0, 100.0}; return q;
      case 3: q = {"[-]", false, true, "10", false, 3, std::nullopt, std::nullopt}; return q;
      default: return std::nullopt;
    }
  }
  switch (position) {
    case 0: q = {"[°C]", false, false, std::nullopt, true, 2, -60.0, 200.0}; return q;
    case 1: q = {"[kg/kg]", false, false, std::nullopt, false, 4, 0.0, std::nullopt}; return q;
    case 2: q = {"[%]", false, false, std::nullopt, false, 4, 0.0, 100.0}; return q;
    default: return std::nullopt;
  }
}

ThresholdCheck CheckThreshold(std::string_view edition, int quantityPosition,
                              std::string_view typed, int language) {
  const std::optional<CriterionQuantity> q = CriterionQuantityAt(edition, quantityPosition);
  if (!q) return ThresholdCheck::Accepted; // no quantity chosen: nothing is checked
  const std::string text = PointDecimalText(typed, language);
  const bool hasDigit =
      std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The order of these checks matters. Empty text is Unfinished before its form is checked. Text
  // without a digit, such as "-", is Unfinished only after CheckNumericControl has accepted its
  // form, so a lone minus where none is allowed is Refused.
  if (text.empty()) return ThresholdCheck::Unfinished;
  if (!CheckNumericControl(text, q->minusAllowed, q->decimals)) return ThresholdCheck::Refused;
  if (!hasDigit) return ThresholdCheck::Unfinished;
  return ThresholdInRange(edition, quantityPosition, LeadingNumber(text)) ? ThresholdCheck::Accepted
                                                                          : ThresholdCheck::Refused;
}

bool ThresholdInRange(std::string_view edition, int quantityPosition, double value) {
  const std::optional<CriterionQuantity> q = CriterionQuantityAt(edition, quantityPosition);
  if (!q) return true;
  // NaN and infinities are refused even for a quantity without bounds, whereas a position with no
  // quantity accepts any value.
  if (!std::isfinite(value)) return false;
  if (q->lowest && value < *q->lowest) return false;
  if (q->highest && value > *q->highest) return false;
  return true;
}

std::string ThresholdRangeText(std::string_view edition, int quantityPosition) {
  const std::optional<CriterionQuantity> q = CriterionQuantityAt(edition, quantityPosition);
  if (!q) return std::string();
  std::optional<double> lowest = q->lowest;
  // A quantity without a lower bound that forbids a minus sign is named from 0. For example, the
  // fourth F0 quantity, with no bounds and no minus, gives ">= 0".
  if (!lowest && !q->minusAllowed) lowest = 0.0;
  auto bound = [](double b) { return SingleToText(static_cast<float>(b)); };
  if (lowest && q->highest) return bound(*lowest) + " - " + bound(*q->highest);
  if (lowest) return ">= " + bound(*lowest);
  return std::string(); // a quantity that takes any value has no range to name
}

std::string ThresholdText(float value, int language) {
  return LanguageDecimalText(SingleToPlainText(value), language);
}

} // namespace caldon
