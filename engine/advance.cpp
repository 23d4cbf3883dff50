// Time advance: S_ADVA splits an interval into equal sub-steps and runs the
// exchange and the three-level element update in each of them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/books.h"
#include "engine/boundary.h"
#include "engine/caldon_api.h"
#include "engine/exchange.h"
#include "engine/export.h"
#include "engine/fast_paths.h"
#include "engine/fast_substep.h"
#include "engine/jar_hooks.h"
#include "engine/properties.h"
#include "engine/staged_exchange.h"
#include "engine/state.h"
#include "engine/stats.h"
#include "engine/update_rule.h"

using namespace caldon::engine;

namespace {

constexpr int kMaxSubSteps = 32767;

// The sub-step length (s) when nothing limits it: a day.
constexpr double kLongestSubStep = 86400.0;
// Below 0 or above 90 degrees the internal limit is divided by ten.
constexpr double kLowestPlainTemperature = 0.0;
constexpr double kHighestPlainTemperature = 90.0;
constexpr double kColdOrHotShare = 0.1;
// A fixed request above 5.5 times a limit is cut to 5 times it; a sub-step grows
// by as much from the previous one, and shrinks below 0.18 times it to 0.2 times.
constexpr double kRequestCutAbove = 5.5;
constexpr double kRequestCutTo = 5.0;
constexpr double kShrinkCutBelow = 0.18;
constexpr double kShrinkCutTo = 0.2;

// An element that exchanges heat through a boundary face: the three-level update
// takes the face's conductance G (centre to face) as its own, and so runs the
// exchange with the surroundings (conductance Gs, the face onwards) too fast by
// about half of (dt G / C) x (dt Gs / C), C the heat capacity. The automatic
// sub-step keeps that product at or below this share, which holds the exchange
// within 5 % of its rate; larger products ring across the surroundings'
// temperature, as thin sheets showed.
constexpr double kExchangeErrorShare = 0.1;
// The faster exchange puts the element ahead of its course by a part of the
// difference it has to cover to its surroundings' temperature, a part that grows
// with the share: a warm wet product in cold air, a hundred degrees from its
// surroundings, ends up the furthest off. The share times the element's largest
// difference from the temperatures of its surroundings is held to at most this many
// degrees, which keeps the element within a few tenths of a degree of a short fixed
// step however far it has to go; a difference of 5 K or less keeps the whole share.
constexpr double kExchangeErrorDegrees = 0.5;
// From a start until its first sub-step, a plain explicit step, has completed, the
// automatic sub-step is at most this share of any element's exchange time C / Gs.
// A long plain first step, taken at the flows of the start while the surface's
// flows fall fastest, leaves the three-level update's levels far apart, and the
// internal connections of the sub-steps after it then do not keep the heat as
// well: the first rows of a run would lie further from a short fixed step, in
// their temperatures and in their heat balance, than the later ones. The step is
// soon back at its limit, as it may grow fivefold from one call to the next. A
// requested step is taken as asked from the first sub-step on (a multiple of the
// automatic step is a multiple of this one at a start).
constexpr double kStartExchangeShare = 1.0 / 150.0;

// Per element number, the conductances (W/K) its sub-step length is weighed against.
struct StepConductances {
  // lambda x area / distance of its own half of every internal connection
  double halves[kElementSlots];
  // what the element update conducts: the internal connections in series, the
  // boundary faces from the centre to the face
  double update[kElementSlots];
  // what its boundary faces pass on to the surroundings
  double onward[kElementSlots];
  // lambda x area / distance of its boundary faces, for an element without
  // internal connections (0 for any other)
  double lone[kElementSlots];
  // the largest difference (K) between its temperature and the surroundings of
  // its boundary faces
  double spread[kElementSlots];
};

void sum_conductances(const Model& m, StepConductances& g) {
  static double lambda[kElementSlots];
  static bool connected[kElementSlots];
  const Elements& el = m.ele;
  const Connections& cn = m.con;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    g.halves[e] = g.update[e] = g.onward[e] = g.lone[e] = g.spread[e] = 0.0;
    connected[e] = false;
    if (el.cmp[e] != 0) {
      lambda[e] = elem_lambda(m, m.comp[el.cmp[e]], el.liq[e], el.ice[e], el.t[e]);
    }
  }
  for (int i = 1; i <= cn.ncon_int; ++i) {
    const int a = cn.ele[i];
    const int b = cn.nb[i];
    connected[a] = connected[b] = true;
    const bool has_a = el.cmp[a] != 0;
    const bool has_b = el.cmp[b] != 0;
    if (has_a) g.halves[a] += lambda[a] * cn.area[i] / cn.da[i];
    if (has_b) g.halves[b] += lambda[b] * cn.area[i] / cn.db[i];
    if (has_a && has_b && lambda[a] != 0.0 && lambda[b] != 0.0) {
      const double series = cn.area[i] / (cn.da[i] / lambda[a] + cn.db[i] / lambda[b]);
      g.update[a] += series;
      g.update[b] += series;
    }
  }
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    const int e = cn.ele[i];
    if (el.cmp[e] == 0 || !boundary::conducts_heat(cn.nb[i])) continue;
    const FaceConductances f = face_conductances(m, i, lambda[e]);
    g.update[e] += f.inward;
    g.onward[e] += f.onward;
    if (!connected[e]) g.lone[e] += lambda[e] * cn.area[i] / cn.da[i];
    const double spread = std::fabs(el.t[e] - m.amb.t[boundary::ambient_slot(cn.nb[i])]);
    g.spread[e] = std::max(g.spread[e], spread);
  }
}

