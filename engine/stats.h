// Statistics over the defined elements: highest and lowest with their element
// numbers, and a mean.
#pragma once

#include "engine/state.h"

namespace caldon::engine {

struct Statistic {
  double highest = -1000.0;
  int highest_element = -1; // -1: no element replaced the start value
  double lowest = 1000.0;
  int lowest_element = -1;
  double mean = 0.0;
};

// Pass exclude = 0 to take every defined element, or a component number to leave out.
void temperature_range(const Model& m, Statistic& s, int exclude = 0);
Statistic temp_stats(const Model& m, int exclude = 0);
Statistic water_stats(const Model& m); // liquid + ice
Statistic liquid_stats(const Model& m);
Statistic ice_stats(const Model& m);

} // namespace caldon::engine
