// The jar model (edition tag beginning with "MOP"): the jar's own material left
// out of the product statistics, a headspace whose volume and pressure follow
// the product, and a steriliser pressure schedule on ambient slot 1. The F0 and
// TPA settings serve every edition.
#include <cmath>

#include "engine/caldon_api.h"
#include "engine/export.h"
#include "engine/jar_hooks.h"
#include "engine/properties.h"
#include "engine/state.h"
#include "engine/stats.h"

namespace caldon::engine {

namespace {

constexpr double kAtmosphere = 101325.0; // Pa
constexpr double kRampSpeed = 9500.0;    // Pa per schedule time unit
constexpr int kHeadspaceFirst = 7;       // slots 7 to 9 carry the headspace
constexpr int kHeadspaceLast = 9;

// The jar wall: the element of the first stored boundary connection (slot 3500)
// gives the excluded component, the slot that connection names the wall slot.
struct JarWall {
  int component = 0;
  int slot = 0;
};

bool jar_wall(const Model& m, JarWall& w) {
  if (m.con.ncon_bnd <= 0) return false;
  const int e = m.con.ele[kConnections];
  const int k = -m.con.nb[kConnections];
  if (!element_number_valid(e) || m.ele.cmp[e] == 0 || k < 1 || k > kAmbientSlots) return false;
  w.component = m.ele.cmp[e];
  w.slot = k;
  return true;
}

double total_mass(const Model& m, int e) {
  return dry_mass(m, e) * (1.0 + m.ele.liq[e] + m.ele.ice[e]);
}

// Relative expansion of water, times 1000, as a function of temperature (C, above 0).
double expansion(double t) { return 0.2949 * t + 0.002498 * t * t - 4.24047 * std::log(t); }

// Mass-weighted mean temperature of the elements facing the headspace (types
// -7 to -9; an element with two such faces counts twice); false when none does.
bool head_temp(const Model& m, double& mean) {
  const Connections& cn = m.con;
  double sum = 0.0, mass = 0.0;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    const int type = cn.nb[i];
    if (type > -kHeadspaceFirst || type < -kHeadspaceLast) continue;
    const int e = cn.ele[i];
    const double t = m.ele.t[e];
    const double mt = total_mass(m, e);
    sum += mt * t;
    mass += mt;
  }
  if (!(mass > 0.0)) return false;
  mean = sum / mass;
  return true;
}

// Headspace volume at the start temperatures and now, from the expansion of the
// product (every element outside the jar material).
int16_t head_volume(Model& m, int exclude) {
  double g0[kComponents + 1];
  bool known[kComponents + 1] = {};
  double vp = 0.0, ve = 0.0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    const int ci = m.ele.cmp[e];
    if (ci == 0 || ci == exclude) continue;
    const Component& c = m.comp[ci];
    const double t = m.ele.t[e];
    if (!known[ci]) {
      if (!(c.begintemp > 0.0)) return status::kJarExpansionBelowZero;
      g0[ci] = expansion(c.begintemp);
      known[ci] = true;
    }
    if (!(t > 0.0)) return status::kJarExpansionBelowZero;
    const double v = m.ele.vol[e];
    vp += v;
    ve += v * (1.0 + 0.001 * c.reserve1 * (expansion(t) - g0[ci]));
  }
  JarValues& j = m.jar;
  j.head_vol_ref = j.head_vol / 100.0 * vp;
  j.head_vol_now = j.head_vol_ref - (ve - vp);
  // A headspace that is gone (or never was) has no pressure to speak of; the
  // volumes are kept all the same.
  if (!(j.head_vol_now > 0.0) || !(j.head_vol_ref > 0.0)) return status::kHeadVolumeNotPositive;
  return status::kOk;
}

// The 11 schedule points from the start time and the three pressures, scaled by the rate.
void pressure_schedule(JarValues& j) {
  const double s = j.pres_start;
  double* b = j.sch_base;
  b[2] = s;
  b[3] = s + 34.993 - (j.pres_heat - kAtmosphere) / kRampSpeed;
  b[4] = s + 34.993;
  b[5] = s + 72.298 - (j.pres_ster - j.pres_heat) / kRampSpeed;
  b[6] = s + 72.298;
  b[7] = s + 144.433;
  b[8] = s + 144.433 + (j.pres_ster - j.pres_cool) / kRampSpeed;
  b[9] = s + 181.738;
  b[10] = s + 181.738 + (j.pres_cool - kAtmosphere) / kRampSpeed;
  if (!(j.pres_rate > 0.0)) j.pres_rate = 1e-5;
  for (int k = 1; k <= 11; ++k) j.sch_time[k] = b[k] / j.pres_rate;
  for (int k = 1; k <= 10; ++k) j.sch_len[k] = j.sch_time[k + 1] - j.sch_time[k];
  j.sch_len[11] = -j.sch_time[11];
}

