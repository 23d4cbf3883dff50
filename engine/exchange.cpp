#include "engine/exchange.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/properties.h"

namespace caldon::engine {

namespace {

// Two half-distances in series; a coefficient of 0 on either side conducts nothing.
inline double series(double d1, double k1, double d2, double k2) {
  if (k1 == 0.0 || k2 == 0.0) return 0.0;
  return 1.0 / (d1 / k1 + d2 / k2);
}

// A saturation-pressure failure at the surface: too cold reads as 57.
inline void surface_psat_status(int16_t& st) {
  if (st == status::kPsatLow) st = status::kSurfaceTooCold;
}

inline double vapour_density(double activity, double p, double t) {
  return activity * p / ((t + kKelvin) * kRVapour);
}

// Newton iteration on a x Ts + b x PSAT(Ts) = c.
bool surf_temp(double a, double b, double c, double& ts) {
  for (int it = 0; it < 100; ++it) {
    int16_t st = status::kOk;
    double dp;
    const double p = psat(ts, dp, st);
    const double f = a * ts + b * p - c;
    const double step = f / (a + b * dp);
    ts -= step;
    if (std::fabs(step) < 0.01) return true;
  }
  return false;
}

// Newton iteration on a1 Ts + a4 PSAT(Ts) (a2 + a3 / (a5 (Ts + 273))) = a6.
bool surf_temp_evap(double a1, double a2, double a3, double a4, double a5, double a6, double& ts) {
  for (int it = 0; it < 100; ++it) {
    int16_t st = status::kOk;
    double dp;
    const double p = psat(ts, dp, st);
    const double tk = ts + kKelvin;
    const double f = a1 * ts + a4 * p * (a2 + a3 / (a5 * tk)) - a6;
    const double df = a1 + a4 * (dp * (a2 + a3 / (a5 * tk)) - p * a3 / (a5 * tk * tk));
    const double step = f / df;
    ts -= step;
    if (std::fabs(step) < 0.01) return true;
  }
  return false;
}

// Convective coefficient of slot k from the velocity correlation (steps 3.1 to 3.3).
inline double convective_alpha(const Model& m, int k, double tsurf, const Component& c) {
  const Ambient& am = m.amb;
  if (am.alpha_fix != 0.0) return std::fabs(am.alpha_fix);
  if (am.v[k] < 0.0) return -am.v[k];
  return 4.57 + (0.64 + (3.51 - 0.0125 * tsurf) * am.v[k]) * (1.0 + am.vcoef[k] * c.ruwhlengte) *
                    am.sizef[k];
}

VapourCache g_cache;
ElementVapour* const g_vapour = g_cache.values;
unsigned* const g_stamp = g_cache.stamp;
unsigned& g_current = g_cache.current;

} // namespace

const ElementVapour& element_vapour(const Model& m, int e) {
  ElementVapour& v = g_vapour[e];
  if (g_stamp[e] != g_current) {
    g_stamp[e] = g_current;
    const double t = m.ele.t[e];
    v.psat_status = status::kOk;
    v.p = psat(t, v.psat_status);
    // An activity outside the sorption table is used as extrapolated.
    int16_t ignored = status::kOk;
    v.aw = aw_from_water(m.comp[m.ele.cmp[e]], m.ele.liq[e], ignored);
    v.rho = vapour_density(v.aw, v.p, t);
    v.dv = vapour_diffusivity(t);
  }
  return v;
}

VapourCache& vapour_cache() { return g_cache; }

void begin_sub_step() {
  if (++g_current == 0) {
    std::fill(g_stamp, g_stamp + kElementSlots, 0u);
    g_current = 1;
  }
}

double vapour_diffusivity(double t) {
  return kDiffusivityFactor * std::pow(1.0 + t / kKelvin, kDiffusivityPower);
}

void con_vapour(Model& m, int a, int b, int i) {
  Elements& el = m.ele;
  const Connections& cn = m.con;
  const Component& ca = m.comp[el.cmp[a]];
  const Component& cb = m.comp[el.cmp[b]];
  const double da = cn.da[i];
  const double db = cn.db[i];
  const double ar = cn.area[i];
  const double dt = m.tv.dt_sub;
  const double ta = el.t[a];
  const double tb = el.t[b];

  double g = 0.0;
  const bool frozen_soil = m.flags.soil && (ta < ca.initvrpunt || tb < cb.initvrpunt);
  if (!frozen_soil) {
    const double difa = ca.difwstcoef;
    const double difb = cb.difwstcoef;
    const bool tight = difb > 1000.0 || difa > 1000.0;
    if (tight && difa >= 0.0 && difb >= 0.0) {
      // No vapour passes and the resistance is positive: only the range of the
      // saturation pressure can stop the call.
      const int16_t sa = psat_range(ta);
      const int16_t sb = psat_range(tb);
      if (sa != status::kOk) m.status = sa;
      if (sb != status::kOk) m.status = sb;
      if (m.status != status::kOk) return;
    } else {
      const ElementVapour& va = element_vapour(m, a);
      const ElementVapour& vb = element_vapour(m, b);
      if (va.psat_status != status::kOk) m.status = va.psat_status;
      if (vb.psat_status != status::kOk) m.status = vb.psat_status;
      if (m.status != status::kOk) return;
      const double rv = difa * da / va.dv + difb * db / vb.dv;
      if (rv == 0.0) {
        m.status = status::kZeroVapourResistance;
        return;
      }
      g = tight ? 0.0 : (vb.rho - va.rho) / rv;
      el.wgain[a] += g * ar * dt;
      el.wgain[b] -= g * ar * dt;
    }
  }

  const double p = std::max(g, 0.0) * ar;
  const double n = std::max(-g, 0.0) * ar;
  const double kh = series(da, el.lambda[a], db, el.lambda[b]) * ar;
  el.cond[b] += kh + kCpWater * p;
  el.src[b] += kh * ta - kLatentEvap * p + (kCpWater * ta + kLatentEvap) * n;
  el.cond[a] += kh + kCpWater * n;
  el.src[a] += kh * tb - kLatentEvap * n + (kCpWater * tb + kLatentEvap) * p;
}

void con_liquid(Model& m, int a, int b, int i) {
  Elements& el = m.ele;
  const Connections& cn = m.con;
  const int ja = el.cmp[a];
  const int jb = el.cmp[b];
  const Component& ca = m.comp[ja];
  const Component& cb = m.comp[jb];
  const double da = cn.da[i];
  const double db = cn.db[i];
  const double ar = cn.area[i];
  const double dt = m.tv.dt_sub;
  const double ta = el.t[a];
  const double tb = el.t[b];

  double kappa_a = ca.vverefcoef;
  double kappa_b = cb.vverefcoef;
  if (m.flags.rimvas) {
    kappa_a = ca.vverefcoef * std::exp(-1580.0 / (ta + kKelvin) - 0.0672 / el.liq[a]);
    kappa_b = cb.vverefcoef * std::exp(-1580.0 / (tb + kKelvin) - 0.0672 / el.liq[b]);
  }
  const double kw = series(da, kappa_a, db, kappa_b);
  const double kt = series(da, ca.thtrnscoef, db, cb.thtrnscoef);
  const double kh = series(da, el.lambda[a], db, el.lambda[b]) * ar;

  double gw = 0.0;
  double gt = 0.0;
  if (!(ta < ca.initvrpunt || tb < cb.initvrpunt)) {
    if (!(cb.difwstcoef >= 1000.0 || ca.difwstcoef >= 1000.0)) {
      gw = (el.liq[b] - el.liq[a]) * (ca.soortgew + cb.soortgew) / 2.0 * kw;
      gt = (tb - ta) * kt;
    }
    if (!m.flags.rimvas) {
      const double f = std::exp(-3000.0 / ((ta + tb) / 2.0 + kKelvin));
      gw *= f;
      gt *= f;
    }
    double g = gw + gt;
    if (m.flags.soil && ja == jb) {
      // A tenth of B's excess over the volume-weighted mean moves per sub-step.
      if (ar != 0.0) {
        const double wm = (el.liq[b] * el.vol[b] + el.liq[a] * el.vol[a]) / (el.vol[a] + el.vol[b]);
        g = 0.1 * (el.liq[b] - wm) * cb.soortgew * el.vol[b] / (dt * ar);
      } else {
        g = 0.0;
      }
    }
    el.wgain[a] += g * ar * dt;
    el.wgain[b] -= g * ar * dt;
  }

  const double p = (std::max(gw, 0.0) + std::max(gt, 0.0)) * ar;
  const double n = (std::max(-gw, 0.0) + std::max(-gt, 0.0)) * ar;
  el.cond[b] += kh + kCpWater * p;
  el.src[b] += kh * ta + kCpWater * n * ta;
  el.cond[a] += kh + kCpWater * n;
  el.src[a] += kh * tb + kCpWater * p * tb;
}

double boundary_exchange(Model& m, int i) {
  m.status = status::kOk;
  Elements& el = m.ele;
  Ambient& am = m.amb;
  SoilValues& soil = m.soil;
  const Connections& cn = m.con;
  const int e = cn.ele[i];
  const Component& c = m.comp[el.cmp[e]];
  const int type = cn.nb[i];
  const int k = -type;
  const double ar = cn.area[i];
  const double d = cn.da[i];
  const double dt = m.tv.dt_sub;
  const double te = el.t[e];

  double q = el.lambda[e] / d;
  const int kk = (type == -33 || type == -34) ? 10 : k;
  const bool soil_slot = k >= 11 && k <= 30;
  const bool group_face = type == -3 || type == -4;

  double alpha, beta, hr;
  if (soil_slot) {
    alpha = soil.soil_alpha;
    beta = 0.0;
    hr = 0.0;
  } else {
    alpha = m.flags.rimvas && am.alpha_fix == 0.0 && !(am.v[kk] < 0.0)
                ? 119.84
                : convective_alpha(m, kk, el.tsurf[e], c);
    beta = alpha * 6.1e-9 * am.evap_fac;
    const double tsum = el.tsurf[e] + kKelvin + am.t[kk] + kKelvin;
    hr = 1.0858e-8 * am.rad_fac * tsum * tsum * tsum;
    auto resist = [&q](double r) { q = 1.0 / (1.0 / q + 1.0 / 24.0 + r); };
    switch (type) {
      case -5:
        beta = 0.0;
        resist(0.0005);
        break;
      case -6:
        beta *= 0.1;
        resist(0.0005);
        break;
      case -7:
        if (m.flags.jar) {
          beta = 0.0;
        } else {
          beta *= 0.01;
          resist(0.0033333);
        }
        break;
      case -8:
        beta = 0.0;
        if (!m.flags.jar) resist(0.757576);
        break;
      case -9:
        beta = 0.0;
        if (!m.flags.jar) resist(0.151515);
        break;
      case -10:
        beta *= am.t10_evap_fac;
        hr *= am.t10_rad_fac;
        break;
      case -33:
      case -34:
        beta = 0.0;
        hr = 0.0;
        break;
      default: break;
    }
  }
  const double alpha_out = (soil_slot || k >= 35) ? 0.0 : alpha;

  // Ground water.
  double pg = 0.0;
  double ng = 0.0;
  if (type <= -31 && type >= -34) {
    const double f = soil.gw_flow * 300.0 / 31536000.0;
    if (type == -31 || type == -32) {
      const double g = type == -31 ? -f : f;
      el.tsurf[e] = te;
      el.wgain[e] -= g * ar * dt;
      el.cond[e] += kCpWater * std::max(g, 0.0) * ar;
      el.src[e] += kCpWater * std::max(-g, 0.0) * ar * el.tsurf[e];
      return alpha_out;
    }
    const double g = type == -33 ? -f : f;
    el.tsurf[e] = type == -33 ? am.t[10] : te;
    el.wgain[e] -= g * dt * ar;
    pg = std::max(g, 0.0);
    ng = std::max(-g, 0.0);
  }

  const double h = hr + alpha;
  const double tamb = am.t[kk];
  const double pv = am.pv[kk];
  double a_s = 0.0; // surface activity
  double ps = 0.0;  // saturation pressure at the surface
  double ge = 0.0;  // evaporation to the air
  bool rimvas_liquid = false;
  double g_rimvas = 0.0;

  if (group_face) {
    el.tsurf[e] = am.group_t;
    el.cond[e] += q * ar;
    el.src[e] += q * ar * am.group_t;
  } else if (c.difwstcoef > 1000.0) {
    // Vapour-tight surface.
    el.tsurf[e] = (q * te + h * tamb) / (q + h);
    el.cond[e] += q * ar;
    el.src[e] += q * ar * el.tsurf[e];
  } else if (el.liq[e] <= c.krwatergeh) {
    // Hygroscopic surface.
    const ElementVapour& ve = element_vapour(m, e);
    if (ve.psat_status != status::kOk) {
      m.status = ve.psat_status;
      return alpha_out;
    }
    const double rho_e = ve.rho;
    const double rint = c.difwstcoef * d / ve.dv;
    if (rint == 0.0) {
      m.status = status::kZeroVapourResistance;
      return alpha_out;
    }
    const double kv = 1.0 / rint;
    double s = q * te + h * tamb;
    if (k == 1) s += am.abs_fac * soil.rad_flux;

    bool wet = el.bx_w2[e] != 0.0;
    if (!wet) {
      const double ts = s / (q + h);
      ps = psat(ts, m.status);
      surface_psat_status(m.status);
      if (m.status != status::kOk) return alpha_out;
      a_s = (rho_e * kv + beta * pv) / ((kv / ((ts + kKelvin) * kRVapour) + beta) * ps);
      if (a_s < 0.0) {
        m.status = status::kSurfaceActivityNegative;
        return alpha_out;
      }
      if (a_s < 1.0) {
        el.tsurf[e] = ts;
      } else {
        wet = true;
      }
    }
    if (wet) {
      a_s = 1.0;
      double ts = el.tsurf[e];
      if (!surf_temp_evap(q + h, beta, kv, kLatentEvap, kRVapour,
                          s + kLatentEvap * (rho_e * kv + beta * pv), ts)) {
        m.status = status::kSurfaceNoConvergence;
        return alpha_out;
      }
      ps = psat(ts, m.status);
      surface_psat_status(m.status);
      if (m.status != status::kOk) return alpha_out;
      const double w =
          ((rho_e - ps / ((ts + kKelvin) * kRVapour)) * kv + (pv - ps) * beta) * ar * dt;
      if (el.bx_w2[e] + w >= 0.0) {
        el.bx_w2[e] += w;
        el.tsurf[e] = ts;
      } else {
        // The film dries up within the sub-step.
        const double old = el.bx_w2[e];
        el.bx_w2[e] = 0.0;
        el.tsurf[e] = (-old * kLatentEvap / (dt * ar) + h * tamb + q * te) / (q + h);
        ps = psat(el.tsurf[e], m.status);
        surface_psat_status(m.status);
        if (m.status != status::kOk) return alpha_out;
      }
    }
    const double gv = (rho_e - a_s * ps / ((el.tsurf[e] + kKelvin) * kRVapour)) * kv;
    el.wgain[e] -= gv * ar * dt;
    const double p = (std::max(gv, 0.0) + pg) * ar;
    const double n = (std::max(-gv, 0.0) + ng) * ar;
    el.cond[e] += q * ar + kCpWater * p;
    const double tx = (a_s >= 1.0 && type != -33 && type != -34) ? el.tsurf[e] : tamb;
    el.src[e] += q * ar * el.tsurf[e] - kLatentEvap * p + (kCpWater * tx + kLatentEvap) * n;
    ge = beta * (a_s * ps - pv);
  } else {
    // Liquid surface: a standing film is taken up first.
    if (el.bx_w2[e] > 0.0) {
      el.wgain[e] += el.bx_w2[e];
      el.src[e] += el.bx_w2[e] / dt * kCpWater * el.tsurf[e];
      el.bx_w2[e] = 0.0;
    }
    double g_e;
    if (!m.flags.rimvas) {
      a_s = 1.0;
      const double s1 = h * tamb + q * te + kLatentEvap * beta * pv;
      const double absorbed = am.abs_fac * soil.rad_flux;
      if (beta == 0.0 && k == 1 && absorbed > 0.0) {
        el.tsurf[e] = (s1 + absorbed) / (q + h);
      } else {
        double ts = el.tsurf[e];
        const bool found = surf_temp(q + h, kLatentEvap * beta, s1, ts);
        el.tsurf[e] = ts;
        if (!found) {
          m.status = status::kSurfaceNoConvergence;
          return alpha_out;
        }
      }
      ps = psat(el.tsurf[e], m.status);
      surface_psat_status(m.status);
      if (m.status != status::kOk) return alpha_out;
      g_e = (ps - pv) * beta;
      ge = beta * (a_s * ps - pv);
    } else {
      rimvas_liquid = true;
      const double liq = el.liq[e];
      if (liq >= 0.3) {
        a_s = 1.0;
        el.tsurf[e] = 100.0;
        g_e = (q * (te - 100.0) - h * (100.0 - tamb)) / kLatentEvap;
      } else {
        const double x = (0.3 - liq) / 0.2637;
        el.tsurf[e] = 100.0 + x * x * (tamb - 100.0);
        g_e = (q * (te - el.tsurf[e]) - h * (el.tsurf[e] - tamb)) /
              (kLatentEvap + 2000000.0 * std::exp(-liq / 0.081));
      }
      g_rimvas = g_e;
      ge = g_e;
    }
    el.wgain[e] -= g_e * ar * dt;
    const double p = (std::max(g_e, 0.0) + pg) * ar;
    const double n = (std::max(-g_e, 0.0) + ng) * ar;
    el.cond[e] += q * ar + kCpWater * p;
    const double ty = (type == -33 || type == -34) ? tamb : el.tsurf[e];
    el.src[e] += q * ar * el.tsurf[e] + kCpWater * n * ty;
  }

  // Booking for the surroundings.
  double qa;
  if (rimvas_liquid) {
    qa = h * ar * (el.tsurf[e] - tamb) + (kCpWater * el.tsurf[e] + kLatentEvap) * g_rimvas * ar;
  } else {
    const double tz = a_s < 1.0 ? te : el.tsurf[e];
    qa = h * ar * (el.tsurf[e] - tamb) + (kCpWater * tz + kLatentEvap) * std::max(ge, 0.0) * ar -
         (kCpWater * tamb + kLatentEvap) * std::max(-ge, 0.0) * ar;
  }
  el.bx_w[e] += ge * ar * dt;
  el.bx_q[e] += qa * dt;
  if (soil_slot) {
    if (soil.soil_mode == 1) soil.loop_q_hour += qa * dt;
    soil.loop_q_day += qa * dt;
    if (k <= 20) soil.soil_e_day[k - 10] += qa * dt;
    if (soil.loop_q_limit * 3600.0 * 1000.0 <= soil.loop_q_day) soil.soil_alpha = 0.0;
  }
  return alpha_out;
}

void group_mean_temp(Model& m) {
  const Connections& cn = m.con;
  const Elements& el = m.ele;
  double sa = 0.0, sat = 0.0, sq = 0.0, sqt = 0.0;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    const int type = cn.nb[i];
    if ((type != -3 && type != -4) || cn.area[i] == 0.0) continue;
    const int e = cn.ele[i];
    const int k = -type;
    const double ar = cn.area[i];
    const double alpha = convective_alpha(m, k, el.tsurf[e], m.comp[el.cmp[e]]);
    const double qd = el.lambda[e] / cn.da[i];
    sa += alpha * ar;
    sat += alpha * ar * m.amb.t[k];
    sq += qd * ar;
    sqt += qd * ar * el.t[e];
  }
  // Without a conducting group face the group temperature stays as it was.
  if (sq + sa != 0.0) m.amb.group_t = (sqt + sat) / (sq + sa);
}

} // namespace caldon::engine
