// Exchange through the connections during one sub-step: each routine adds to
// the per-sub-step sums ELE_COND, ELE_SRC and ELE_WGAIN of its elements.
#pragma once

#include <algorithm>

#include "engine/state.h"

namespace caldon::engine {

// Starts a sub-step: element values computed once per sub-step are taken anew.
void begin_sub_step();

// Vapour values of one element, computed at most once per sub-step (the
// element's temperature and water do not change within a sub-step).
struct ElementVapour {
  double p;   // saturation pressure
  double aw;  // water activity
  double rho; // vapour density
  double dv;  // vapour diffusivity
  int16_t psat_status;
};

// The values of element e, computed now unless they were this sub-step.
const ElementVapour& element_vapour(const Model& m, int e);

// The cache behind element_vapour: values of element e are this sub-step's
// when stamp[e] equals current. The fast path fills it with the same values.
struct VapourCache {
  ElementVapour values[kElementSlots];
  unsigned stamp[kElementSlots];
  unsigned current = 1;
};
VapourCache& vapour_cache();

// Internal connection in slot i: vapour through the pores, or liquid water
// when both elements are above their critical water content. May set STATUS.
void con_vapour(Model& m, int a, int b, int i);
void con_liquid(Model& m, int a, int b, int i);

// The vapour of a connection between A and B: their vapour values and the
// diffusion resistance rv of the two halves in series; no vapour passes through
// a vapour-tight component.
struct ConnectionVapour {
  const ElementVapour* a;
  const ElementVapour* b;
  double rv;
  bool tight;
};

// The vapour rule of an internal connection of area ar (m2) in a sub-step of dt
// seconds: the flow g = (rho B - rho A) / rv (kg/(m2 s)) from B to A moves its
// water and carries its heat of evaporation; the element that loses vapour also
// loses the sensible heat of the water at its own temperature through the
// conductance term, and the element that gains it receives that heat at the
// temperature of the one that lost it. Both elements add kh (W/K) times the
// other's temperature. Without 'vapour' (frozen soil, or a vapour-tight
// connection whose resistance is not computed) the connection only conducts
// and moves no water. con_vapour and staged_internal_exchange both call it.
// Its four-lane copy: fast_substep.cpp, vapour_sums (with series_flow and
// store_connection_sums).
inline void add_vapour_sums(Elements& el, int a, int b, double kh, double ar, double dt,
                            const ConnectionVapour* vapour) {
  double g = 0.0;
  if (vapour != nullptr) {
    const ElementVapour& va = *vapour->a;
    const ElementVapour& vb = *vapour->b;
    const double rv = vapour->rv;
    g = vapour->tight ? 0.0 : (vb.rho - va.rho) / rv;
    el.wgain[a] += g * ar * dt;
    el.wgain[b] -= g * ar * dt;
  }
  const double ta = el.t[a];
  const double tb = el.t[b];
  const double p = std::max(g, 0.0) * ar;
  const double n = std::max(-g, 0.0) * ar;
  el.cond[b] += kh + kCpWater * p;
  el.src[b] += kh * ta - kLatentEvap * p + (kCpWater * ta + kLatentEvap) * n;
  el.cond[a] += kh + kCpWater * n;
  el.src[a] += kh * tb - kLatentEvap * n + (kCpWater * tb + kLatentEvap) * p;
}

// Boundary connection in slot i; sets STATUS and returns the face's
// convective coefficient for the area-weighted mean.
double boundary_exchange(Model& m, int i);

// What boundary connection i conducts (W/K) when its element has the
// conductivity lambda: inward, from the element's centre to the face, the
// conductance the element update takes (lambda / distance x area, behind the
// face's series resistance); onward, what the face passes on to its surroundings
// per degree of the element's temperature: that conductance in series with the
// face's coefficients of convection and radiation, and at a face that evaporates or
// condenses the change of that latent flow with the temperatures of the element and
// the surface. The sub-step length is chosen from both.
struct FaceConductances {
  double inward = 0.0;
  double onward = 0.0;
};
FaceConductances face_conductances(const Model& m, int i, double lambda);

// What a face's type does to its coefficients: for types -5 to -9 the evaporation
// scaled or stopped and a series resistance between the element and the face (under
// the jar tag -7 to -9 face the headspace, with no resistance and no evaporation);
// for type -10 the evaporation and the radiation scaled by their factors of that
// type, with no resistance. Every other type leaves them as they are.
struct FaceAdjustment {
  double beta_factor = 1.0;
  bool beta_zero = false;
  double hr_factor = 1.0;
  bool resisted = false;
  double resistance = 0.0; // m2 K/W, beyond the common part of every resistance
};
FaceAdjustment face_adjustment(const Model& m, int type);

// Common surface temperature of the faces of types -3 and -4.
void group_mean_temp(Model& m);

// Vapour diffusivity in air (m2/s): 2.26992343e-5 x (1 + T / 273)^1.81.
constexpr double kDiffusivityFactor = 2.26992343e-5;
constexpr double kDiffusivityPower = 1.81;
double vapour_diffusivity(double t);

} // namespace caldon::engine
