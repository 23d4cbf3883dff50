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
  std::string threshold; // the stored value's text
};
CriterionChoice CriterionChoiceOf(const CalcSettingsRec &settings, std::string_view edition);
// Opening the dialog: a list position of 0 in the settings (a file without the key) becomes 1
// there at once, whether the dialog then ends with OK or Cancel; other values stay.
void FillUnsetCriterionLists(CalcSettingsRec &settings);
// OK: the choice into the settings (the threshold read with the program's decimal mark or the
// point); the settings count as changed and the results as neither paused nor final. A threshold
// that the chosen quantity does not take (CheckThreshold: no number, too many decimals, a minus
// where none is allowed, outside the range), or settings that their reader would then refuse
// (CalcSettingsRefusal), are refused: nothing changes, and the reason comes back in the words
// of RangeRefusalText. Empty when the choice was stored.
std::string ApplyCriterionChoice(const CriterionChoice &choice, AppState &state);

} // namespace caldon
