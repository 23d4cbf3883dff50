#include "model/component_limits.h"

#include <array>

#include "model/app_state.h"
#include "model/component_db.h"
#include "model/component_props.h"
#include "model/core_texts.h"
#include "model/helpers.h"
#include "model/text_util.h"

namespace caldon {

namespace {

// Messages of the language file.
constexpr int kNumberCannotBe = 119;      // a number column
constexpr int kPointCannotBe = 120;       // a point of a sorption list
constexpr int kInComponentDatabase = 121; // a component of the product, at Calculate
constexpr int kRangeAtLeast = 122;
constexpr int kRangeAbove = 123;
constexpr int kRangeBelow = 124;
constexpr int kRangeAtLeastAndBelow = 125;
constexpr int kRangeBetween = 126;
constexpr int kCheckTheComponent = 94;
// What each column with a range holds.
constexpr int kSaysDensity = 127;
constexpr int kSaysWater = 128;
constexpr int kSaysPorosity = 129;
constexpr int kSaysSpecificHeat = 130;
constexpr int kSaysConductivity = 131;
constexpr int kSaysFreezingPoint = 132;
constexpr int kSaysCriticalWater = 133;
constexpr int kSaysLiquidTransport = 134;
constexpr int kSaysThermalTransport = 135;
constexpr int kSaysWaterConductivityFactor = 136;
constexpr int kSaysVapourResistance = 137;
constexpr int kSaysActivities = 138;
constexpr int kSaysTortuosity = 139;
constexpr int kSaysContents = 140;
constexpr int kSaysRoughness = 141;

using Kind = ValueRange::Kind;

// Each column with a range: its range and the message that names what it holds.
struct ColumnLimit {
  std::string_view column;
  ValueRange range;
  int described;
};
constexpr ColumnLimit kLimits[] = {
    {"SOORTGEW", {Kind::Above, 0, 0}, kSaysDensity},
    {"WATERGEH", {Kind::AtLeast, 0, 0}, kSaysWater},
    {"POROSITEIT", {Kind::AtLeastAndBelow, 0, 1}, kSaysPorosity},
    {"SOORTWDRST", {Kind::Above, 0, 0}, kSaysSpecificHeat},
    {"WRMGELDRST", {Kind::Above, 0, 0}, kSaysConductivity},
    {"INITVRPUNT", {Kind::Below, 0, 0}, kSaysFreezingPoint},
    {"KRWATERGEH", {Kind::AtLeast, 0, 0}, kSaysCriticalWater},
    {"VVEREFCOEF", {Kind::AtLeast, 0, 0}, kSaysLiquidTransport},
    {"THTRNSCOEF", {Kind::AtLeast, 0, 0}, kSaysThermalTransport},
    {"FACTOR1", {Kind::AtLeast, 0, 0}, kSaysWaterConductivityFactor},
    {"DIFWSTCOEF", {Kind::AtLeast, 1, 0}, kSaysVapourResistance},
    {"SORPTIE_X", {Kind::Between, 0, 1}, kSaysActivities},
    {"TORTUOSIT", {Kind::AtLeast, 0, 0}, kSaysTortuosity},
    {"SORPTIE_Y", {Kind::AtLeast, 0, 0}, kSaysContents},
    {"RUWHLENGTE", {Kind::AtLeastAndBelow, 0, kMostRoughness}, kSaysRoughness},
};

const ColumnLimit *LimitOf(std::string_view column) {
  for (const ColumnLimit &l : kLimits)
    if (EqualsNoCase(l.column, column)) return &l;
  return nullptr;
}

// The numbers the engine is handed of a component, in the order it is handed them.
struct NumberField {
  std::string_view column;
  float ComponentPropsRec::*field;
};
constexpr NumberField kHandedNumbers[] = {
    {"SOORTGEW", &ComponentPropsRec::SOORTGEW},     {"WATERGEH", &ComponentPropsRec::WATERGEH},
    {"POROSITEIT", &ComponentPropsRec::POROSITEIT}, {"SOORTWDRST", &ComponentPropsRec::SOORTWDRST},
    {"WRMGELDRST", &ComponentPropsRec::WRMGELDRST}, {"INITVRPUNT", &ComponentPropsRec::INITVRPUNT},
    {"KRWATERGEH", &ComponentPropsRec::KRWATERGEH}, {"VVEREFCOEF", &ComponentPropsRec::VVEREFCOEF},
    {"THTRNSCOEF", &ComponentPropsRec::THTRNSCOEF}, {"RESERVE1", &ComponentPropsRec::RESERVE1},
    {"DIFWSTCOEF", &ComponentPropsRec::DIFWSTCOEF}, {"TORTUOSIT", &ComponentPropsRec::TORTUOSIT},
    {"BEGINTEMP", &ComponentPropsRec::BEGINTEMP},   {"RUWHLENGTE", &ComponentPropsRec::RUWHLENGTE},
    {"GEBWATGEH", &ComponentPropsRec::GEBWATGEH},   {"FACTOR1", &ComponentPropsRec::FACTOR1},
};

std::optional<ComponentValueFault> FaultOf(const ColumnLimit &limit, int point, float value,
                                           const ValueRange &range) {
  if (range.Holds(value)) return std::nullopt;
  return ComponentValueFault{std::string(limit.column), point, value, range};
}

std::string Value(double value) { return SingleToText(static_cast<float>(value)); }

std::string RangeText(const AppState &state, const ValueRange &r) {
  const TextTable &m = state.Program.Lang.Message;
  switch (r.kind) {
    case Kind::Any: break;
    case Kind::AtLeast: return FillIn(m[kRangeAtLeast], {Value(r.low)});
    case Kind::Above: return FillIn(m[kRangeAbove], {Value(r.low)});
    case Kind::Below: return FillIn(m[kRangeBelow], {Value(r.high)});
    case Kind::AtLeastAndBelow:
      return FillIn(m[kRangeAtLeastAndBelow], {Value(r.low), Value(r.high)});
    case Kind::Between: return FillIn(m[kRangeBetween], {Value(r.low), Value(r.high)});
  }
  return std::string();
}

} // namespace

bool ValueRange::Holds(float value) const {
  // The limits as the values are compared with them, in float: a value typed as the limit
  // itself meets it.
  const float lo = static_cast<float>(low);
  const float hi = static_cast<float>(high);
  switch (kind) {
    case Kind::Any: return true;
    case Kind::AtLeast: return value >= lo;
    case Kind::Above: return value > lo;
    case Kind::Below: return value < hi;
    case Kind::AtLeastAndBelow: return value >= lo && value < hi;
    case Kind::Between: return value >= lo && value <= hi;
  }
  return false;
}

ValueRange ComputableRange(std::string_view column) {
  const ColumnLimit *limit = LimitOf(column);
  return limit ? limit->range : ValueRange{};
}

std::optional<ComponentValueFault> NumberValueFault(std::string_view column, double value) {
  const ColumnLimit *limit = LimitOf(column);
  if (!limit) return std::nullopt;
  return FaultOf(*limit, 0, static_cast<float>(value), limit->range);
}

std::optional<ComponentValueFault> SorptionValueFault(std::string_view column,
                                                      std::string_view list) {
  if (!EqualsNoCase(column, "SORPTIE_X") && !EqualsNoCase(column, "SORPTIE_Y")) return std::nullopt;
  const ColumnLimit &limit = *LimitOf(column);
  std::array<float, 11> v{};
  if (!SplitSorptionText(list, v)) return std::nullopt;
  for (int k = 1; k <= 10; ++k) {
    // Each point takes the range of its column, from the point before on.
    ValueRange range = limit.range;
    if (k > 1) range.low = v[static_cast<std::size_t>(k - 1)];
    if (auto fault = FaultOf(limit, k, v[static_cast<std::size_t>(k)], range)) return fault;
  }
  return std::nullopt;
}

std::optional<ComponentValueFault> ComponentNumbersFault(const ComponentPropsRec &component) {
  for (const NumberField &f : kHandedNumbers)
    if (auto fault = NumberValueFault(f.column, component.*f.field)) return fault;
  return std::nullopt;
}

std::optional<ComponentValueFault> ComponentSorptionFault(const ComponentPropsRec &component) {
  if (auto fault = SorptionValueFault("SORPTIE_X", component.SORPTIE_X)) return fault;
  return SorptionValueFault("SORPTIE_Y", component.SORPTIE_Y);
}

std::string ComponentValueFaultText(const AppState &state, const ComponentValueFault &fault) {
  const TextTable &m = state.Program.Lang.Message;
  const ColumnLimit *limit = LimitOf(fault.column);
  const std::string column = limit ? std::string(limit->column) : fault.column;
  const std::string described = limit ? m[limit->described] : std::string();
  const std::string range = RangeText(state, fault.range);
  if (fault.point > 0)
    return FillIn(m[kPointCannotBe], {column, described, std::to_string(fault.point),
                                      SingleToText(fault.value), range});
  return FillIn(m[kNumberCannotBe], {column, described, SingleToText(fault.value), range});
}

std::string ComponentDatabaseFaultText(const AppState &state, int code, const std::string &name,
                                       const ComponentValueFault &fault) {
  const TextTable &m = state.Program.Lang.Message;
  return FillIn(m[kInComponentDatabase],
                {std::to_string(code), name, ComponentValueFaultText(state, fault)}) +
         "\r\n" + m[kCheckTheComponent];
}

} // namespace caldon
