#include "engine/exchange.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/books.h"
#include "engine/boundary.h"
#include "engine/properties.h"

namespace caldon::engine {

namespace {

// Two half-distances in series; a coefficient of 0 on either side conducts nothing.
inline double series(double d1, double k1, double d2, double k2) {
  if (k1 == 0.0 || k2 == 0.0) return 0.0;
  return 1.0 / (d1 / k1 + d2 / k2);
}

// A failure of the connection at element e.
inline void fail(Model& m, int16_t st, int e) {
  m.status = st;
  m.fail_element = static_cast<int16_t>(e);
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
  for (int it = 0; it < boundary_physics::kSurfaceNewtonSteps; ++it) {
    int16_t st = status::kOk;
    double dp;
    const double p = psat(ts, dp, st);
    const double f = a * ts + b * p - c;
    const double step = f / (a + b * dp);
    ts -= step;
    if (std::fabs(step) < boundary_physics::kSurfaceNewtonTolerance) return true;
  }
  return false;
}

// Newton iteration on a1 Ts + a4 PSAT(Ts) (a2 + a3 / (a5 (Ts + 273))) = a6.
// Its four-lane copy: fast_substep.cpp, surf_temp_evap.
bool surf_temp_evap(double a1, double a2, double a3, double a4, double a5, double a6, double& ts) {
  for (int it = 0; it < boundary_physics::kSurfaceNewtonSteps; ++it) {
    int16_t st = status::kOk;
    double dp;
    const double p = psat(ts, dp, st);
    const double tk = ts + kKelvin;
    const double f = a1 * ts + a4 * p * (a2 + a3 / (a5 * tk)) - a6;
    const double df = a1 + a4 * (dp * (a2 + a3 / (a5 * tk)) - p * a3 / (a5 * tk * tk));
    const double step = f / df;
    ts -= step;
    if (std::fabs(step) < boundary_physics::kSurfaceNewtonTolerance) return true;
  }
  return false;
}

// Convective coefficient of slot k: the fixed coefficient of all faces when set,
// else the slot's own fixed coefficient, else the velocity correlation.
// Its four-lane copy: fast_substep.cpp, convective_alpha.
inline double convective_alpha(const Model& m, int k, double tsurf, const Component& c) {
  using namespace boundary_physics;
  const Ambient& am = m.amb;
  if (am.alpha_fix != 0.0) return std::fabs(am.alpha_fix);
  if (am.v[k] < 0.0) return -am.v[k];
  return kAlphaBase +
         (kAlphaStill + (kAlphaPerVelocity - kAlphaVelocityPerDegree * tsurf) * am.v[k]) *
             (1.0 + am.vcoef[k] * c.ruwhlengte) * am.sizef[k];
}

// The share of B's excess over the pair's mean that moves in one sub-step between
// two elements of one soil component.
constexpr double kSoilShareMoved = 0.1;

VapourCache g_cache;
ElementVapour* const g_vapour = g_cache.values;
unsigned* const g_stamp = g_cache.stamp;
unsigned& g_current = g_cache.current;

} // namespace

// Its four-lane copy: fast_substep.cpp, fill_vapour (every element at once).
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

// Its four-lane copy: fast_substep.cpp, fill_vapour.
double vapour_diffusivity(double t) {
  return kDiffusivityFactor * std::pow(1.0 + t / kKelvin, kDiffusivityPower);
}

// The vapour values, the resistance and the conductance of the connection, for
// the vapour rule (add_vapour_sums). Its four-lane copy: fast_substep.cpp,
// vapour_sums (four connections at once).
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