// The limits (s) of the sub-step length.
struct StepLimits {
  double internal = kLongestSubStep; // heat capacity over the internal halves
  double exchange = kLongestSubStep; // the exchange error share
  double start = kLongestSubStep;    // at a start: the start share of the exchange time
  // an element without internal connections (a product of one element): its heat
  // capacity over lambda x area / distance of its boundary faces, as its internal
  // limit would be
  double lone = kLongestSubStep;
};

StepLimits step_limits(const Model& m) {
  static StepConductances g;
  sum_conductances(m, g);
  StepLimits l;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    const double cap = heat_capacity(m, e);
    if (g.halves[e] > 0.0) l.internal = std::min(l.internal, cap / g.halves[e]);
    if (g.lone[e] > 0.0) l.lone = std::min(l.lone, cap / g.lone[e]);
    if (!(g.onward[e] > 0.0)) continue;
    const double exchange_time = cap / g.onward[e];
    const double update_time = cap / g.update[e];
    double share = kExchangeErrorShare;
    if (share * g.spread[e] > kExchangeErrorDegrees) share = kExchangeErrorDegrees / g.spread[e];
    l.exchange = std::min(l.exchange, std::sqrt(share * update_time * exchange_time));
    if (m.tv.at_start) l.start = std::min(l.start, kStartExchangeShare * exchange_time);
  }
  Statistic range;
  temperature_range(m, range);
  if (range.highest > kHighestPlainTemperature || range.lowest < kLowestPlainTemperature) {
    l.internal *= kColdOrHotShare;
    l.lone *= kColdOrHotShare;
  }
  return l;
}

// Chosen sub-step length for the request dt; fills the stability limit h.
// An element's internal limit is its heat capacity over the conductance between
// its centre and its faces, lambda x area / distance summed over its internal
// connections; an element without internal connections takes the same sum over
// its boundary faces, which keeps its exchange to the fixed step's however well it
// conducts. An element with boundary faces is also held to the exchange error
// share. The smallest of these limits is h. The automatic step is h, at a start
// at most the start limit, and a multiple of the automatic step that many times
// it; a request of its own length is taken as asked, but one far above h is cut
// to five times h.
double choose_step(const Model& m, double dt, double& h) {
  const StepLimits l = step_limits(m);
  h = std::min({l.internal, l.lone, l.exchange});
  const double automatic = std::min(h, l.start);
  double s = dt < 0.0 ? std::fabs(dt) * automatic : (dt == 0.0 ? automatic : dt);
  if (!m.flags.fast && s > kRequestCutAbove * h) s = kRequestCutTo * h;
  // Against the previous sub-step: at most five times longer, at least a fifth.
  const double p = m.tv.dt_sub;
  if (p != 0.0) {
    if (s > kRequestCutAbove * p) s = kRequestCutTo * p;
    if (s < kShrinkCutBelow * p) s = kShrinkCutTo * p;
  }
  return s;
}

