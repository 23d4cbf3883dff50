#pragma once
// The component chooser's part of the product: the begin temperature it starts with, the
// temperature typed in it, the row of the database picked in it, and what OK does to the
// product's component table. The chooser never changes an element: its caller does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/component_db.h"

namespace caldon {

struct AppState;
struct Documents;

// The component database the chooser and the editor open, found each time one loads in the
// data folder in force: `CompDbaseFile` in the authorised folder in the Mopkel edition, else in
// the data folder's product folder. It follows a change of the data folder at once and never
// falls back on a database of another folder: when the file is not there, the dialog's read
// fails and it says so (Message(15) & CompDbaseFile).
std::string EditionDatabasePath(const AppState &state);

// The row of table "Component" that the chooser takes, read by position: column 0 the code,
// 1 the short name, 2 the description, 3 the colour code and 20 the pattern code.
struct ChosenComponent {
  std::int16_t code = 0;
  std::string shortName;
  std::string descript;
  std::int16_t color = 0;
  std::int16_t patroon = 0;
};
// Nothing when the row's code is not a whole number of 1 to 32767; an empty or unreadable
// colour or pattern reads as 0.
std::optional<ChosenComponent> ChosenComponentOf(const ComponentTable::Row &row);

// The begin temperature the chooser shows for a component until the user types one, and
// accepts for it when nothing was typed: the product's own, that of the last cache slot
// 1..NComponents holding the code, rounded; for a component the product does not hold the
// database row's (`databaseBeginTemp`, when the table has the code); else 0.
std::int16_t ChooserStartTemperature(const Documents &doc, int code,
                                     std::optional<double> databaseBeginTemp);

// A typed begin temperature in the program's language (its decimal mark or the point): a number
// with at most two decimals, a minus sign allowed (a lone minus sign is 0), rounded half to even;
// nothing for any other text or a value beyond the 16-bit range.
std::optional<std::int16_t> TypedTemperature(std::string_view text, int language);
// Why a typed begin temperature is refused, in the words of RangeRefusalText with the range of a
// begin temperature (BeginTemperatureRange): Message(66) for a text that is no number (an empty
// box, letters, the decimal mark of another language), Message(47) for a number with more than
// two decimals or beyond the range. Empty when TypedTemperature takes it.
std::string TypedTemperatureRefusal(const AppState &state, std::string_view text);

// What OK of the chooser accepts on a row of its table: the row's component, and as its begin
// temperature the one typed in the box (`typed`) or, when nothing was typed, the component's
// own (ChooserStartTemperature). Nothing for a row the table lacks or one without a usable code.
struct ChooserChoice {
  ChosenComponent component;
  std::int16_t temperature = 0;
};
std::optional<ChooserChoice> ChooserChoiceOf(const Documents &doc, const ComponentTable &table,
                                             int row, std::optional<std::int16_t> typed);

enum class ComponentAccept {
  Existing, // the product already has the component: its begin temperature is set
  Added,    // a new slot of the component table holds it
  TableFull // the table holds 20 other components: nothing changed
};
// OK of the chooser: every slot of the product's component table holding the code, and its
// cache row, take the temperature; a component the table does not hold yet gets the next free
// slot with the row's texts and codes, its cache row read from the database (a code the
// database no longer has is reported, the slot keeps the row's values). The temperature is set
// as every begin temperature is (SetBeginTemp, model/begin_temps): where the filling values set
// the begin temperatures, the component takes its filling value, whatever temperature is given.
ComponentAccept AcceptChosenComponent(AppState &state, const ChosenComponent &chosen,
                                      std::int16_t temperature);

// The message of a component code that the component database does not hold.
void ShowMissingComponent(AppState &state, int code);
// One message naming every code of the list; nothing for an empty list.
void ShowMissingComponents(AppState &state, const std::vector<int> &codes);
// Cache slot 1..20 of a component that could not be found: emptied, keeping the row's code and
// names, so that no earlier component's properties stand in for it.
void ForgetComponent(AppState &state, int slot, const ComponentRec &row);

} // namespace caldon