  ConnectionVapour vapour{};
  const ConnectionVapour* flows = nullptr;
  const bool frozen_soil = m.flags.soil && (ta < ca.initvrpunt || tb < cb.initvrpunt);
  if (!frozen_soil) {
    const double difa = ca.difwstcoef;
    const double difb = cb.difwstcoef;
    const bool tight =
        difb > boundary_physics::kVapourTight || difa > boundary_physics::kVapourTight;
    if (tight && difa >= 0.0 && difb >= 0.0) {
      // No vapour passes and the resistance is positive: only the range of the
      // saturation pressure can stop the call.
      const int16_t sa = psat_range(ta);
      const int16_t sb = psat_range(tb);
      if (sa != status::kOk) fail(m, sa, a);
      if (sb != status::kOk) fail(m, sb, b);
      if (m.status != status::kOk) return;
    } else {
      const ElementVapour& va = element_vapour(m, a);
      const ElementVapour& vb = element_vapour(m, b);
      if (va.psat_status != status::kOk) fail(m, va.psat_status, a);
      if (vb.psat_status != status::kOk) fail(m, vb.psat_status, b);
      if (m.status != status::kOk) return;
      const double rv = difa * da / va.dv + difb * db / vb.dv;
      if (rv == 0.0) {
        fail(m, status::kZeroVapourResistance, a);
        return;
      }
      vapour = ConnectionVapour{&va, &vb, rv, tight};
      flows = &vapour;
    }
  }
  const double kh = series(da, el.lambda[a], db, el.lambda[b]) * ar;
  add_vapour_sums(el, a, b, kh, ar, dt, flows);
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
  // The flows that carry their sensible heat: from B to A (p) and from A to B (n).
  double p = 0.0;
  double n = 0.0;
  if (!(ta < ca.initvrpunt || tb < cb.initvrpunt)) {
    // A component at the vapour-tight limit itself already stops liquid water.
    if (!(cb.difwstcoef >= boundary_physics::kVapourTight ||
          ca.difwstcoef >= boundary_physics::kVapourTight)) {
      gw = (el.liq[b] - el.liq[a]) * (ca.soortgew + cb.soortgew) / 2.0 * kw;
      gt = (tb - ta) * kt;
    }
    if (!m.flags.rimvas) {
      const double f = std::exp(-3000.0 / ((ta + tb) / 2.0 + kKelvin));
      gw *= f;
      gt *= f;
    }
    double g = gw + gt;
    p = (std::max(gw, 0.0) + std::max(gt, 0.0)) * ar;
    n = (std::max(-gw, 0.0) + std::max(-gt, 0.0)) * ar;
    if (m.flags.soil && ja == jb) {
      // A tenth of B's excess over the volume-weighted mean moves per sub-step; B's
      // water is its dry mass, (1 - porosity) x density x volume, times its water
      // content, as the element update counts it. Each side's water content then
      // moves by at most a tenth of the pair's difference, so through its at most six
      // connections an element keeps a mean of its own and its neighbours' contents
      // with positive weights: a sub-step of any length never overshoots.
      if (ar != 0.0) {
        const double wm = (el.liq[b] * el.vol[b] + el.liq[a] * el.vol[a]) / (el.vol[a] + el.vol[b]);
        const double dry_mass = (1.0 - cb.porositeit) * cb.soortgew * el.vol[b];
        g = kSoilShareMoved * (el.liq[b] - wm) * dry_mass / (dt * ar);
      } else {
        g = 0.0;
      }
      // The water that moves takes its heat with it: the element update gives the
      // gainer the heat capacity of what it gains, so the source must bring what that
      // water holds, at the temperature of the element it left.
      p = std::max(g, 0.0) * ar;
      n = std::max(-g, 0.0) * ar;
    }
    el.wgain[a] += g * ar * dt;
    el.wgain[b] -= g * ar * dt;
  }

  el.cond[b] += kh + kCpWater * p;
  el.src[b] += kh * ta + kCpWater * n * ta;
  el.cond[a] += kh + kCpWater * n;
  el.src[a] += kh * tb + kCpWater * p * tb;
}

FaceAdjustment face_adjustment(const Model& m, int type) {
  using namespace boundary;
  using namespace boundary_physics;
  FaceAdjustment a;
  auto resist = [&a](double r) {
    a.resisted = true;
    a.resistance = r;
  };
  switch (type) {
    case kVapourTightSurface:
      a.beta_zero = true;
      resist(kVapourTightResistance);
      break;
    case kPartlyTightSurface:
      a.beta_factor = kPartlyTightEvaporation;
      resist(kVapourTightResistance);
      break;
    case kFilmOrHeadspace:
      if (m.flags.jar) {
        a.beta_zero = true;
      } else {
        a.beta_factor = kFilmEvaporation;
        resist(kFilmResistance);
      }
      break;
    case kInsulationOrHeadspace:
      a.beta_zero = true;
      if (!m.flags.jar) resist(kInsulationResistance);
      break;
    case kLightInsulationOrHeadspace:
      a.beta_zero = true;
      if (!m.flags.jar) resist(kLightInsulationResistance);
      break;
    case kScaledAir:
      a.beta_factor = m.amb.t10_evap_fac;
      a.hr_factor = m.amb.t10_rad_fac;
      break;
    default: break;
  }
  return a;
}