// Re-samples the two older of three levels x, x1, x2 (one spacing p apart) for
// the spacing s = r p, by the parabola through them.
void resample_levels(double r, double x, double& x1, double& x2) {
  const double b = 2.0 * x1 - 1.5 * x - 0.5 * x2;
  const double a = (x - 2.0 * x1 + x2) / 2.0;
  x1 = x + r * (r * a + b);
  x2 = x + 2.0 * r * (2.0 * r * a + b);
}

// Re-samples every element's two older temperatures, and the heat books that
// follow them, from spacing p to spacing s.
void resample_history(Model& m, double p, double s) {
  Elements& el = m.ele;
  const double r = s / p;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    resample_levels(r, el.t[e], el.t_prev[e], el.t_prev2[e]);
    resample_levels(r, el.bx_q[e] - el.bx_q_loop[e], el.bx_q_prev[e], el.bx_q_prev2[e]);
  }
}

// 10^((T - Tref) / z) of every element's present temperature, carried from one
// sub-step to the next within a call (padded for the fast path's vectors).
alignas(32) double g_f0_term[(kElementSlots + 3) / 4 * 4];

// Its four-lane copy: fast_substep.cpp, f0_exponents (the power apart).
double f0_term(const Model& m, double t) { return pow10((t - m.jar.f0_tref) / m.jar.f0_z); }

void start_f0_terms(const Model& m) {
  if (fast_paths()) {
    fast_f0_terms(m, g_f0_term);
    return;
  }
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] != 0) g_f0_term[e] = f0_term(m, m.ele.t[e]);
  }
}

// The new state of every element, kept apart until the whole update has passed
// its checks: a sub-step that fails changes no element.
struct ElementUpdate {
  double t[kElementSlots];
  double liq[kElementSlots];
  double ice[kElementSlots];
  double f0[kElementSlots];
  double term[kElementSlots];
  double books[kElementSlots];
};
ElementUpdate g_update;

