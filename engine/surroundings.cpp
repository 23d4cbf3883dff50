// Surroundings: the setters of the ambient slots and of the scalar factors.
#include <cmath>

#include "engine/caldon_api.h"
#include "engine/export.h"
#include "engine/properties.h"
#include "engine/state.h"

using namespace caldon::engine;

namespace {

// Velocity coefficient of the convection formula; a velocity without a
// logarithm (0.5 v + 0.01 <= 0) keeps the coefficient the slot had.
double velocity_coefficient(double v, double previous) {
  const double x = 0.5 * v + 0.01;
  if (!(x > 0.0)) return previous;
  return 0.12 - 0.043 * std::fabs(std::log(x));
}
double size_factor(double d) { return 1.1 * std::pow(0.1 / d, 0.25); }

// Clamps a relative humidity in per cent in the caller's variable.
void clamp_humidity(float* value) {
  if (*value >= 100.0f) *value = 99.9f;
  if (*value <= 0.0f) *value = 0.1f;
}

bool slot_valid(int k) { return k >= 1 && k <= kAmbientSlots; }

} // namespace

extern "C" CALDON_EXPORT int16_t SET_TAM(float* temperature) {
  Model& m = model();
  const double t = *temperature;
  const double p = psat(t, m.status);
  for (int k = 1; k <= 9; ++k) {
    m.amb.t[k] = t;
    m.amb.pv[k] = p * m.amb.rh[k];
  }
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_RAM(float* humidity) {
  clamp_humidity(humidity);
  Model& m = model();
  const double rh = static_cast<double>(*humidity) / 100.0;
  for (int k = 1; k <= 10; ++k) {
    m.amb.rh[k] = rh;
    m.amb.pv[k] = psat(m.amb.t[k], m.status) * rh;
  }
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_VAM(float* velocity) {
  Model& m = model();
  const double v = *velocity;
  for (int k = 1; k <= 9; ++k) {
    m.amb.v[k] = v;
    m.amb.vcoef[k] = velocity_coefficient(v, m.amb.vcoef[k]);
  }
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_DAM(float* distance) {
  const double d = *distance;
  if (!(d >= 0.001)) return status::kDistanceMeasure;
  Model& m = model();
  const double f = size_factor(d);
  for (int k = 1; k <= 10; ++k) {
    m.amb.dist[k] = d;
    m.amb.sizef[k] = f;
  }
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_PAM(float* pressure) {
  Model& m = model();
  for (int k = 1; k <= 9; ++k) m.amb.p[k] = *pressure;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_BHT(float* temperature) {
  Model& m = model();
  int16_t ignored = status::kOk;
  m.amb.t[10] = *temperature;
  m.amb.pv[10] = psat(m.amb.t[10], ignored) * m.amb.rh[10];
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_BHV(float* velocity) {
  Model& m = model();
  m.amb.v[10] = *velocity;
  if (*velocity > 0.0f) m.amb.vcoef[10] = velocity_coefficient(m.amb.v[10], m.amb.vcoef[10]);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_WAT(float* alpha) {
  model().amb.alpha_fix = *alpha;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_BFA(float* factor) {
  model().amb.evap_fac = *factor;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_VFA(float* factor) {
  if (*factor < 0.0f) *factor = 0.0f;
  if (*factor >= 1.0f) *factor = 1.0f;
  model().amb.rad_fac = *factor;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_ABS(float* factor) {
  model().amb.abs_fac = *factor;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_TAS(float* temperature, int16_t* slot) {
  const int k = *slot;
  if (!slot_valid(k)) return status::kOk;
  Model& m = model();
  int16_t st = status::kOk;
  m.amb.t[k] = *temperature;
  m.amb.pv[k] = psat(m.amb.t[k], st) * m.amb.rh[k];
  return st;
}

extern "C" CALDON_EXPORT int16_t SET_RAS(float* humidity, int16_t* slot) {
  const int k = *slot;
  if (!slot_valid(k)) return status::kOk;
  clamp_humidity(humidity);
  Model& m = model();
  int16_t ignored = status::kOk;
  m.amb.rh[k] = static_cast<double>(*humidity) / 100.0;
  m.amb.pv[k] = psat(m.amb.t[k], ignored) * m.amb.rh[k];
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_VAS(float* velocity, int16_t* slot) {
  const int k = *slot;
  if (!slot_valid(k)) return status::kOk;
  model().amb.v[k] = *velocity;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_DAS(float* distance, int16_t* slot) {
  const int k = *slot;
  if (!slot_valid(k)) return status::kOk;
  const double d = *distance;
  if (!(d >= 0.001)) return status::kDistanceMeasure;
  Model& m = model();
  m.amb.dist[k] = d;
  m.amb.sizef[k] = size_factor(d);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_WAS(float* alpha, int16_t* slot) {
  const int k = *slot;
  if (!slot_valid(k)) return status::kOk;
  const double a = *alpha;
  if (!(a > 0.0)) return status::kAlphaNotPositive;
  Model& m = model();
  m.amb.alpha_fix = 0.0;
  m.amb.v[k] = -a;
  return status::kOk;
}