namespace {

// One boundary face in one sub-step: its element, type, ambient slot and geometry.
struct Face {
  int i; // the connection slot
  int e;
  const Component& c;
  int type;
  int k;    // the slot named by the type
  int slot; // the slot whose values are read
  double ar;
  double d;
  double dt;
  double te;
};

// The face's coefficients: q the conductance from the element's centre to the face,
// alpha the convective, beta the evaporation and hr the radiation coefficient.
struct Coefficients {
  double q, alpha, beta, hr;
};

constexpr double kSecondsPerHour = 3600.0;
constexpr double kWattsPerKilowatt = 1000.0;

// The air side of a face in one sub-step: h = alpha + hr, the slot's air temperature
// and vapour pressure, and the ground-water inflow pg and outflow ng of the types
// -33 and -34.
struct FaceAir {
  double h = 0.0, tamb = 0.0, pv = 0.0;
  double pg = 0.0, ng = 0.0;
};

// What a face passed in the sub-step, for the books: the water it gave its
// surroundings (kg: to the air, and the ground water that left through it), what it
// added to its element's ELE_COND (W/K) and ELE_SRC (W), and the radiation (W/m2)
// its surface balance absorbed. The heat it gave its surroundings is taken from the
// sums, so that the books say what the element update does with them.
struct FaceFlows {
  double water = 0.0;
  double cond = 0.0;
  double src = 0.0;
  double absorbed = 0.0;
};

// Adds a contribution to the element's conductance and source sums and to the face's flows.
inline void add_heat(Elements& el, int e, FaceFlows& flows, double cond, double src) {
  el.cond[e] += cond;
  el.src[e] += src;
  flows.cond += cond;
  flows.src += src;
}

// Radiation: the linearised coefficient between the surface and the slot's air.
// Its four-lane copy: fast_substep.cpp, face_coefficients.
double radiation_coefficient(const Model& m, int slot, double tsurf) {
  const double tsum = tsurf + kKelvin + m.amb.t[slot] + kKelvin;
  return boundary_physics::kRadiationFactor * m.amb.rad_fac * tsum * tsum * tsum;
}

// Radiation absorbed by the air face of slot 1 (W/m2).
double absorbed_radiation(const Model& m) { return m.amb.abs_fac * m.soil.rad_flux; }

// Air or medium: convection, evaporation and radiation of the slot, changed by the
// face's type; the soil faces have the soil coefficient alone. 'lambda' is the
// element's conductivity.
// Its four-lane copy for the air faces: fast_substep.cpp, face_coefficients.
Coefficients face_coefficients(const Model& m, const Face& f, double lambda) {
  const Elements& el = m.ele;
  const Ambient& am = m.amb;
  Coefficients co;
  co.q = lambda / f.d;
  if (boundary::is_soil(f.type)) {
    co.alpha = m.soil.soil_alpha;
    co.beta = 0.0;
    co.hr = 0.0;
    return co;
  }
  co.alpha = m.flags.rimvas && am.alpha_fix == 0.0 && !(am.v[f.slot] < 0.0)
                 ? boundary_physics::kDryingAlpha
                 : convective_alpha(m, f.slot, el.tsurf[f.e], f.c);
  co.beta = co.alpha * boundary_physics::kLewisFactor * am.evap_fac;
  co.hr = radiation_coefficient(m, f.slot, el.tsurf[f.e]);
  if (boundary::is_water_with_air(f.type)) {
    co.beta = 0.0;
    co.hr = 0.0;
    return co;
  }
  const FaceAdjustment a = face_adjustment(m, f.type);
  if (a.beta_zero) {
    co.beta = 0.0;
  } else {
    co.beta *= a.beta_factor;
  }
  co.hr *= a.hr_factor;
  if (a.resisted) co.q = 1.0 / (1.0 / co.q + boundary_physics::kSeriesBase + a.resistance);
  return co;
}

// Ground water of types -31 to -34. The two that only move water are done here
// (true); the other two leave their flows in pg and ng for the surface rule.
bool ground_water(Model& m, const Face& f, double& pg, double& ng, FaceFlows& flows) {
  using namespace boundary;
  Elements& el = m.ele;
  const double flux =
      m.soil.gw_flow * boundary_physics::kGroundWaterPerUnit / boundary_physics::kSecondsPerYear;
  if (is_water_only(f.type)) {
    const double g = f.type == kWaterIn ? -flux : flux;
    el.tsurf[f.e] = f.te;
    const double taken = g * f.ar * f.dt;
    el.wgain[f.e] -= taken;
    flows.water = taken;
    add_heat(el, f.e, flows, kCpWater * std::max(g, 0.0) * f.ar,
             kCpWater * std::max(-g, 0.0) * f.ar * el.tsurf[f.e]);
    return true;
  }
  const double g = f.type == kWaterInAir ? -flux : flux;
  el.tsurf[f.e] = f.type == kWaterInAir ? m.amb.t[kGroundWaterAirSlot] : f.te;
  const double taken = g * f.dt * f.ar;
  el.wgain[f.e] -= taken;
  flows.water = taken;
  pg = std::max(g, 0.0);
  ng = std::max(-g, 0.0);
  return false;
}

// A face held at the common group temperature.
void group_face(Model& m, const Face& f, double q, FaceFlows& flows) {
  Elements& el = m.ele;
  const double tg = m.amb.group_t;
  el.tsurf[f.e] = tg;
  add_heat(el, f.e, flows, q * f.ar, q * f.ar * tg);
}

// A vapour-tight surface: conduction and the surface balance only.
void vapour_tight_surface(Model& m, const Face& f, double q, double h, double tamb,
                          FaceFlows& flows) {
  Elements& el = m.ele;
  el.tsurf[f.e] = (q * f.te + h * tamb) / (q + h);
  add_heat(el, f.e, flows, q * f.ar, q * f.ar * el.tsurf[f.e]);
}

// A hygroscopic surface: vapour from inside to the surface and on to the air, with
// a film of condensate when the balance needs saturation. False on a failure.
// Its four-lane copy for the air faces: fast_substep.cpp, hygroscopic_faces (with
// dry_surface, wet_surface and face_results).
bool hygroscopic_surface(Model& m, const Face& f, const Coefficients& co, const FaceAir& air,
                         FaceFlows& flows) {
  Elements& el = m.ele;
  const ElementVapour& ve = element_vapour(m, f.e);
  if (ve.psat_status != status::kOk) {
    m.status = ve.psat_status;
    return false;
  }
  const double rho_e = ve.rho;
  const double rint = f.c.difwstcoef * f.d / ve.dv;
  if (rint == 0.0) {
    m.status = status::kZeroVapourResistance;
    return false;
  }
  const double kv = 1.0 / rint;
  double s = co.q * f.te + air.h * air.tamb;
  double absorbed = 0.0;
  if (f.type == boundary::kAir) {
    absorbed = absorbed_radiation(m);
    s += absorbed;
  }

  double a_s = 0.0; // surface activity
  double ps = 0.0;  // saturation pressure at the surface
  bool dried_up = false;
  double film_left = 0.0; // what a film that dries up held
  // The face's own film; its element's holds the films of all its faces.
  double& film = m.con.w2[f.i];
  auto set_film = [&](double w2) {
    el.bx_w2[f.e] = el.bx_w2[f.e] - film + w2;
    film = w2;
  };
  bool wet = film != 0.0;
  if (!wet) {
    const double ts = s / (co.q + air.h);
    ps = psat(ts, m.status);
    surface_psat_status(m.status);
    if (m.status != status::kOk) return false;
    a_s = (rho_e * kv + co.beta * air.pv) / ((kv / ((ts + kKelvin) * kRVapour) + co.beta) * ps);
    if (a_s < 0.0) {
      m.status = status::kSurfaceActivityNegative;
      return false;
    }
    if (a_s < 1.0) {
      el.tsurf[f.e] = ts;
    } else {
      wet = true;
    }
  }
  if (wet) {
    a_s = 1.0;
    double ts = el.tsurf[f.e];
    if (!surf_temp_evap(co.q + air.h, co.beta, kv, kLatentEvap, kRVapour,
                        s + kLatentEvap * (rho_e * kv + co.beta * air.pv), ts)) {
      m.status = status::kSurfaceNoConvergence;
      return false;
    }
    ps = psat(ts, m.status);
    surface_psat_status(m.status);
    if (m.status != status::kOk) return false;
    const double w =
        ((rho_e - ps / ((ts + kKelvin) * kRVapour)) * kv + (air.pv - ps) * co.beta) * f.ar * f.dt;
    if (film + w >= 0.0) {
      set_film(film + w);
      el.tsurf[f.e] = ts;
    } else {
      // The film dries up within the sub-step: the surface temperature carries the
      // latent heat of what the film held, and no absorbed radiation.
      const double old = film;
      set_film(0.0);
      el.tsurf[f.e] =
          (-old * kLatentEvap / (f.dt * f.ar) + air.h * air.tamb + co.q * f.te) / (co.q + air.h);
      absorbed = 0.0;
      dried_up = true;
      film_left = old;
      ps = psat(el.tsurf[f.e], m.status);
      surface_psat_status(m.status);
      if (m.status != status::kOk) return false;
    }
  }
  flows.absorbed = absorbed;
  const double gv = (rho_e - a_s * ps / ((el.tsurf[f.e] + kKelvin) * kRVapour)) * kv;
  const double taken = gv * f.ar * f.dt;
  el.wgain[f.e] -= taken;
  // The air takes what the surface passes on at its activity, the rest of the
  // vapour from inside being the film's; a film that dries up gives the air what it
  // held and what reached it from inside.
  const double to_air = dried_up ? film_left + taken : co.beta * (a_s * ps - air.pv) * f.ar * f.dt;
  flows.water += to_air;
  const double p = (std::max(gv, 0.0) + air.pg) * f.ar;
  const double n = (std::max(-gv, 0.0) + air.ng) * f.ar;
  const double tx = (a_s >= 1.0 && !boundary::is_water_with_air(f.type)) ? el.tsurf[f.e] : air.tamb;
  add_heat(el, f.e, flows, co.q * f.ar + kCpWater * p,
           co.q * f.ar * el.tsurf[f.e] - kLatentEvap * p + (kCpWater * tx + kLatentEvap) * n);
  return true;
}

// A liquid surface: a standing film is taken up first; the surface is saturated, or
// under the drying tag dries by the drying rule. False on a failure.
bool liquid_surface(Model& m, const Face& f, const Coefficients& co, const FaceAir& air,
                    FaceFlows& flows) {
  using namespace boundary_physics;
  Elements& el = m.ele;
  double& standing = m.con.w2[f.i];
  if (standing > 0.0) {
    // The element takes up the face's film with its heat: nothing of it leaves.
    const double film = standing;
    el.wgain[f.e] += film;
    const double heat = film / f.dt * kCpWater * el.tsurf[f.e];
    el.src[f.e] += heat;
    flows.src += heat;
    el.bx_w2[f.e] -= film;
    standing = 0.0;
  }
  double g_e;
  if (!m.flags.rimvas) {
    const double s1 = air.h * air.tamb + co.q * f.te + kLatentEvap * co.beta * air.pv;
    const double absorbed = absorbed_radiation(m);
    if (co.beta == 0.0 && f.type == boundary::kAir && absorbed > 0.0) {
      el.tsurf[f.e] = (s1 + absorbed) / (co.q + air.h);
      flows.absorbed = absorbed;
    } else {
      double ts = el.tsurf[f.e];
      const bool found = surf_temp(co.q + air.h, kLatentEvap * co.beta, s1, ts);
      el.tsurf[f.e] = ts;
      if (!found) {
        m.status = status::kSurfaceNoConvergence;
        return false;
      }
    }
    const double ps = psat(el.tsurf[f.e], m.status);
    surface_psat_status(m.status);
    if (m.status != status::kOk) return false;
    g_e = (ps - air.pv) * co.beta;
  } else {
    const double liq = el.liq[f.e];
    if (liq >= kDryingWet) {
      el.tsurf[f.e] = kDryingBoil;
      g_e = (co.q * (f.te - kDryingBoil) - air.h * (kDryingBoil - air.tamb)) / kLatentEvap;
    } else {
      const double x = (kDryingWet - liq) / kDryingSpan;
      el.tsurf[f.e] = kDryingBoil + x * x * (air.tamb - kDryingBoil);
      g_e = (co.q * (f.te - el.tsurf[f.e]) - air.h * (el.tsurf[f.e] - air.tamb)) /
            (kLatentEvap + kDryingBinding * std::exp(-liq / kDryingBindingScale));
    }
  }
  const double taken = g_e * f.ar * f.dt;
  el.wgain[f.e] -= taken;
  flows.water += taken;
  const double p = (std::max(g_e, 0.0) + air.pg) * f.ar;
  const double n = (std::max(-g_e, 0.0) + air.ng) * f.ar;
  const double ty = boundary::is_water_with_air(f.type) ? air.tamb : el.tsurf[f.e];
  add_heat(el, f.e, flows, co.q * f.ar + kCpWater * p,
           co.q * f.ar * el.tsurf[f.e] + kCpWater * n * ty);
  return true;
}

// Books what the face gave its surroundings in the sub-step: its water, and the heat
// its element lost through it, the face's sums taken at the element's present
// temperature as the element update takes them, plus the radiation its surface
// absorbed (which the surroundings did not give). For the soil faces the ground
// loop's fluid takes what the surface passes on to it.
// Its four-lane copy for the hygroscopic air faces: fast_substep.cpp, face_results.
void book_surroundings(Model& m, const Face& f, double h, double tamb, const FaceFlows& flows) {
  Elements& el = m.ele;
  SoilValues& soil = m.soil;
  const int e = f.e;
  const double dt = f.dt;
  el.bx_w[e] += flows.water;
  const double given = flows.cond * f.te - flows.src + flows.absorbed * f.ar;
  if (books_with_update(f.type)) {
    el.bx_q_sub[e] += given * dt;
  } else {
    el.bx_q[e] += given * dt;
    el.bx_q_loop[e] += given * dt;
  }
  if (boundary::is_soil(f.type)) {
    // A soil face neither evaporates nor radiates: the loop's fluid takes what the
    // surface gives it by convection.
    const double qa = h * f.ar * (el.tsurf[e] - tamb);
    const int k = f.k;
    if (soil.soil_mode == 1) soil.loop_q_hour += qa * dt;
    soil.loop_q_day += qa * dt;
    // The first soil slots keep a day's total each.
    if (k <= boundary::kSoilDayLastSlot) soil.soil_e_day[k - boundary::kSoilDayOffset] += qa * dt;
    // The limit is in kWh.
    if (soil.loop_q_limit * kSecondsPerHour * kWattsPerKilowatt <= soil.loop_q_day) {
      soil.soil_alpha = 0.0;
    }
  }
}

// Boundary connection i as one face of its element.
Face face_of(const Model& m, int i) {
  const Connections& cn = m.con;
  const int e = cn.ele[i];
  const int type = cn.nb[i];
  return Face{.i = i,
              .e = e,
              .c = m.comp[m.ele.cmp[e]],
              .type = type,
              .k = -type,
              .slot = boundary::ambient_slot(type),
              .ar = cn.area[i],
              .d = cn.da[i],
              .dt = m.tv.dt_sub,
              .te = m.ele.t[e]};
}

} // namespace

