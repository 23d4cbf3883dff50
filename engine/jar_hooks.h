// Where the jar model (edition tag beginning with "MOP") joins the time
// advance and the results. The jar model's own file defines these.
#pragma once

#include <cstdint>

#include "engine/state.h"
#include "engine/stats.h"

namespace caldon::engine {

// Headspace step at the start of every sub-step; returns the status (1 = go on).
int16_t jar_substep(Model& m);

// End of a successful advance: brings slot 1 to the steriliser pressure at time t (s).
void jar_end_of_call(Model& m, double t);

// Temperature statistic outside the jar's own material; false while unavailable.
bool jar_temperature_stats(const Model& m, Statistic& s);

// Largest temperature difference across the jar wall with the product element
// on its inner side; false while unavailable.
bool jar_wall_difference(Model& m, double& difference, int& product_element);

} // namespace caldon::engine
