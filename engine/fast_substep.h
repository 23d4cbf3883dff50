// The fast path of one sub-step for processors with AVX2 and FMA: the same
// conductivities, connection sums and element update as the portable code,
// within rounding (see fast_paths.h), computed for several elements or
// connections at once.
#pragma once

#include <cstdint>

#include "engine/state.h"

namespace caldon::engine {

// Copies what stays fixed during one S_ADVA call (the elements' component
// values, the connections' distances and areas) into the vector tables.
void fast_prepare(const Model& m);

// Step 1 of a sub-step: every defined element's conductivity, its sums cleared.
void fast_conductivities(Model& m);

// Step 3: the internal connections, their sums added in slot order; the status.
int16_t fast_internal_exchange(Model& m);

// Steps 4 and 5 without the group faces: every boundary connection in slot
// order, ALF_MEAN with them; the status.
int16_t fast_boundary_exchange(Model& m);

// F0 terms 10^((T - Tref) / z) of the elements' present temperatures.
void fast_f0_terms(const Model& m, double* term);

// Step 6: the element update from the sums. 'term' holds each element's F0
// term of its present temperature and receives that of its new one. Returns
// the status of the state check; on a failure no element changes, and
// FAIL_ELEMENT names the first element that failed it.
int16_t fast_update_elements(Model& m, double* term);

} // namespace caldon::engine