namespace {

// The change of the saturation vapour density p / ((T + 273) Rv) with T (kg/(m3 K)), at
// the pressure p and its derivative dp.
double vapour_density_slope(double p, double dp, double t) {
  const double tk = t + kKelvin;
  return (dp - p / tk) / (tk * kRVapour);
}

// What face f passes on to its surroundings per degree of its element's temperature, with
// its surface in balance (W/K): the face conductance q in series with the air side h, and
// where water leaves or reaches the surface, the change of that latent flow with the
// temperatures, at the element's and the surface's temperatures of the last sub-step.
// - A liquid surface is saturated at its own temperature Ts: its evaporation adds
//   L beta dPsat/dTs to the air side.
// - A hygroscopic surface with a film is saturated as well, and the vapour reaching it from
//   inside adds L kv drho/dT beside q, at the element's and at the surface's side.
// - A dry hygroscopic surface passes the vapour from inside straight on to the air: its
//   latent flow follows the element's vapour density through the vapour conductances of
//   the inside and the air in series, beside the sensible exchange.
// The drying tag's surface, held at its drying temperature, keeps the sensible exchange.
double onward_conductance(const Model& m, const Face& f, const Coefficients& co, double h) {
  const double q = co.q;
  const bool evaporates = !boundary::is_group(f.type) && !boundary::is_soil(f.type) &&
                          f.c.difwstcoef <= boundary_physics::kVapourTight && !m.flags.rimvas;
  if (!evaporates) return f.ar / (1.0 / q + 1.0 / h);
  const Elements& el = m.ele;
  const double ts = el.tsurf[f.e];
  int16_t ignored = status::kOk;
  double dps;
  const double ps = psat(ts, dps, ignored);
  const double air = h + kLatentEvap * co.beta * dps;
  if (el.liq[f.e] > f.c.krwatergeh) return f.ar / (1.0 / q + 1.0 / air);
  const double rint = f.c.difwstcoef * f.d / vapour_diffusivity(f.te);
  if (!(rint > 0.0)) return f.ar / (1.0 / q + 1.0 / h);
  const double kv = 1.0 / rint;
  double dpe;
  const double pe = psat(f.te, dpe, ignored);
  const double aw = aw_from_water(f.c, el.liq[f.e], ignored);
  const double inside = kLatentEvap * kv * aw * vapour_density_slope(pe, dpe, f.te);
  if (m.con.w2[f.i] != 0.0) {
    const double at_surface = kLatentEvap * kv * vapour_density_slope(ps, dps, ts);
    return f.ar * (q + inside) * air / (q + at_surface + air);
  }
  // The inside's vapour conductance as one of vapour pressure at the surface, in series with
  // the air's: the air's share of the two resistances passes the inside's change on.
  const double kp = kv / ((ts + kKelvin) * kRVapour);
  const double air_share = co.beta > 0.0 ? co.beta / (kp + co.beta) : 0.0;
  return f.ar / (1.0 / q + 1.0 / h) + f.ar * inside * air_share;
}

} // namespace

