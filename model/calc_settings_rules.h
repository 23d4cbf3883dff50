#pragma once
// The rules of the calculation settings that the calculation page and the settings files share:
// the stop criterion's quantities with the check of their threshold, and the longest output
// interval and fixed time step a run takes.
#include <optional>
#include <string>
#include <string_view>

namespace caldon {

// The longest output interval a run takes, in minutes; the settings slider widens up to it.
inline constexpr int kLongestOutputInterval = 546;
// The longest fixed time step the step slider widens to, in seconds.
inline constexpr int kLongestFixedStep = 32767;

// True for a Stepsize the step controls can show: one of the accuracy presets (-5, 0, -0.2, and
// a fixed 1 s), or a fixed step whose whole seconds (halves to even) lie in 1..kLongestFixedStep.
bool StepsizeFits(float stepsize);
// True for an OutputFrequency a run takes: 1..kLongestOutputInterval minutes. The range as a
// message names it ("1 - 546").
bool OutputIntervalFits(double minutes);
std::string OutputIntervalRange();

// What a quantity of the stop criterion's list means for the dialog.
struct CriterionQuantity {
  std::string unit; // "[°C]", "[kg/kg]", "[%]", "[bar]", "[-]"
  // Jar editions: the statistic and comparison lists are set to maximum and above and locked
  // (the run compares these quantities that way), or unlocked; neither in the other editions.
  bool locks = false;
  bool unlocks = false;
  std::optional<std::string> proposal; // the threshold the box gets when the quantity is chosen
  // The threshold's check: sign, decimals and range.
  bool minusAllowed = false;
  int decimals = 0;
  std::optional<double> lowest;
  std::optional<double> highest;
};
// The quantity at a list position (from 0); nothing outside the edition's list.
std::optional<CriterionQuantity> CriterionQuantityAt(std::string_view edition, int position);

// True when the threshold value lies in the range of the quantity at the list position (any
// value when the position names no quantity).
bool ThresholdInRange(std::string_view edition, int quantityPosition, double value);
// The values the quantity's threshold takes, as a message names them: "0 - 100", ">= 0" for a
// quantity without an upper bound (the lower bound 0 too where no minus sign is allowed); empty
// when the position names no quantity.
std::string ThresholdRangeText(std::string_view edition, int quantityPosition);

// A stored threshold as the dialog's box shows it, so that the box takes back what it shows:
// the digits of SingleToText never in the exponent form (1E+09 shows as "1000000000"), with the
// language's decimal mark ("0,5" in Dutch).
std::string ThresholdText(float value, int language);

// The check of the threshold text as the user edits it in the program's language (its decimal
// mark or the point).
enum class ThresholdCheck {
  Accepted,   // a number the quantity allows
  Unfinished, // nothing typed yet that reads as a number ("", "-", a lone mark): kept while typing,
              // the stored value comes back when the box is left
  Refused,    // not a plain number, too many decimals, a minus where none is allowed, or
              // outside the range
};
ThresholdCheck CheckThreshold(std::string_view edition, int quantityPosition, std::string_view text,
                              int language);

} // namespace caldon
