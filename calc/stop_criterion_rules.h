#pragma once
// The stop-criterion dialog's rules, without widgets: its three lists per edition, what each
// quantity does to the other lists, the threshold it proposes and the check of the threshold
// text, and what OK writes into the settings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

struct CalcSettingsRec;
struct ProgramState;

// The Label entries of the lists, in list order (position i stands for the value i + 1).
std::vector<int> CriterionStatisticLabels();                        // mean, maximum, minimum
std::vector<int> CriterionQuantityLabels(std::string_view edition); // by edition
std::vector<int> CriterionComparisonLabels();                       // above, below

// What a quantity of the list means for the dialog.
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

// The check of the threshold text as the user edits it.
enum class ThresholdCheck {
  Accepted,   // a number the quantity allows
  Unfinished, // nothing typed yet that reads as a number ("", "-", "."): kept while typing,
              // the stored value comes back when the box is left
  Refused,    // not a plain number, too many decimals, a minus where none is allowed, or
              // outside the range
};
ThresholdCheck CheckThreshold(std::string_view edition, int quantityPosition,
                              std::string_view text);

// What the dialog shows when it opens: the stored criterion, each list position held to its
// list (a stored 0 or a value beyond the list shows the first entry).
struct CriterionChoice {
  bool armed = false;
  int statistic = 0; // list positions, from 0
  int quantity = 0;
  int comparison = 0;
  std::string threshold; // the stored value's text
};
CriterionChoice CriterionChoiceOf(const CalcSettingsRec &settings, std::string_view edition);
// Opening the dialog: a list position of 0 in the settings (a file without the key) becomes 1
// there at once, whether the dialog then ends with OK or Cancel; other values stay.
void FillUnsetCriterionLists(CalcSettingsRec &settings);
// OK: the choice into the settings (the threshold is the text's leading number, 0 when it has
// none); the settings count as changed and the results as neither paused nor final.
void ApplyCriterionChoice(const CriterionChoice &choice, CalcSettingsRec &settings,
                          ProgramState &program);

} // namespace caldon
