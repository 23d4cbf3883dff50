// Results: element values, monitor lists, statistics, balances and totals.
#include "engine/caldon_api.h"
#include "engine/export.h"
#include "engine/jar_hooks.h"
#include "engine/properties.h"
#include "engine/state.h"
#include "engine/stats.h"

using namespace caldon::engine;

namespace {

inline float f(double v) { return static_cast<float>(v); }

// Writes a statistic record into five outputs; element numbers that no element
// replaced stay as the caller had them.
void write_statistic(const Statistic& s, float* out) {
  out[0] = f(s.highest);
  if (s.highest_element >= 0) out[1] = f(s.highest_element);
  out[2] = f(s.lowest);
  if (s.lowest_element >= 0) out[3] = f(s.lowest_element);
  out[4] = f(s.mean);
}

// Element value of a single-element getter; an element number outside the
// table leaves the output as it was.
template <typename Value> void element_value(const int16_t* element, float* out, Value value) {
  const int e = *element;
  if (!element_number_valid(e)) return;
  *out = f(value(model().ele, e));
}

// Values of the leading non-zero entries of a monitor list; an entry that is not
// an element number leaves its output as it was.
template <typename Value> void monitor_values(const int16_t* list, float* out, Value value) {
  const Elements& el = model().ele;
  for (int j = 0; j < kMonitorEntries; ++j) {
    const int e = list[j];
    if (e == 0) break;
    if (element_number_valid(e)) out[j] = f(value(el, e));
  }
}

} // namespace