// Brings slot 1 to the steriliser pressure of the schedule at time t (s).
void steriliser_pressure(Model& m, double t) {
  const JarValues& j = m.jar;
  const double* time = j.sch_time;
  auto ramp = [&](int k, double from, double to) {
    double f = (t - time[k]) / j.sch_len[k];
    if (f > 1.0) f = 1.0;
    return from + f * (to - from);
  };
  double p;
  bool dry = true;
  if (t < time[3]) {
    p = kAtmosphere;
    dry = false;
  } else if (t < time[4]) {
    p = ramp(3, kAtmosphere, j.pres_heat);
  } else if (t < time[5]) {
    p = j.pres_heat;
  } else if (t < time[6]) {
    p = ramp(5, j.pres_heat, j.pres_ster);
  } else if (t < time[7]) {
    p = j.pres_ster;
  } else if (t < time[8]) {
    p = ramp(7, j.pres_ster, j.pres_cool);
  } else if (t < time[9]) {
    p = j.pres_cool;
  } else if (t < time[10]) {
    p = ramp(9, j.pres_cool, kAtmosphere);
  } else {
    p = kAtmosphere;
    dry = false;
  }
  Ambient& a = m.amb;
  a.p[1] = p;
  if (dry) {
    a.rh[1] = 0.0;
    a.pv[1] = 0.0;
  }
}

inline float out(double v) { return static_cast<float>(v); }

} // namespace

int16_t jar_substep(Model& m) {
  JarWall w;
  if (!jar_wall(m, w)) return status::kJarWallMissing;
  Statistic range;
  temperature_range(m, range, w.component);
  if (range.highest_element < 0) return status::kJarNoProduct;
  int16_t st = status::kOk;
  const double p_max = psat(range.highest, st);

  double t_h;
  if (!head_temp(m, t_h)) return status::kJarNoHeadspaceFace;
  Ambient& a = m.amb;
  t_h = 0.9 * t_h + 0.1 * a.t[1];
  const double p_h = psat(t_h, st);
  const double pv = 0.5 * p_h + 0.5 * p_max;

  const int16_t volume = head_volume(m, w.component);
  if (volume == status::kJarExpansionBelowZero) return volume;

  // Air in the headspace by the gas law against the lid state. A headspace
  // that is gone still gets its temperature, vapour and (where the gas law
  // gives a number) pressure before the call stops.
  const JarValues& j = m.jar;
  const double p_air =
      j.head_pair * (j.head_vol_ref / j.head_vol_now) * (t_h + kKelvin) / (j.lid_t + kKelvin);
  const bool pressure_known = std::isfinite(p_air) && std::isfinite(pv);
  for (int k = kHeadspaceFirst; k <= kHeadspaceLast; ++k) {
    a.t[k] = t_h;
    if (std::isfinite(pv)) a.pv[k] = pv;
    if (pressure_known) {
      a.p[k] = p_air;
      a.v[k] = -10.0 * (p_air + pv) * 1e-5; // 10 W/(m2 K) per bar, as a fixed coefficient
    }
  }
  if (volume != status::kOk) return volume;
  if (!pressure_known) return status::kNotANumber;
  return st;
}

void jar_end_of_call(Model& m, double t) { steriliser_pressure(m, t); }

bool jar_temperature_stats(const Model& m, Statistic& s) {
  JarWall w;
  if (!jar_wall(m, w)) return false;
  s = temp_stats(m, w.component);
  return s.highest_element >= 0;
}

bool jar_wall_difference(Model& m, double& difference, int& product_element) {
  JarWall w;
  if (!jar_wall(m, w)) return false;
  const Connections& cn = m.con;
  const Elements& el = m.ele;
  double hi = -1000.0, lo = 1000.0;
  int hi_element = -1, lo_element = -1;
  for (int i = 1; i <= cn.ncon_int; ++i) {
    const int a = cn.ele[i];
    const int b = cn.nb[i];
    const int ca = el.cmp[a];
    const int cb = el.cmp[b];
    if (ca == cb || (ca != w.component && cb != w.component)) continue;
    const int p = ca == w.component ? b : a;
    const double t = el.t[p];
    if (t > hi) {
      hi = t;
      hi_element = p;
    }
    if (t < lo) {
      lo = t;
      lo_element = p;
    }
  }
  if (hi_element < 0) return false; // no product element touches the jar material
  const double wall_t = m.amb.t[w.slot];
  const double dhi = std::fabs(hi - wall_t);
  const double dlo = std::fabs(wall_t - lo);
  if (dhi > dlo) {
    difference = dhi;
    product_element = hi_element;
  } else {
    difference = dlo;
    product_element = lo_element;
  }
  return true;
}

} // namespace caldon::engine

using namespace caldon::engine;

// Headspace and steriliser setters.

