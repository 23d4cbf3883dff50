#include "engine/properties.h"

#include <algorithm>

namespace caldon::engine {

double aw_from_water(const Component& c, double w, int16_t& status) {
  const double* x = c.sorp_x;
  const double* y = c.sorp_y;
  int j = 1;
  while (j <= kSorptionPoints && !(w < y[j])) ++j;
  if (j > kSorptionPoints) {
    // At or above the last point: the last segment extended, at most 1.
    status = status::kActivityHigh;
    const double span = y[10] - y[9];
    double a = x[10];
    if (span != 0.0) a = x[10] + (w - y[10]) / span * (x[10] - x[9]);
    return std::min(a, 1.0);
  }
  if (j == 1) {
    // Below the first point: the segment from activity 0 at water content 0.
    status = status::kActivityLow;
    if (y[1] == 0.0) return 0.0;
    return x[1] - (y[1] - w) / y[1] * x[1];
  }
  // y[j-1] <= w < y[j], so the span is positive.
  return x[j] - (y[j] - w) / (y[j] - y[j - 1]) * (x[j] - x[j - 1]);
}

double elem_lambda(const Model& m, const Component& c, double liquid, double ice, double t) {
  const double p = c.porositeit;
  double lambda;
  if (p <= 0.0) {
    lambda = c.wrmgeldrst;
  } else {
    const double s = 1.0 - p;
    const double rho = s * c.soortgew;
    const double fw = std::max(rho * liquid / kWaterDensity, 0.0);
    const double fi = std::max(rho * ice / kIceDensity, 0.0);
    const double fa = std::max(1.0 - s - fw - fi, 0.0);
    const double lw = m.flags.jar ? kWaterConductivity * c.factor1 : kWaterConductivity;
    lambda =
        (s * c.tortuosit * c.wrmgeldrst + fw * lw + fi * kIceConductivity + fa * kAirConductivity) /
        (s + fw + fi + fa);
  }
  if (m.flags.rimvas || m.flags.jar) {
    lambda = lambda / kLambdaScale * (1.0 + kLambdaLinear * t - kLambdaQuadratic * t * t);
  }
  return lambda;
}

} // namespace caldon::engine