extern "C" CALDON_EXPORT int16_t GET_TMP(int16_t* element, float* temperature) {
  element_value(element, temperature, [](const Elements& el, int e) { return el.t[e]; });
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_MOIST(int16_t* element, float* liquid) {
  element_value(element, liquid, [](const Elements& el, int e) { return el.liq[e]; });
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_ICE(int16_t* element, float* ice) {
  element_value(element, ice, [](const Elements& el, int e) { return el.ice[e]; });
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_F0(int16_t* element, float* f0) {
  element_value(element, f0, [](const Elements& el, int e) { return el.f0[e]; });
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_TEM(float* values) {
  monitor_values(model().mon_t, values, [](const Elements& el, int e) { return el.t[e]; });
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_PSI(float* values) {
  monitor_values(model().mon_p, values,
                 [](const Elements& el, int e) { return el.liq[e] + el.ice[e]; });
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_MMM(float* values) {
  const Model& m = model();
  if (m.flags.jar) {
    Statistic s;
    if (jar_temperature_stats(m, s)) write_statistic(s, values);
  } else {
    write_statistic(temp_stats(m), values);
  }
  write_statistic(water_stats(m), values + 5);
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_H2O(float* values) {
  const Model& m = model();
  if (m.flags.jar) return 0;
  write_statistic(liquid_stats(m), values);
  write_statistic(ice_stats(m), values + 5);
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_MAW(float* deviation, float* weight_loss,
                                         float* water_exchanged, float* surface_water) {
  const Model& m = model();
  const double lost = m.tot.wgt0 - m.tot.wgt;
  const double w = m.tv.w_sum;
  *deviation = w != 0.0 ? f(100.0 * (w - lost + m.tv.w2_sum) / w) : 0.0f;
  *weight_loss = f(lost * 1000.0);
  *water_exchanged = f(w * 1000.0);
  *surface_water = f(m.tv.w2_sum * 1000.0);
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_QAW(float* deviation, float* heat_released,
                                         float* heat_exchanged) {
  const Model& m = model();
  const double released = m.tot.enth0 - m.tot.enth;
  const double q = m.tv.q_sum;
  double dev = 0.0;
  if (q != 0.0) {
    dev = 100.0 * (q - released) / q;
    if (m.soil.rad_flux > 0.1) {
      dev -= 100.0 * m.tot.area_exp * m.soil.rad_flux * m.tv.last_tadv / q;
    }
  }
  *deviation = f(dev);
  *heat_released = f(released / 1000.0);
  *heat_exchanged = f(q / 1000.0);
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_ALF(float* alpha, float* surface_temp, float* ambient_temp,
                                         float* wall_difference, int16_t* wall_element) {
  Model& m = model();
  *alpha = f(m.tv.alf_mean);
  *surface_temp = f(m.tv.tsurf_mean);
  *ambient_temp = f(m.tv.tamb_mean);
  if (m.flags.jar) {
    double difference = 0.0;
    int product = 0;
    if (jar_wall_difference(m, difference, product)) {
      *wall_difference = f(difference);
      *wall_element = static_cast<int16_t>(product);
    }
  } else {
    *wall_difference = 0.0f;
    *wall_element = 0;
  }
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_POW(float* released_percent, float* power,
                                         float* ambient_temp) {
  const Model& m = model();
  if (m.flags.soil) return 0;
  const double enth0 = m.tot.enth0;
  *released_percent = enth0 > 0.0 ? f(100.0 * (enth0 - m.tot.enth) / enth0) : 0.0f;
  // The zero interval of the first call has no power.
  *power = m.tv.last_tadv != 0.0 ? f((m.tv.enth_prev - m.tot.enth) / m.tv.last_tadv) : 0.0f;
  *ambient_temp = f(m.tv.tamb_mean);
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_MAS(float* water_lost, float* water_lost_percent,
                                         float* weight_rate) {
  const Model& m = model();
  if (!m.flags.korkav && !m.flags.rimvas) return 0;
  *water_lost = f(m.tv.w_sum * 1000.0);
  *water_lost_percent = m.tot.wgt0 != 0.0 ? f(100.0 * m.tv.w_sum / m.tot.wgt0) : 0.0f;
  if (m.flags.rimvas) {
    *weight_rate =
        m.tv.last_tadv != 0.0 ? f((m.tot.wgt - m.tv.wgt_prev) * 1000.0 / m.tv.last_tadv) : 0.0f;
  } else {
    *weight_rate = 0.0f;
  }
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_GEN(float* values) {
  const Model& m = model();
  double dry = 0.0, liquid = 0.0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    const Component& c = m.comp[m.ele.cmp[e]];
    const double dm = c.soortgew * m.ele.vol[e] * (1.0 - c.porositeit);
    dry += dm;
    liquid += dm * m.ele.liq[e];
  }
  const Totals& t = m.tot;
  if (m.flags.soil) {
    values[0] = f(t.wgt0 / 1000.0);
    values[1] = f(t.wgt / 1000.0);
    values[2] = f(t.vol0);
    values[3] = f(t.enth0 / 1e6);
    values[4] = f(t.enth / 1e6);
    values[5] = f(dry / 1000.0);
    values[6] = f(liquid / 1000.0);
  } else {
    values[0] = f(t.wgt0);
    values[1] = f(t.wgt);
    values[2] = f(t.vol0 * 1e6);
    values[3] = f(t.enth0 / 1000.0);
    values[4] = f(t.enth / 1000.0);
    values[5] = f(dry);
    values[6] = f(liquid);
  }
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_ERR(int16_t* element) {
  *element = model().fail_element;
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_DET(int16_t* element, float* values) {
  const int e = *element;
  if (!element_number_valid(e)) return 0;
  const Model& m = model();
  const Elements& el = m.ele;
  const bool defined = el.cmp[e] != 0;
  const Component& c = m.comp[el.cmp[e]];
  const double dm = c.soortgew * el.vol[e] * (1.0 - c.porositeit);
  const double total = dm * (1.0 + el.liq[e] + el.ice[e]);
  int16_t local_status = status::kOk;
  double boundary_area = 0.0;
  for (int i = kConnections; i > kConnections - m.con.ncon_bnd; --i) boundary_area += m.con.area[i];

  values[0] = f(el.vol[e] * 1e6);
  values[1] = f(dm * 1000.0);
  values[2] = f(total * 1000.0);
  values[3] = f(el.liq[e]);
  values[4] = defined ? f(aw_from_water(c, el.liq[e], local_status)) : 0.0f;
  values[5] = f(c.krwatergeh);
  values[6] = total != 0.0
                  ? f(dm * (c.soortwdrst + kCpWater * el.liq[e] + kCpIce * el.ice[e]) / total)
                  : 0.0f;
  values[7] = defined ? f(elem_lambda(m, c, el.liq[e], el.ice[e], el.t[e])) : 0.0f;
  values[8] = f(el.t[e]);
  values[9] = f(el.t_prev[e]);
  values[10] = f(el.t_prev2[e]);
  values[11] = f(boundary_area);
  values[12] = f(el.bx_q[e]);
  values[13] = f(el.bx_w[e]);
  values[14] = f(el.bx_w2[e] * 1000.0);
  return 0;
}
