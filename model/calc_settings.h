#pragma once
// The calculation settings: time step, output frequency, stop criterion, animated quantity.
#include <array>
#include <cstdint>

namespace caldon {

struct CalcSettingsRec {
  float Stepsize = 0;               // > 0 fixed step (s); 0 stability limit; < 0 -that * the limit
  std::int16_t OutputFrequency = 1; // minutes between outputs
  bool StopCriteria = false;        // the stop criterion is armed
  std::array<std::int16_t, 4> Criter{0, 1, 1, 1}; // entries 1..3: statistic, quantity, comparison
  float CritVal = 0;
  std::int16_t Animation = 1; // quantity on the colour map
  bool Labels = true;         // the colour map prints each polygon's value
  bool operator==(const CalcSettingsRec &) const = default;
};

} // namespace caldon
