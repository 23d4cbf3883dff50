/*
 * Holds the process's one Model and restores it to start values. reset_model clears elements,
 * connections and time values and refills the ambient, jar and soil defaults. It leaves the tag,
 * its flags, the components and the monitor lists as they were, so a tag set before the reset
 * decides the values that depend on it. The three sums walk elements 0 to maxele and skip those
 * without a component.
 */
#include "engine/state.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/boundary.h"

namespace caldon::engine {

namespace {
Model g_model{};
} // namespace

Model& model() { return g_model; }

void reset_model() {
  Model& m = g_model;
  m.status = status::kOk;
  m.fail_element = -1;

  // Elements and totals.
  std::memset(&m.ele, 0, sizeof m.ele);
  std::fill(std::begin(m.ele.lambda), std::end(m.ele.lambda), -1.0);
  m.tot = Totals{};
  // With maxele at -1, every loop over elements runs zero times until elements are set, so these
  // sums return 0.
  m.tot.maxele = -1;

  // Connections.
  std::memset(&m.con, 0, sizeof m.con);
  m.con.con_idx = 1;

  // Surroundings.
  Ambient& a = m.amb;
  for (int k = 1; k <= kAmbientSlots; ++k) {
    const bool soil_slot = k >= boundary::kSoilFirstSlot && k <= boundary::kSoilLastSlot;
    // The soil faces' slots start at the value that the soil model's loop-slot count compares with
    // kSoilSlotFreeAbove.
    a.t[k] = soil_slot ? boundary::kSoilSlotFree : 0.0;
    a.rh[k] = 0.0;
    a.pv[k] = 0.0;
    a.p[k] = 101325.0;
    a.v[k] = 0.0;
    a.vcoef[k] = -0.078;
    a.dist[k] = 0.1;
    a.sizef[k] = 1.1;
  }
  a.alpha_fix = 0.0;
  a.evap_fac = 1.0;
  a.rad_fac = 1.0;
  a.abs_fac = 1.0;
  a.group_flag = 0;
  a.group_t = 0.0;
  a.f0_amb = 0.0;
  // The KPZ flag comes from the tag, which the reset keeps.
  a.t10_evap_fac = m.flags.kpz ? 1.0 : 0.0;
  a.t10_rad_fac = a.t10_evap_fac;

  // Time advance and balances.
  m.tv = TimeValues{};

  // Jar values; the steriliser pressures and their rate are kept.
  JarValues& j = m.jar;
  std::fill(std::begin(j.sch_base), std::end(j.sch_base), 0.0);
  std::fill(std::begin(j.sch_time), std::end(j.sch_time), 0.0);
  std::fill(std::begin(j.sch_len), std::end(j.sch_len), 0.0);
  j.pres_start = 0.0;
  j.lid_t = 47.0;
  j.head_pair = 50662.5;
  j.head_vol = 5.0;
  j.tpa = 80.0;
  j.f0_z = 10.0;
  j.f0_tref = 121.11;

  // Soil and room values; the room and loop temperatures and the previous day are kept.
  SoilValues& s = m.soil;
  // A set first_call makes the next soil hour repeat the pipe set-up and take the loop mean
  // afresh.
  s.first_call = 1;
  s.soil_mode = 0;
  s.soil_dt = 180.0;
  s.soil_tadv = 3600.0;
  s.room_sp = 22.0;
  s.room_dt = 6.0;
  s.room_ka = 200.0;
  s.room_cp = 720000.0;
  s.gw_flow = 5.5;
  s.loop_tmin = -7.5;
  s.loop_tmax = 20.0;
  s.soil_alpha = 100.0;
  s.rad_flux = 0.0;
  s.loop_tmean = 0.0;
  s.loop_p_target = 0.0;
  s.loop_q_hour = 0.0;
  s.loop_q_day = 0.0;
  s.loop_e_day = 0.0;
  std::fill(std::begin(s.soil_e_day), std::end(s.soil_e_day), 0.0);
  s.loop_q_limit = 1e12;
}

double model_weight(const Model& m) {
  double sum = 0.0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    // Water and ice are kg per kg dry matter: 10 kg dry with liq 0.3 and ice 0.1 gives 14 kg.
    sum += dry_mass(m, e) * (1.0 + m.ele.liq[e] + m.ele.ice[e]);
  }
  return sum;
}

double model_volume(const Model& m) {
  double sum = 0.0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    sum += m.ele.vol[e];
  }
  return sum;
}

double model_enthalpy(const Model& m) {
  double sum = 0.0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    // Ice lowers the enthalpy by its latent heat: 2 kg dry mass with ice 0.5 takes off 333400 J.
    sum += heat_capacity(m, e) * m.ele.t[e] - kLatentFusion * dry_mass(m, e) * m.ele.ice[e];
  }
  return sum;
}

} // namespace caldon::engine