// Updates every defined element from the sums of the sub-step; returns the
// status of the state check. On a failure the elements keep the state of the
// last completed sub-step, and FAIL_ELEMENT names the first element that failed
// the check reported.
// The three-level update spans two sub-steps, from level n-1 to n+1, and takes
// the element's own conductance at the mean of those two levels. The first
// sub-step after a start, whose older levels are only copies of the start, is a
// plain explicit step from level n over one sub-step. The latent heat of a level
// is that of the water the element holds there: water gained or lost in a
// sub-step brings or takes its share of ice with the heat of fusion.
// The heat the element's faces gave to the surroundings in the sub-step enters
// its books (books.h) by the same rule as it enters its temperature: from level
// n-1 over two sub-steps (from level n over one in the plain first sub-step),
// damped where the temperature is damped, and with the faces' conductance taken at
// the mean of the two levels, as the balance takes it, where the faces booked it
// at level n. So the books follow what the element holds however the sub-step
// changes, where books of one sub-step of each sub-step's flows would drift from
// it by half a sub-step's flows at every change of the sub-step and at the start.
// Its four-lane copy: fast_substep.cpp, update_first, update_second and
// update_commit (fast_update_elements).
int16_t update_elements(Model& m) {
  using namespace update_rule;
  Elements& el = m.ele;
  ElementUpdate& u = g_update;
  const double dt = m.tv.dt_sub;
  const bool start = m.tv.at_start;
  // The first element of each failure, -1 where none.
  int bad_capacity = -1;
  int not_finite = -1;
  int negative_water = -1;
  auto first = [](int& failed, int e) {
    if (failed < 0) failed = e;
  };
  for (int e = 0; e <= m.tot.maxele; ++e) {
    const int ci = el.cmp[e];
    if (ci == 0) continue;
    const Component& c = m.comp[ci];
    const double mass = (1.0 - c.porositeit) * c.soortgew * el.vol[e];
    const double mw = mass * (el.liq[e] + el.ice[e]);
    const double cap = mass * (c.soortwdrst + kCpWater * el.liq[e] + kCpIce * el.ice[e]);
    if (!(cap > 0.0)) first(bad_capacity, e);
    const double t = el.t[e];
    const double t1 = el.t_prev[e];
    const double t2 = el.t_prev2[e];
    const double tf = c.initvrpunt;

    const double gain = el.wgain[e];
    const double g = el.cond[e] + kCpWater * gain / dt;
    const double s = el.src[e];
    // The level the step starts from, the sub-steps it spans, and the water at
    // that level and at the new one (one sub-step back the water is taken as now
    // less this sub-step's gain).
    const double from = start ? t : t1;
    const double span = start ? 1.0 : 2.0;
    const double mw_from = start ? mw : mw - gain;
    const double mw_new = mw + gain;
    const double d = cap + (span - 1.0) * g * dt;
    double r = (g * from - span * s) * dt - cap * from;
    if (from < tf) r += kLatentFusion * mw_from * (1.0 - tf / from);
    double tn = -r / d;
    // The new level of the balance itself, before any damping.
    double balance = tn;
    bool damped = false;
    if (!start && el.ice[e] == 0.0 && tn > tf) {
      tn = kDampNew * tn + kDampChange * (t - t1) + kDampOldest * t2;
      damped = true;
    }
    if (tn < tf) {
      const double b = r - kLatentFusion * mw_new;
      tn = (-b - std::sqrt(b * b - 4.0 * d * kLatentFusion * mw_new * tf)) / (2.0 * d);
      balance = tn;
      damped = false;
    }
    const double mean = start ? from : 0.5 * (from + balance);
    const double booked = el.bx_q_sub[e] + el.bx_g_sub[e] * (mean - t) * dt;
    const double book = el.bx_q[e] - el.bx_q_loop[e];
    double books = (start ? book : el.bx_q_prev[e]) + span * booked;
    if (damped) {
      books = kDampNew * books + kDampChange * (book - el.bx_q_prev[e]) +
              kDampOldest * el.bx_q_prev2[e];
    }
    const double w = mw_new / mass;
    double liq, ice;
    if (tn <= tf) {
      liq = w * tf / tn;
      ice = w * (1.0 - tf / tn);
    } else {
      ice = 0.0;
      liq = w;
    }
    const double term = f0_term(m, tn);
    const double f0 = el.f0[e] + 0.5 * (g_f0_term[e] + term) * dt / kSecondsPerMinute;
    u.t[e] = tn;
    u.liq[e] = liq;
    u.ice[e] = ice;
    u.f0[e] = f0;
    u.term[e] = term;
    u.books[e] = books;
    el.cond[e] = g;

    // One test for all four: a NaN or an infinity in any of them carries into the sum.
    if (!std::isfinite(tn + liq + ice + f0)) first(not_finite, e);
    if (liq < 0.0 || ice < 0.0) first(negative_water, e);
  }
  // The first failure in this order of precedence, named by its first element.
  const std::pair<int, int16_t> failures[] = {{bad_capacity, status::kZeroHeatCapacity},
                                              {not_finite, status::kNotANumber},
                                              {negative_water, status::kNegativeWater}};
  for (const auto& [failed, st] : failures) {
    if (failed < 0) continue;
    m.fail_element = static_cast<int16_t>(failed);
    return st;
  }

  const double tpa = m.jar.tpa;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (el.cmp[e] == 0) continue;
    el.t_prev2[e] = el.t_prev[e];
    el.t_prev[e] = el.t[e];
    el.t[e] = u.t[e];
    el.liq[e] = u.liq[e];
    el.ice[e] = u.ice[e];
    el.f0[e] = u.f0[e];
    el.bx_q_prev2[e] = el.bx_q_prev[e];
    el.bx_q_prev[e] = el.bx_q[e] - el.bx_q_loop[e];
    el.bx_q[e] = u.books[e] + el.bx_q_loop[e];
    g_f0_term[e] = u.term[e];
    if (u.t[e] > tpa) el.tpa_min[e] += dt / kSecondsPerMinute;
  }
  return status::kOk;
}

