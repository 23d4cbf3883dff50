#pragma once
// The stop-criterion dialog's rules, without widgets: its three lists per edition, what each
// quantity does to the other lists, the threshold it proposes and the check of the threshold
// text, and what OK writes into the settings.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calc_settings_rules.h"

namespace caldon {

struct AppState;
struct CalcSettingsRec;

// The Label entries of the lists, in list order (position i stands for the value i + 1).
std::vector<int> CriterionStatisticLabels();                        // mean, maximum, minimum
std::vector<int> CriterionQuantityLabels(std::string_view edition); // by edition
std::vector<int> CriterionComparisonLabels();                       // above, below

// What the dialog shows when it opens: the stored criterion, each list position held to its
// list (a stored 0 or a value beyond the list shows the first entry).
struct CriterionChoice {
  bool armed = false;
  int statistic = 0; // list positions, from 0
  int quantity = 0;
  int comparison = 0;
  std::string threshold; // the stored value's text in the language (ThresholdText)
};
CriterionChoice CriterionChoiceOf(const CalcSettingsRec &settings, std::string_view edition,
                                  int language);
// Opening the dialog: a list position of 0 in the settings (a file without the key) becomes 1
// there at once, whether the dialog then ends with OK or Cancel; other values stay.
void FillUnsetCriterionLists(CalcSettingsRec &settings);
// Why the threshold box does not take a text, in the words of TypedNumberRefusalText with the
// quantity's range (ThresholdRangeText): Message(66) for a text that is no number (nothing
// typed, a lone sign or mark, letters, an exponent, the decimal mark of another language),
// Message(47) for a number with a minus where none is allowed or outside the range, and the
// decimals the quantity takes for a number with more. Empty when the quantity takes it
// (CheckThreshold), or when no quantity is chosen.
std::string ThresholdRefusal(const AppState &state, int quantityPosition, std::string_view text);

// OK: the choice into the settings (the threshold read with the program's decimal mark or the
// point); the settings count as changed and the results as neither paused nor final. The box
// takes what it shows: a threshold text that is the stored value's own (ThresholdText) keeps the
// stored value. A threshold that the chosen quantity does not take (ThresholdRefusal), or
// settings that their reader would then refuse (CalcSettingsRefusal), are refused: nothing
// changes, and the reason comes back in the words of RangeRefusalText. Empty when the choice was
// stored.
std::string ApplyCriterionChoice(const CriterionChoice &choice, AppState &state);

} // namespace caldon
