// Exchange through the connections during one sub-step: each routine adds to
// the per-sub-step sums ELE_COND, ELE_SRC and ELE_WGAIN of its elements.
#pragma once

#include "engine/state.h"

namespace caldon::engine {

// Starts a sub-step: element values computed once per sub-step are taken anew.
void begin_sub_step();

// Internal connection in slot i: vapour through the pores, or liquid water
// when both elements are above their critical water content. May set STATUS.
void con_vapour(Model& m, int a, int b, int i);
void con_liquid(Model& m, int a, int b, int i);

// Boundary connection in slot i; sets STATUS and returns the face's
// convective coefficient for the area-weighted mean.
double boundary_exchange(Model& m, int i);

// Common surface temperature of the faces of types -3 and -4.
void group_mean_temp(Model& m);

// Vapour diffusivity in air (m2/s).
double vapour_diffusivity(double t);

} // namespace caldon::engine
