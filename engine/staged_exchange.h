// The internal connections of a sub-step on the portable path, in stages: the
// vapour values of every element that needs them first, then the divisions of
// each element's connection sides that are alike (the same half-distance),
// once, then the connections in slot order, each through the vapour rule that
// con_vapour calls too (add_vapour_sums) or through con_liquid. The results are
// those of con_vapour and con_liquid bit for bit: the same operations on the
// same values, in the same order for every sum.
#pragma once

#include <cstdint>

#include "engine/state.h"

namespace caldon::engine {

// Takes what stays fixed during one S_ADVA call: each connection's sides and
// which of them are alike.
void staged_prepare(const Model& m);

// Step 3 of a sub-step: every internal connection; returns the status (a
// failing connection stops the loop with CON_IDX at its slot).
int16_t staged_internal_exchange(Model& m);

} // namespace caldon::engine
