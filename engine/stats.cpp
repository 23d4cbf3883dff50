#include "engine/stats.h"

#include <cmath>

namespace caldon::engine {

namespace {

template <typename Value> void range(const Model& m, Statistic& s, int exclude, Value value) {
  for (int e = 0; e <= m.tot.maxele; ++e) {
    const int c = m.ele.cmp[e];
    if (c == 0 || c == exclude) continue;
    const double v = value(e);
    if (v > s.highest) {
      s.highest = v;
      s.highest_element = e;
    }
    if (v < s.lowest) {
      s.lowest = v;
      s.lowest_element = e;
    }
  }
}

// Dry-mass-weighted statistic of a water quantity.
template <typename Value> Statistic mass_weighted(const Model& m, Value value) {
  Statistic s;
  range(m, s, 0, value);
  double sum = 0.0, mass = 0.0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    const Component& c = m.comp[m.ele.cmp[e]];
    const double dm = c.soortgew * m.ele.vol[e] * (1.0 - c.porositeit);
    sum += value(e) * dm;
    mass += dm;
  }
  s.mean = mass != 0.0 ? sum / mass : 0.0;
  return s;
}

} // namespace

void temperature_range(const Model& m, Statistic& s, int exclude) {
  range(m, s, exclude, [&m](int e) { return m.ele.t[e]; });
}

Statistic temp_stats(const Model& m, int exclude) {
  Statistic s;
  temperature_range(m, s, exclude);
  if (s.highest == s.lowest) {
    s.mean = s.highest;
    return s;
  }
  // Enthalpy-mean temperature: the uniform temperature holding the same enthalpy,
  // with the water of components whose freezing point is at or above the
  // threshold frozen to equilibrium.
  double h = 0.0;
  for (int pass = 0; pass <= kComponents + 1; ++pass) {
    double enth = 0.0, cd = 0.0, wf = 0.0, wtf = 0.0, aliq = 0.0;
    double next = -1000.0;
    for (int e = 0; e <= m.tot.maxele; ++e) {
      const int ci = m.ele.cmp[e];
      if (ci == 0 || ci == exclude) continue;
      const Component& c = m.comp[ci];
      const double dm = c.soortgew * m.ele.vol[e] * (1.0 - c.porositeit);
      const double liq = m.ele.liq[e];
      const double ice = m.ele.ice[e];
      const double w = dm * (liq + ice);
      const double tf = c.initvrpunt;
      enth += dm * (c.soortwdrst + kCpWater * liq + kCpIce * ice) * m.ele.t[e] -
              kLatentFusion * dm * ice;
      cd += dm * c.soortwdrst;
      if (tf >= h) {
        wf += w;
        wtf += w * tf;
      } else {
        aliq += kCpWater * w;
        if (tf > next) next = tf;
      }
    }
    const double cf = cd + aliq + kCpIce * wf;
    const double b = kCpWaterIce * wtf - kLatentFusion * wf - enth;
    const double d = kLatentFusion * wtf;
    if (cf == 0.0) {
      s.mean = s.highest;
      return s;
    }
    if (d == 0.0) {
      s.mean = enth / cf;
    } else {
      const double disc = b * b - 4.0 * cf * d;
      const double root = disc > 0.0 ? std::sqrt(disc) : 0.0;
      s.mean = (-b + root) / (2.0 * cf);
      if (s.mean > s.highest) s.mean = (-b - root) / (2.0 * cf);
    }
    if (!(s.mean < next)) break;
    h = next;
  }
  return s;
}

Statistic water_stats(const Model& m) {
  return mass_weighted(m, [&m](int e) { return m.ele.liq[e] + m.ele.ice[e]; });
}

Statistic liquid_stats(const Model& m) {
  return mass_weighted(m, [&m](int e) { return m.ele.liq[e]; });
}

Statistic ice_stats(const Model& m) {
  return mass_weighted(m, [&m](int e) { return m.ele.ice[e]; });
}

} // namespace caldon::engine