extern "C" CALDON_EXPORT int16_t SET_KOPR(float* lid_temp, float* pressure, float* head_volume,
                                          float* heat_pressure, float* ster_pressure,
                                          float* cool_pressure, float* rate, float* start_time) {
  Model& m = model();
  JarValues& j = m.jar;
  j.lid_t = *lid_temp;
  j.head_vol = *head_volume;
  j.pres_heat = *heat_pressure;
  j.pres_ster = *ster_pressure;
  j.pres_cool = *cool_pressure;
  j.pres_rate = *rate;
  j.pres_start = *start_time;
  j.head_pair = static_cast<double>(*pressure) / kAtmosphere * 100000.0 - psat(j.lid_t, m.status);
  pressure_schedule(j);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_TKP(float* temperature) {
  model().jar.lid_t = *temperature;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_PKP(float* pressure) {
  JarValues& j = model().jar;
  int16_t ignored = status::kOk;
  j.head_pair = static_cast<double>(*pressure) - psat(j.lid_t, ignored);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_VKP(float* volume) {
  model().jar.head_vol = *volume;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_PHE(float* pressure) {
  JarValues& j = model().jar;
  j.pres_heat = *pressure;
  pressure_schedule(j);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_PST(float* pressure) {
  JarValues& j = model().jar;
  j.pres_ster = *pressure;
  pressure_schedule(j);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_PCO(float* pressure) {
  JarValues& j = model().jar;
  j.pres_cool = *pressure;
  pressure_schedule(j);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_VCH(float* rate) {
  JarValues& j = model().jar;
  j.pres_rate = *rate;
  pressure_schedule(j);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_POS(float* start_time) {
  JarValues& j = model().jar;
  j.pres_start = *start_time;
  pressure_schedule(j);
  return status::kOk;
}

// F0 and TPA settings, used in every edition.

extern "C" CALDON_EXPORT int16_t SET_ZFV(float* z) {
  // 10^((T - Tref) / z) has no meaning for a z-value of 0 or below.
  const double v = *z;
  if (!(v > 0.0) || !std::isfinite(v)) return status::kF0ZValueNotPositive;
  model().jar.f0_z = v;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_TFV(float* temperature) {
  model().jar.f0_tref = *temperature;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_TPA(float* temperature) {
  model().jar.tpa = *temperature;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_ZPA(float*) { return status::kOk; }

// Jar getters; under any other tag they write nothing.

extern "C" CALDON_EXPORT int16_t GET_F0V(float* values) {
  const Model& m = model();
  if (!m.flags.jar) return 0;
  JarWall w;
  if (!jar_wall(m, w)) return 0;
  const Elements& el = m.ele;

  Statistic t;
  temperature_range(m, t, w.component);
  if (t.highest_element < 0) return 0; // no product outside the jar material
  values[0] = out(t.highest);
  values[1] = out(t.highest_element);

  double lowest = 60000.0;
  int lowest_element = -1;
  double f0_hi = -1000.0, f0_lo = 1000.0, sum = 0.0, mass = 0.0;
  int f0_hi_element = -1, f0_lo_element = -1;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    const int c = el.cmp[e];
    if (c == 0 || c == w.component) continue;
    if (el.tpa_min[e] < lowest) {
      lowest = el.tpa_min[e];
      lowest_element = e;
    }
    const double f0 = el.f0[e];
    if (f0 > f0_hi) {
      f0_hi = f0;
      f0_hi_element = e;
    }
    if (f0 < f0_lo) {
      f0_lo = f0;
      f0_lo_element = e;
    }
    const double mt = total_mass(m, e);
    sum += mt * f0;
    mass += mt;
  }
  values[2] = out(lowest);
  if (lowest_element >= 0) values[3] = out(lowest_element);
  values[4] = out(m.amb.f0_amb);
  values[5] = out(f0_hi);
  if (f0_hi_element >= 0) values[6] = out(f0_hi_element);
  values[7] = out(f0_lo);
  if (f0_lo_element >= 0) values[8] = out(f0_lo_element);
  values[9] = out(f0_hi == f0_lo ? f0_hi : (mass != 0.0 ? sum / mass : 0.0));
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_F0N(float* values) {
  const Model& m = model();
  if (!m.flags.jar) return 0;
  for (int j = 0; j < kMonitorEntries; ++j) {
    const int e = m.mon_p[j];
    if (e == 0) break;
    if (element_number_valid(e)) values[j] = out(m.ele.f0[e]);
  }
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_PRE(float* volume_percent, float* vapour_pressure,
                                         float* air_pressure, float* head_temp, float* head_alpha,
                                         float* internal_pressure, float* external_pressure,
                                         float* pressure_difference, float* ambient_temp) {
  Model& m = model();
  if (!m.flags.jar) return 0;
  const Ambient& a = m.amb;
  const JarValues& j = m.jar;
  const double internal = (a.pv[7] + a.p[7]) * 1e-5;
  steriliser_pressure(m, m.tv.time + m.tv.last_tadv);
  *volume_percent = j.head_vol_ref > 0.0 ? out(j.head_vol_now / j.head_vol_ref * 100.0) : 100.0f;
  *vapour_pressure = out(a.pv[7] * 1e-5);
  *air_pressure = out(a.p[7] * 1e-5);
  *head_temp = out(a.t[7]);
  *head_alpha = out(-a.v[7]);
  *internal_pressure = out(internal);
  *external_pressure = out(a.p[2] * 1e-5);
  *pressure_difference = out(a.p[2] * 1e-5 - internal);
  *ambient_temp = out(m.tv.tamb_mean);
  return 0;
}
