// Material properties: saturation vapour pressure, water activity and the
// effective thermal conductivity of an element.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/state.h"

namespace caldon::engine {

inline double pow10(double x) { return std::pow(10.0, x); }

// Saturation vapour pressure (Pa) over water at or above 0 C, over ice below.
// Writes 16 above 200 C and 17 below -81 C into status; the value is computed all the same.
inline double psat(double t, int16_t& status) {
  const bool ice = t < 0.0;
  const double a = ice ? 9.5 : 7.5;
  const double b = ice ? 265.5 : 239.24;
  const double p = pow10(a * t / (b + t) + 2.7857);
  if (t > 200.0) status = status::kPsatHigh;
  if (t < -81.0) status = status::kPsatLow;
  return p;
}

// As psat, with the derivative dP/dT (Pa/K).
inline double psat(double t, double& dp, int16_t& status) {
  const bool ice = t < 0.0;
  const double a = ice ? 9.5 : 7.5;
  const double b = ice ? 265.5 : 239.24;
  const double p = pow10(a * t / (b + t) + 2.7857);
  dp = p * 2.30258512 * a * b / ((b + t) * (b + t));
  if (t > 200.0) status = status::kPsatHigh;
  if (t < -81.0) status = status::kPsatLow;
  return p;
}

// The range status that psat would give, without computing the pressure.
inline int16_t psat_range(double t) {
  if (t > 200.0) return status::kPsatHigh;
  if (t < -81.0) return status::kPsatLow;
  return status::kOk;
}

// Water activity of water content w (kg/kg dry matter) from the component's
// sorption table; sets status 66 below the first point, 67 at or above the last.
double aw_from_water(const Component& c, double w, int16_t& status);

// Effective conductivity (W/(m K)) of an element of component c.
double elem_lambda(const Model& m, const Component& c, double liquid, double ice, double t);

} // namespace caldon::engine
