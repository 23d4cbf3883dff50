#pragma once
// What the calculation can compute with, column by column of table "Component": the range of
// each number that the engine's rules divide by, weigh a volume's shares with or put in series
// with another component's, and the order of the two sorption lists. The database editor stores
// nothing outside it (ParseComponentCell), and Calculate names a value of the product's
// components outside it before the engine is called (calc/setup_check), so that a value typed
// into the database never first shows as a run that stops. Every check compares the value as the
// engine receives it: a 32-bit float.
//
// The ranges, and what the engine does beyond each:
// - SOORTGEW (density of the dry matter) above 0: the dry mass, (1 - porosity) x density x
//   volume, carries the heat capacity, and the water per kg dry matter is divided by it (an
//   element's heat capacity of 0 or less stops the run).
// - WATERGEH (water content) 0 or more: an element's water below 0 stops the run.
// - POROSITEIT from 0 to below 1: at 1 and above the dry mass is 0 or less; below 0 the dry
//   matter would take more than the whole volume.
// - SOORTWDRST (specific heat of the dry matter) above 0: a dry element would hold no heat.
// - WRMGELDRST (conductivity of the dry matter) above 0: at 0 the dry matter conducts nothing, a
//   conductivity below 0 runs heat from cold to warm.
// - INITVRPUNT (initial freezing point) below 0 degC: below its freezing point an element holds
//   the share freezing point / temperature of its water as liquid, its temperature found as a
//   root of the heat balance. A freezing point above 0 gives that root no value, or a liquid
//   share above 1 and ice below 0; one of 0 divides 0 by 0.
// - KRWATERGEH (critical water content) 0 or more: below 0 every element, a dry one too, would
//   hold free water at its surface and evaporate below no water at all.
// - VVEREFCOEF, THTRNSCOEF (coefficients of the water transport) 0 or more: the two halves of a
//   connection are taken in series, 1 / (d1 / k1 + d2 / k2), a sum that a negative coefficient
//   can make 0; and a negative one moves water against its difference.
// - FACTOR1 (factor on the water's conductivity, jar editions) 0 or more, and TORTUOSIT
//   (factor on the dry matter's share of the conductivity) 0 or more: a negative one makes the
//   conductivity negative, and heat runs from cold to warm.
// - DIFWSTCOEF (vapour diffusion resistance factor) 1 or more: 1 is still air, the least
//   resistance vapour meets; at 0 vapour would pass without any and the run stops, and just
//   above 0 vapour leaves an element faster than it holds water.
// - RUWHLENGTE (surface roughness, m) from 0 to below kMostRoughness: the convection rule takes
//   the share of still air and air speed times 1 + c (1000 r - 1), with c down to -0.078 in
//   still air (and above it at every other air speed up to 25 m/s); just beyond kMostRoughness
//   that factor falls to 0: a rougher surface would take up less heat than a smooth one.
// - SORPTIE_X (the isotherm's water activities) from 0 to 1 and SORPTIE_Y (its water contents)
//   0 or more, each at least the one before: an element's water activity is read from the
//   isotherm between its points and beyond the last one along the last segment. An activity
//   below 0, or an isotherm that falls, gives a water activity below 0 at the surface, which
//   stops the run, and moves water from the dry to the wet.
// The other numbers are taken as the database's reader takes them (ComponentValueRefusal: within
// the float range, a begin temperature that a product holds): the engine divides by none of
// them, scales the jar's headspace with RESERVE1 and reads GEBWATGEH, RESERVE2 and RESERVE3 not
// at all.
#include <optional>
#include <string>
#include <string_view>

namespace caldon {

struct AppState;
struct ComponentPropsRec;

// The largest surface roughness (m), not included, that keeps the convection rule's roughness
// factor above 0 at every air speed.
inline constexpr double kMostRoughness = 0.0138;

// A range of numbers. Any holds every number; the others hold what they say, with low and high
// as their limits, compared as floats.
struct ValueRange {
  enum class Kind {
    Any,
    AtLeast,         // low or more
    Above,           // more than low
    Below,           // less than high
    AtLeastAndBelow, // low or more, less than high
    Between,         // low up to and including high
  };
  Kind kind = Kind::Any;
  double low = 0;
  double high = 0;
  bool Holds(float value) const;
};

// The range a number of the column (its name in any letter case) must lie in for the engine to
// compute with it; Any for a column that takes every number, and for a column that holds none.
ValueRange ComputableRange(std::string_view column);

// A value the engine cannot compute with: its column (as the table spells it), its point (1 to
// 10) in a sorption list or 0 for a number column, the value as the engine receives it, and the
// range it must lie in.
struct ComponentValueFault {
  std::string column;
  int point = 0;
  float value = 0;
  ValueRange range;
};

// The fault of a number of the column; nothing when the engine computes with it.
std::optional<ComponentValueFault> NumberValueFault(std::string_view column, double value);
// The fault of a sorption list (SORPTIE_X or SORPTIE_Y) as the engine is handed it
// (SplitSorptionText): its first point outside the range of its column or below the point
// before.
// Nothing for a list the engine computes with, a list that does not split into ten values (its
// own refusal) and another column.
std::optional<ComponentValueFault> SorptionValueFault(std::string_view column,
                                                      std::string_view list);
// The first fault of a component's numbers, in the order the engine is handed them (SET_CMP),
// and of its two sorption lists (SET_AW, the activities first).
std::optional<ComponentValueFault> ComponentNumbersFault(const ComponentPropsRec &component);
std::optional<ComponentValueFault> ComponentSorptionFault(const ComponentPropsRec &component);

// The fault in the language of the state, naming the column and what it holds, the value and
// the range: "WATERGEH (water content in kg water per kg dry matter) cannot be -5: the
// calculation can only compute with 0 or more."
std::string ComponentValueFaultText(const AppState &state, const ComponentValueFault &fault);
// The same for a component of the product, as Calculate says it: the component's code and name,
// the fault, and, on a line of its own, where to look.
std::string ComponentDatabaseFaultText(const AppState &state, int code, const std::string &name,
                                       const ComponentValueFault &fault);

} // namespace caldon