FaceConductances face_conductances(const Model& m, int i, double lambda) {
  const Face f = face_of(m, i);
  const Coefficients co = face_coefficients(m, f, lambda);
  // A face held at the group temperature passes its heat on by convection alone (the
  // group's mean); the soil and ground-water faces have no radiation coefficient.
  const double h = boundary::is_group(f.type) ? co.alpha : co.alpha + co.hr;
  FaceConductances g;
  g.inward = co.q * f.ar;
  if (co.q > 0.0 && h > 0.0) g.onward = onward_conductance(m, f, co, h);
  return g;
}

// Its four-lane copy for the hygroscopic air faces: fast_substep.cpp,
// hygroscopic_faces (fast_boundary_exchange takes every other face here).
double boundary_exchange(Model& m, int i) {
  m.status = status::kOk;
  const Face f = face_of(m, i);
  const int e = f.e;
  const int type = f.type;

  const Coefficients co = face_coefficients(m, f, m.ele.lambda[e]);
  // The coefficient for the mean: none for the soil faces and the air faces beyond slot 34.
  const double alpha_out =
      (boundary::is_soil(type) || type <= boundary::kPlainAirFirst) ? 0.0 : co.alpha;

  FaceFlows flows;
  FaceAir air;
  if (boundary::is_ground_water(type) && ground_water(m, f, air.pg, air.ng, flows)) {
    book_surroundings(m, f, 0.0, 0.0, flows);
    return alpha_out;
  }

  air.h = co.hr + co.alpha;
  air.tamb = m.amb.t[f.slot];
  air.pv = m.amb.pv[f.slot];
  bool computed = true;
  if (boundary::is_group(type)) {
    group_face(m, f, co.q, flows);
  } else if (f.c.difwstcoef > boundary_physics::kVapourTight) {
    vapour_tight_surface(m, f, co.q, air.h, air.tamb, flows);
  } else if (m.ele.liq[e] <= f.c.krwatergeh) {
    computed = hygroscopic_surface(m, f, co, air, flows);
  } else {
    computed = liquid_surface(m, f, co, air, flows);
  }
  if (!computed) {
    m.fail_element = static_cast<int16_t>(e);
    return alpha_out;
  }
  book_surroundings(m, f, air.h, air.tamb, flows);
  return alpha_out;
}

void group_mean_temp(Model& m) {
  const Connections& cn = m.con;
  const Elements& el = m.ele;
  double sa = 0.0, sat = 0.0, sq = 0.0, sqt = 0.0;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    const int type = cn.nb[i];
    if (!boundary::is_group(type) || cn.area[i] == 0.0) continue;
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
