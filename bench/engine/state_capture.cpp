#include "bench/engine/state_capture.h"

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/state.h"

namespace caldon::bench {

namespace {

template <typename T> StateTable table(const char* name, const T* values, int count) {
  StateTable t{name, {}};
  if (count > 0) {
    t.bytes.resize(sizeof(T) * static_cast<size_t>(count));
    std::memcpy(t.bytes.data(), values, t.bytes.size());
  }
  return t;
}

StateTable scalars(const char* name, std::initializer_list<double> values) {
  std::vector<double> v(values);
  return table(name, v.data(), static_cast<int>(v.size()));
}

} // namespace

const EngineApi& linkedApi() {
  static const EngineApi api = [] {
    EngineApi a;
#define CALDON_BENCH_LINK(name) a.name = &::name;
    CALDON_BENCH_ROUTINES(CALDON_BENCH_LINK)
#undef CALDON_BENCH_LINK
    return a;
  }();
  return api;
}

EngineState captureState() {
  const engine::Model& m = engine::model();
  const engine::Elements& el = m.ele;
  const int n = m.tot.maxele + 1;
  EngineState s;
  s.push_back(table("ele_cmp", el.cmp, n));
  s.push_back(table("ele_vol", el.vol, n));
  s.push_back(table("ele_t", el.t, n));
  s.push_back(table("ele_t_prev", el.t_prev, n));
  s.push_back(table("ele_t_prev2", el.t_prev2, n));
  s.push_back(table("ele_tsurf", el.tsurf, n));
  s.push_back(table("ele_liq", el.liq, n));
  s.push_back(table("ele_ice", el.ice, n));
  s.push_back(table("ele_lambda", el.lambda, n));
  s.push_back(table("ele_f0", el.f0, n));
  s.push_back(table("ele_tpa_min", el.tpa_min, n));
  s.push_back(table("ele_src", el.src, n));
  s.push_back(table("ele_cond", el.cond, n));
  s.push_back(table("ele_wgain", el.wgain, n));
  s.push_back(table("ele_bx_q", el.bx_q, n));
  s.push_back(table("ele_bx_w", el.bx_w, n));
  s.push_back(table("ele_bx_w2", el.bx_w2, n));
  s.push_back(table("ele_bx_q_prev", el.bx_q_prev, n));
  s.push_back(table("ele_bx_q_prev2", el.bx_q_prev2, n));
  s.push_back(table("ele_bx_q_loop", el.bx_q_loop, n));
  s.push_back(table("ele_bx_q_sub", el.bx_q_sub, n));
  s.push_back(table("ele_bx_g_sub", el.bx_g_sub, n));

  const engine::Connections& cn = m.con;
  const int slots = engine::kConnections + 1;
  s.push_back(table("con_area", cn.area, slots));
  s.push_back(table("con_da", cn.da, slots));
  s.push_back(table("con_db", cn.db, slots));
  s.push_back(table("con_w2", cn.w2, slots));

  const engine::Ambient& a = m.amb;
  const int amb = engine::kAmbientSlots + 1;
  s.push_back(table("amb_t", a.t, amb));
  s.push_back(table("amb_pv", a.pv, amb));
  s.push_back(table("amb_p", a.p, amb));
  s.push_back(table("amb_v", a.v, amb));
  s.push_back(scalars("amb_scalars", {a.group_t, a.f0_amb}));

  const engine::Totals& t = m.tot;
  s.push_back(scalars("totals", {t.wgt, t.wgt0, t.wgt_set, t.enth, t.enth0, t.vol0, t.area_exp}));
  const engine::TimeValues& tv = m.tv;
  s.push_back(scalars("time_values", {tv.dt_sub, tv.step_limit, tv.time, tv.last_tadv, tv.wgt_prev,
                                      tv.enth_prev, tv.alf_mean, tv.tamb_mean, tv.tsurf_mean,
                                      tv.q_sum, tv.w_sum, tv.w2_sum, tv.day_time, tv.hour_time}));
  // Only the jar model sets the headspace volumes; otherwise they are left over.
  if (m.flags.jar) s.push_back(scalars("jar_head", {m.jar.head_vol_ref, m.jar.head_vol_now}));
  const int16_t status = m.status;
  s.push_back(table("status", &status, 1));
  return s;
}

uint64_t digest(const StateTable& table) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char b : table.bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

double largestRelativeDifference(const StateTable& a, const StateTable& b) {
  if (a.bytes == b.bytes) return 0.0;
  if (a.bytes.size() != b.bytes.size() || a.bytes.size() % sizeof(double) != 0) return INFINITY;
  double worst = 0.0;
  for (size_t i = 0; i < a.bytes.size(); i += sizeof(double)) {
    double x, y;
    std::memcpy(&x, a.bytes.data() + i, sizeof x);
    std::memcpy(&y, b.bytes.data() + i, sizeof y);
    if (std::memcmp(&x, &y, sizeof x) == 0) continue;
    const double scale = std::fmax(std::fabs(x), std::fabs(y));
    const double d = std::fabs(x - y) / scale;
    if (!(d <= worst)) worst = std::isnan(d) ? INFINITY : d;
  }
  return worst;
}

bool writeState(const std::string& path, const EngineState& state) {
  std::ofstream out(path, std::ios::binary);
  for (const StateTable& t : state) {
    const uint32_t name_size = static_cast<uint32_t>(t.name.size());
    const uint64_t size = t.bytes.size();
    out.write(reinterpret_cast<const char*>(&name_size), sizeof name_size);
    out.write(t.name.data(), name_size);
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(t.bytes.data()), static_cast<std::streamsize>(size));
  }
  return static_cast<bool>(out);
}

bool readState(const std::string& path, EngineState& state) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  state.clear();
  uint32_t name_size;
  while (in.read(reinterpret_cast<char*>(&name_size), sizeof name_size)) {
    if (name_size > 256) return false;
    StateTable t;
    t.name.resize(name_size);
    uint64_t size;
    if (!in.read(t.name.data(), name_size) ||
        !in.read(reinterpret_cast<char*>(&size), sizeof size) || size > (1u << 24)) {
      return false;
    }
    t.bytes.resize(size);
    if (!in.read(reinterpret_cast<char*>(t.bytes.data()), static_cast<std::streamsize>(size))) {
      return false;
    }
    state.push_back(std::move(t));
  }
  return true;
}

} // namespace caldon::bench