// Keeps the ground-loop fluid on course for the hour's asked power (soil mode).
void loop_controller(Model& m, int k) {
  SoilValues& s = m.soil;
  LoopController& c = m.loop;
  TimeValues& tv = m.tv;
  const double dt = tv.dt_sub;
  tv.hour_time += dt;
  s.loop_tmean = (dt * s.loop_t + (tv.hour_time - dt) * s.loop_tmean) / tv.hour_time;
  if (tv.hour_time == 3600.0) return;
  double r;
  if (k == 1) {
    c.slope = -0.0002;
    r = s.loop_q_hour / dt;
  } else {
    r = (s.loop_q_hour - c.q_last) / dt;
    if (r != c.rate_last) c.slope = c.dt_change / (r - c.rate_last);
  }
  c.q_last = s.loop_q_hour;
  double change =
      ((s.loop_p_target * 3600.0 - s.loop_q_hour) / (3600.0 - tv.hour_time) - r) * c.slope;
  c.rate_last = r;
  const double mean =
      ((change + s.loop_t) * dt + tv.hour_time * s.loop_tmean) / (dt + tv.hour_time);
  if (mean < s.loop_tmin) {
    change = (s.loop_tmin * (dt + tv.hour_time) - tv.hour_time * s.loop_tmean) / dt - s.loop_t;
  }
  if (mean > s.loop_tmax) {
    change = (s.loop_tmax * (dt + tv.hour_time) - tv.hour_time * s.loop_tmean) / dt - s.loop_t;
  }
  change = std::clamp(change, -2.5, 2.5);
  if (s.loop_t + change < s.loop_tmin - 10.0) change = s.loop_tmin - 10.0 - s.loop_t;
  if (s.loop_t + change > s.loop_tmax + 10.0) change = s.loop_tmax + 10.0 - s.loop_t;
  c.dt_change = change;
  for (int slot = boundary::kSoilFirstSlot; slot <= boundary::kSoilLastSlot; ++slot) {
    if (m.amb.t[slot] <= boundary::kSoilSlotFreeAbove) m.amb.t[slot] += change;
  }
  s.loop_t += change;
}

// One sub-step; returns the status.
int16_t sub_step(Model& m, int k) {
  Elements& el = m.ele;
  Connections& cn = m.con;
  const bool fast = fast_paths();
  begin_sub_step();
  if (fast) {
    fast_conductivities(m);
  } else {
    // Its four-lane copy: fast_substep.cpp, conductivities.
    for (int e = 0; e <= m.tot.maxele; ++e) {
      if (el.cmp[e] == 0) continue;
      el.lambda[e] = elem_lambda(m, m.comp[el.cmp[e]], el.liq[e], el.ice[e], el.t[e]);
      el.wgain[e] = 0.0;
      el.cond[e] = 0.0;
      el.src[e] = 0.0;
      el.bx_q_sub[e] = 0.0;
      el.bx_g_sub[e] = 0.0;
    }
  }
  if (m.flags.jar) {
    m.status = jar_substep(m);
    if (m.status != status::kOk) return m.status;
  }
  if (fast) {
    if (fast_internal_exchange(m) != status::kOk) return m.status;
  } else {
    if (staged_internal_exchange(m) != status::kOk) return m.status;
  }
  if (m.amb.group_flag == 1) group_mean_temp(m);
  if (fast) {
    if (fast_boundary_exchange(m) != status::kOk) return m.status;
  } else {
    // Its four-lane copy: fast_substep.cpp, fast_boundary_exchange.
    double alf = 0.0;
    const double dt = m.tv.dt_sub;
    for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
      cn.con_idx = i;
      if (cn.area[i] == 0.0) continue;
      const int e = cn.ele[i];
      const double before = update_conductance(el, e, dt);
      const double alpha = boundary_exchange(m, i);
      count_face_conductance(el, e, cn.nb[i], dt, before);
      if (m.tot.area_exp != 0.0 && counts_as_exposed(m.flags, cn.nb[i]))
        alf += alpha * cn.area[i] / m.tot.area_exp;
      if (m.status != status::kOk) return m.status;
    }
    m.tv.alf_mean = alf;
  }
  m.status = fast ? fast_update_elements(m, g_f0_term) : update_elements(m);
  if (m.status != status::kOk) return m.status;
  m.tv.at_start = false;
  const double dt = m.tv.dt_sub;
  m.amb.f0_amb += f0_term(m, m.amb.t[1]) * dt / update_rule::kSecondsPerMinute;
  m.tv.day_time += dt;
  if (m.soil.soil_mode == 1) loop_controller(m, k);
  return status::kOk;
}

