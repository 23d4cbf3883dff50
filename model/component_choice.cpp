/*
 * Turns a row picked in the component chooser into a component and begin temperature, and applies
 * OK to the product's component table. ChooserChoiceOf reads the row through ChosenComponentOf and
 * takes the temperature typed in the box, or else ChooserStartTemperature's. AcceptChosenComponent
 * then either updates a component the product already holds or fills the next slot and looks its
 * properties up in the database. Codes the database lacks are reported with one message built from
 * the language texts.
 */
#include "model/component_choice.h"

#include <algorithm>
#include <limits>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/helpers.h"
#include "model/input_check.h"

namespace caldon {

namespace {

// A cell as a 16-bit whole number; 0 when the row is too short, the cell holds no number, or
// ToInt16 refuses the value.
std::int16_t CellInt16(const ComponentTable::Row &row, std::size_t column) {
  std::int16_t out = 0;
  const std::optional<double> v = CellNumber(row, column);
  return v && ToInt16(*v, out) ? out : std::int16_t(0);
}

// Empty text when the row has fewer cells than the column asks for.
std::string CellText(const ComponentTable::Row &row, std::size_t column) {
  return column < row.values.size() ? row.values[column].ToText() : std::string();
}

} // namespace

std::string EditionDatabasePath(const AppState &state) { return ComponentDatabasePath(state); }

// A code of 0 or below, or one ToInt16 refuses, yields nothing, so a row without a usable code can
// never be accepted.
std::optional<ChosenComponent> ChosenComponentOf(const ComponentTable::Row &row) {
  const std::optional<double> code = CellNumber(row, 0);
  std::int16_t c = 0;
  if (!code || !ToInt16(*code, c) || c <= 0) return std::nullopt;
  ChosenComponent chosen;
  chosen.code = c;
  chosen.shortName = CellText(row, 1);
  chosen.descript = CellText(row, 2);
  chosen.color = CellInt16(row, 3);
  chosen.patroon = CellInt16(row, 20);
  return chosen;
}

// The loop does not stop at a match, so the last slot wins: slots 2 and 5 both holding code 7 with
// 15 and 20 give 20. NComponents is clamped first, so a bad count never indexes past the cache.
std::int16_t ChooserStartTemperature(const Documents &doc, int code,
                                     std::optional<double> databaseBeginTemp) {
  std::optional<double> found;
  const int n = std::clamp<int>(doc.NComponents, 0, kMaxComponents);
  for (int s = 1; s <= n; ++s) {
    const ComponentPropsRec &c = doc.ComponentProps[static_cast<std::size_t>(s)];
    if (c.Code == code) found = c.BEGINTEMP;
  }
  // The database row is used only when no product slot holds the code.
  if (!found) found = databaseBeginTemp;
  return found ? RoundToInt16(*found) : std::int16_t(0);
}

std::optional<ChooserChoice> ChooserChoiceOf(const Documents &doc, const ComponentTable &table,
                                             int row, std::optional<std::int16_t> typed) {
  if (row < 0 || row >= static_cast<int>(table.rows.size())) return std::nullopt;
  const std::optional<ChosenComponent> chosen =
      ChosenComponentOf(table.rows[static_cast<std::size_t>(row)]);
  if (!chosen) return std::nullopt;
  // A typed value always wins, even 0; only when nothing was typed is the start temperature worked
  // out.
  const std::int16_t temperature =
      typed ? *typed
            : ChooserStartTemperature(doc, chosen->code, DatabaseBeginTemp(table, chosen->code));
  return ChooserChoice{*chosen, temperature};
}

std::optional<std::int16_t> TypedTemperature(std::string_view text, int language) {
  // The 16-bit range is that of the rounded value: the rule itself bounds nothing.
  constexpr double kAny = std::numeric_limits<double>::max();
  const TypedNumber read = ReadTypedNumber(text, NumberRule{true, 2, -kAny, kAny}, language);
  std::int16_t out = 0;
  // A text the rule accepts can still be refused here: 40000 fits the unbounded rule, but ToInt16
  // rejects it.
  if (read.verdict != TypedNumber::Verdict::Fits || !ToInt16(read.value, out)) return std::nullopt;
  return out;
}

std::string TypedTemperatureRefusal(const AppState &state, std::string_view text) {
  if (TypedTemperature(text, state.Program.Language)) return std::string();
  constexpr double kAny = std::numeric_limits<double>::max();
  const NumberRule rule{true, 2, -kAny, kAny};
  // A number of the rule is refused as outside the range: no begin temperature holds its
  // rounded value.
  return TypedNumberRefusalText(state, ReadTypedNumber(text, rule, state.Program.Language).verdict,
                                rule, BeginTemperatureRange());
}

ComponentAccept AcceptChosenComponent(AppState &state, const ChosenComponent &chosen,
                                      std::int16_t temperature) {
  Documents &d = state.Doc;
  // When the product already holds the code, only its begin temperature changes and no slot is
  // added.
  if (SetComponentBeginTemp(state, chosen.code, temperature)) return ComponentAccept::Existing;
  // Checked before the count grows, so a full table is left as it was.
  if (d.NComponents >= kMaxComponents) return ComponentAccept::TableFull;

  // A negative count is treated as 0, so the first slot taken is 1.
  d.NComponents = static_cast<std::int16_t>(std::max<int>(d.NComponents, 0) + 1);
  const auto n = static_cast<std::size_t>(d.NComponents);
  ComponentRec &slot = d.Product.Component[n];
  slot.Code = chosen.code;
  slot.ShortName = chosen.shortName;
  slot.Descript = chosen.descript;
  slot.Color = chosen.color;
  slot.Patroon = chosen.patroon;
  // The lookup fills cache slot n from the database. Only Missing is reported here, because
  // LookUpComponent reports its own refusals and unreadable databases.
  if (LookUpComponent(state, slot.Code, static_cast<int>(n)) == ComponentLookup::Missing) {
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[15] + state.Paths.CompDbaseFile +
                                           "\r\n" + state.Program.Lang.Message[30] +
                                           SignedDecimalText(slot.Code) + " " +
                                           state.Program.Lang.Message[31],
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
  }
  // This comes after the lookup has copied the database row into the cache, so the chosen
  // temperature is set on top of the row's own.
  SetBeginTemp(state, static_cast<int>(n), temperature);
  return ComponentAccept::Added;
}

void ShowMissingComponent(AppState &state, int code) { ShowMissingComponents(state, {code}); }

void ShowMissingComponents(AppState &state, const std::vector<int> &codes) {
  if (codes.empty()) return;
  std::string list;
  // Codes are joined with commas and no blanks: {3, -1} gives "3,-1".
  for (int code : codes) list += (list.empty() ? "" : ",") + SignedDecimalText(code);
  state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[15] + state.Paths.CompDbaseFile +
                                         "\r\n" + state.Program.Lang.Message[30] + list + " " +
                                         state.Program.Lang.Message[31],
                                     state.Program.Lang.Caption[8], MsgIcon::Critical);
}

// The whole cache row is reset to its defaults first, so no property of the slot's earlier
// component survives; only the code and trimmed names are kept.
void ForgetComponent(AppState &state, int slot, const ComponentRec &row) {
  ComponentPropsRec &cache = state.Doc.ComponentProps[static_cast<std::size_t>(slot)];
  cache = ComponentPropsRec{};
  cache.Code = row.Code;
  cache.SHORTNAME = row.ShortName.Trimmed();
  cache.Descript = row.Descript.Trimmed();
}

} // namespace caldon
