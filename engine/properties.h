// Material properties: saturation vapour pressure, water activity and the
// effective thermal conductivity of an element.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/state.h"

namespace caldon::engine {

inline double pow10(double x) { return std::pow(10.0, x); }

// Saturation vapour pressure (Pa): 10^(a T / (b + T) + kPsatLog10AtZero), T in
// degrees, with the coefficients of water at or above 0 degrees and of ice below.
constexpr double kPsatWaterA = 7.5;
constexpr double kPsatWaterB = 239.24; // degrees
constexpr double kPsatIceA = 9.5;
constexpr double kPsatIceB = 265.5;         // degrees
constexpr double kPsatLog10AtZero = 2.7857; // log10 of the pressure at 0 degrees (611 Pa)
// ln 10 as the derivative dP/dT takes it.
constexpr double kPsatLn10 = 2.30258512;
// The range of the fit: above the highest temperature psat reports 16, below the
// lowest 17.
constexpr double kPsatHighest = 200.0; // degrees
constexpr double kPsatLowest = -81.0;  // degrees

// Saturation vapour pressure (Pa) over water at or above 0 C, over ice below.
// Writes 16 above 200 C and 17 below -81 C into status; the value is computed all the same.
// Its four-lane copy: fast_substep.cpp, psat_of.
inline double psat(double t, int16_t& status) {
  const bool ice = t < 0.0;
  const double a = ice ? kPsatIceA : kPsatWaterA;
  const double b = ice ? kPsatIceB : kPsatWaterB;
  const double p = pow10(a * t / (b + t) + kPsatLog10AtZero);
  if (t > kPsatHighest) status = status::kPsatHigh;
  if (t < kPsatLowest) status = status::kPsatLow;
  return p;
}

// As psat, with the derivative dP/dT (Pa/K).
// Its four-lane copy: fast_substep.cpp, psat_dp.
inline double psat(double t, double& dp, int16_t& status) {
  const bool ice = t < 0.0;
  const double a = ice ? kPsatIceA : kPsatWaterA;
  const double b = ice ? kPsatIceB : kPsatWaterB;
  const double p = pow10(a * t / (b + t) + kPsatLog10AtZero);
  dp = p * kPsatLn10 * a * b / ((b + t) * (b + t));
  if (t > kPsatHighest) status = status::kPsatHigh;
  if (t < kPsatLowest) status = status::kPsatLow;
  return p;
}

// The range status that psat would give, without computing the pressure.
// Its four-lane copy: fast_substep.cpp, psat_in_range.
inline int16_t psat_range(double t) {
  if (t > kPsatHighest) return status::kPsatHigh;
  if (t < kPsatLowest) return status::kPsatLow;
  return status::kOk;
}

// Water activity of water content w (kg/kg dry matter) from the component's
// sorption table; sets status 66 below the first point, 67 at or above the last.
// Its four-lane copy: fast_substep.cpp, activities (and activity, one element).
double aw_from_water(const Component& c, double w, int16_t& status);

// The effective conductivity of a porous element: the conductivities of its dry
// matter (times the tortuosity), its water, its ice and the air in its pores,
// weighed by their shares of its volume.
constexpr double kWaterDensity = 998.2;       // kg/m3
constexpr double kIceDensity = 918.2;         // kg/m3
constexpr double kWaterConductivity = 0.604;  // W/(m K); times FACTOR1 under the jar tag
constexpr double kIceConductivity = 2.35;     // W/(m K)
constexpr double kAirConductivity = 0.025711; // W/(m K)
// Under the drying and jar tags the conductivity follows the temperature T:
// lambda / kLambdaScale x (1 + kLambdaLinear T - kLambdaQuadratic T^2).
constexpr double kLambdaScale = 1.06125;
constexpr double kLambdaLinear = 0.0030862;     // 1/K
constexpr double kLambdaQuadratic = 1.17383e-6; // 1/K2

// Effective conductivity (W/(m K)) of an element of component c.
// Its four-lane copy: fast_substep.cpp, element_lambda.
double elem_lambda(const Model& m, const Component& c, double liquid, double ice, double t);

} // namespace caldon::engine