// Every element field the boundary exchange of a sub-step writes, kept while the
// exchange runs once more on the state a call ends with.
struct ExchangeWrites {
  double tsurf[kElementSlots];
  double bx_w2[kElementSlots];
  double wgain[kElementSlots];
  double cond[kElementSlots];
  double src[kElementSlots];
  double bx_w[kElementSlots];
  double bx_q[kElementSlots];
  double bx_q_loop[kElementSlots];
  double bx_q_sub[kElementSlots];
  double films[kConnections + 1]; // the faces' films (Connections::w2)
};
ExchangeWrites g_kept;

// Copies the first n bytes of each field into 'kept' (keep) or back.
void keep_exchange_writes(Elements& el, ExchangeWrites& kept, std::size_t n, bool keep) {
  const std::pair<double*, double*> fields[] = {
      {el.tsurf, kept.tsurf},      {el.bx_w2, kept.bx_w2},
      {el.wgain, kept.wgain},      {el.cond, kept.cond},
      {el.src, kept.src},          {el.bx_w, kept.bx_w},
      {el.bx_q, kept.bx_q},        {el.bx_q_loop, kept.bx_q_loop},
      {el.bx_q_sub, kept.bx_q_sub}};
  for (const auto& [field, copy] : fields) {
    if (keep) {
      std::memcpy(copy, field, n);
    } else {
      std::memcpy(field, copy, n);
    }
  }
}
double g_surface_now[kElementSlots];

// The surface temperature of every element as its faces' balance gives it on the
// state the call ends with. ELE_TSURF holds what the last sub-step's exchange
// found at the start of that sub-step, from the elements' temperatures one
// sub-step back: a long sub-step while the surface cools or warms fast leaves it
// behind by as much as the surface moved in that sub-step. The boundary exchange
// runs once more on the present state for the means of the report; what it
// changes is put back as it was, so the run goes on as before. A face whose
// balance fails here keeps the temperature its element had.
const double* surface_temperatures_now(Model& m) {
  Elements& el = m.ele;
  const Connections& cn = m.con;
  ExchangeWrites& k = g_kept;
  const std::size_t n = static_cast<std::size_t>(m.tot.maxele + 1) * sizeof(double);
  keep_exchange_writes(el, k, n, true);
  std::memcpy(k.films, m.con.w2, sizeof k.films);
  const int16_t status = m.status;
  const int16_t fail_element = m.fail_element;
  const int con_idx = m.con.con_idx;
  const double group_t = m.amb.group_t;
  const SoilValues soil = m.soil;

  // The elements' vapour values of this state, not the last sub-step's.
  begin_sub_step();
  if (m.amb.group_flag == 1) group_mean_temp(m);
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    if (cn.area[i] == 0.0) continue;
    const int e = cn.ele[i];
    const double before = el.tsurf[e];
    m.status = status::kOk;
    boundary_exchange(m, i);
    if (m.status != status::kOk) el.tsurf[e] = before;
  }
  std::memcpy(g_surface_now, el.tsurf, n);

  keep_exchange_writes(el, k, n, false);
  std::memcpy(m.con.w2, k.films, sizeof k.films);
  m.status = status;
  m.fail_element = fail_element;
  m.con.con_idx = con_idx;
  m.amb.group_t = group_t;
  m.soil = soil;
  return g_surface_now;
}

// Totals and balance values at the end of a call; 'advanced' when the call ran
// sub-steps.
void end_of_call(Model& m, double tadv, bool advanced) {
  Elements& el = m.ele;
  const Connections& cn = m.con;
  TimeValues& tv = m.tv;
  m.tot.enth = model_enthalpy(m);
  m.tot.wgt = model_weight(m);
  tv.q_sum = tv.w_sum = tv.w2_sum = 0.0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (el.cmp[e] == 0) continue;
    tv.q_sum += el.bx_q[e];
    tv.w_sum += el.bx_w[e];
    tv.w2_sum += el.bx_w2[e];
  }
  tv.tamb_mean = 0.0;
  tv.tsurf_mean = 0.0;
  if (m.tot.area_exp != 0.0) {
    // Before the first sub-step the surfaces are at their elements' start.
    const double* tsurf = advanced ? surface_temperatures_now(m) : el.tsurf;
    const bool plain = !m.flags.jar && !m.flags.soil;
    for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
      const int type = cn.nb[i];
      const int k = -type;
      if (!boundary::in_surface_means(type)) continue;
      if (!plain && type != boundary::kAir) continue;
      const double share = cn.area[i] / m.tot.area_exp;
      tv.tsurf_mean += tsurf[cn.ele[i]] * share;
      tv.tamb_mean += m.amb.t[k] * share;
    }
  }
  if (m.flags.soil && std::fabs(tv.day_time - 86400.0) < 60.0) {
    SoilValues& s = m.soil;
    if (s.soil_mode == 1) s.loop_e_prev = s.loop_e_day;
    for (int k = 1; k <= boundary::kSoilDayEntries; ++k) {
      s.soil_e_prev[k] = s.soil_e_day[k];
      s.soil_e_day[k] = 0.0;
    }
    tv.day_time = 0.0;
    s.loop_q_prev = s.loop_q_day;
    s.loop_q_day = 0.0;
    s.loop_q_limit = 1e12;
    s.loop_e_day = 0.0;
  }
  if (m.flags.jar) jar_end_of_call(m, tv.time + tadv);
}

// The first element whose heat capacity is not positive, -1 when there is none.
int without_heat_capacity(const Model& m) {
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    if (!(heat_capacity(m, e) > 0.0)) return e;
  }
  return -1;
}

} // namespace

extern "C" CALDON_EXPORT int16_t S_ADVA(float* tadv_arg, float* dt_arg) {
  Model& m = model();
  TimeValues& tv = m.tv;
  m.status = status::kOk;
  m.fail_element = -1;
  const bool soil_mode = m.soil.soil_mode == 1;
  double tadv = *tadv_arg;
  const double request = *dt_arg;
  if (!soil_mode) {
    if (!(tadv >= 0.0) || !std::isfinite(tadv)) return m.status = status::kIntervalNegative;
    if (!std::isfinite(request)) return m.status = status::kStepInvalid;
  }
  if (m.con.ncon_int + m.con.ncon_bnd == 0) {
    tv.last_tadv = tadv;
    return m.status = status::kNoConnections;
  }
  m.fail_element = static_cast<int16_t>(without_heat_capacity(m));
  if (m.fail_element >= 0) return m.status = status::kZeroHeatCapacity;

  // Sub-step length and count; the interval is covered by n equal sub-steps.
  double limit = tv.step_limit;
  double step;
  if (soil_mode) {
    tadv = m.soil.soil_tadv;
    step = m.soil.soil_dt;
  } else {
    step = choose_step(m, request, limit);
  }
  if (!(step > 0.0) || !std::isfinite(step)) return m.status = status::kStepInvalid;
  const double whole = std::trunc(tadv / step);
  if (whole > kMaxSubSteps) return m.status = status::kTooManySubSteps;
  int n = static_cast<int>(whole);
  if (n * step != tadv) {
    if (n == kMaxSubSteps) return m.status = status::kTooManySubSteps;
    ++n;
    step = tadv / n;
  }

  tv.last_tadv = tadv;
  tv.enth_prev = m.tot.enth;
  tv.wgt_prev = m.tot.wgt;
  if (soil_mode) *tadv_arg = static_cast<float>(tadv);
  // The history must lie one and two sub-steps back at the length actually used.
  const double previous = tv.dt_sub;
  if (previous != 0.0 && std::fabs(previous - step) / step > 0.01) {
    resample_history(m, previous, step);
  }
  tv.step_limit = limit;
  tv.dt_sub = step;

  if (n > 0) {
    if (fast_paths()) {
      fast_prepare(m);
    } else {
      staged_prepare(m);
    }
    start_f0_terms(m);
  }
  for (int k = 1; k <= n; ++k) {
    if (sub_step(m, k) != status::kOk) return m.status;
  }
  // In soil mode the totals are taken only at the day end.
  if (!(soil_mode && std::fabs(tv.day_time - 86400.0) > 60.0)) end_of_call(m, tadv, n > 0);
  tv.time += tadv;
  return m.status;
}
