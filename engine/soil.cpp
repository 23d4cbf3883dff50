// The soil model (edition tag beginning with "KIMRAKEL"): pipes of a ground
// loop through the soil elements, the hourly routines that drive soil, loop and
// an optional room, and their setters and getters.
#include <cmath>

#include "engine/boundary.h"
#include "engine/caldon_api.h"
#include "engine/export.h"
#include "engine/properties.h"
#include "engine/state.h"

namespace caldon::engine {

namespace {

// The ambient slots that carry the loop fluid: those of the soil faces.
constexpr int kLoopFirst = boundary::kSoilFirstSlot;
constexpr int kLoopLast = boundary::kSoilLastSlot;
constexpr double kFreeSlot = boundary::kSoilSlotFreeAbove; // a loop slot above it is free
constexpr int kMaxFaces = 6;
// GET_PWR_BOD hands out the day totals in an array of ten (caldon_api.h).
constexpr int kDayTotals = 10;
static_assert(kDayTotals == boundary::kSoilDayEntries, "the API's array holds every day total");

// Number of loop slots in use: slot 11 and the following ones up to the first free slot.
int loop_slots(const Model& m) {
  int n = 0;
  for (int k = kLoopFirst; k <= kLoopLast && !(m.amb.t[k] > kFreeSlot); ++k) ++n;
  return n;
}

double loop_mean(const Model& m, int n) {
  double sum = 0.0;
  for (int k = kLoopFirst; k < kLoopFirst + n; ++k) sum += m.amb.t[k];
  return sum / n;
}

// What the pipe set-up will write once every pipe element has passed its check.
struct PipeConnection {
  int16_t element;
  int16_t code;
  double area;
  double distance;
};
struct DistanceChange {
  int slot;
  bool own_side_a; // CON_DA (the element is CON_ELE) or CON_DB
  double value;
};

PipeConnection g_pipes[kElementSlots];
DistanceChange g_changes[kElementSlots * kMaxFaces];

// Length of the pipe inside element e and its distance to the pipe wall; the
// element's sides get their distances to the pipe wall (planned, not yet written).
int16_t pipe_check(const Model& m, int e, double radius, double& length, double& distance,
                   int& changes) {
  const Connections& cn = m.con;
  double d[kMaxFaces];
  int n = 0;
  auto collect = [&](double v) {
    if (n == kMaxFaces) return false;
    d[n++] = v;
    return true;
  };
  for (int i = 1; i <= cn.ncon_int; ++i) {
    if (cn.ele[i] == e && !collect(cn.da[i])) return status::kTooManyConnections;
    if (cn.nb[i] == e && !collect(cn.db[i])) return status::kTooManyConnections;
  }
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    if (cn.area[i] != 0.0 && cn.ele[i] == e && !collect(cn.da[i])) {
      return status::kTooManyConnections;
    }
  }
  if (n == 0) return status::kSingularPipeElement;
  length = 0.0;
  for (int k = 0; k < n; ++k) length = std::fmax(length, 2.0 * d[k]);

  double sum = 0.0;
  int sides = 0;
  for (int i = 1; i <= cn.ncon_int; ++i) {
    for (int side = 0; side < 2; ++side) {
      const bool a_side = side == 0;
      if ((a_side ? cn.ele[i] : cn.nb[i]) != e) continue;
      const double own = a_side ? cn.da[i] : cn.db[i];
      if (std::fabs(length / (2.0 * own)) - 1.0 < 0.05) continue; // an end, not a side
      const double to_wall = (own - radius) * 0.5;
      if (to_wall < 0.0) return status::kElementTooSmallForPipe;
      g_changes[changes++] = DistanceChange{i, a_side, to_wall};
      sum += to_wall;
      ++sides;
    }
  }
  if (sides == 0) return status::kPipeNotSurrounded;
  distance = sum / sides;
  return status::kOk;
}

// Adds a boundary connection to the loop for every pipe element. Nothing is
// changed unless every pipe element passes.
int16_t pipe_setup(Model& m, int used_loop_slots) {
  Connections& cn = m.con;
  int n = 0;
  int changes = 0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    const int ci = m.ele.cmp[e];
    if (ci == 0) continue;
    const Component& c = m.comp[ci];
    if (c.pipe_perim == 0.0) continue;
    // The pipe's segment must be one of the loop slots in use.
    const int slot = -c.pipe_code;
    if (slot < kLoopFirst || slot >= kLoopFirst + used_loop_slots) return status::kPipeCodeRange;
    if (cn.ncon_int + cn.ncon_bnd + n >= kConnections) return status::kConnectionTableFull;
    double length = 0.0, distance = 0.0;
    const int16_t st = pipe_check(m, e, c.pipe_perim / 6.28, length, distance, changes);
    if (st != status::kOk) return st;
    g_pipes[n++] =
        PipeConnection{static_cast<int16_t>(e), c.pipe_code, length * c.pipe_perim, distance};
  }
  for (int k = 0; k < changes; ++k) {
    const DistanceChange& ch = g_changes[k];
    (ch.own_side_a ? cn.da : cn.db)[ch.slot] = ch.value;
  }
  for (int k = 0; k < n; ++k) {
    const int j = kConnections - cn.ncon_bnd - k;
    cn.ele[j] = g_pipes[k].element;
    cn.nb[j] = g_pipes[k].code;
    cn.area[j] = g_pipes[k].area;
    cn.da[j] = g_pipes[k].distance;
    cn.db[j] = g_pipes[k].code;
  }
  cn.ncon_bnd += n;
  return status::kOk;
}

// One hour of soil and loop, and with 'room' the room coupled to the loop.
void hourly(Model& m, double power, double air, bool room) {
  SoilValues& s = m.soil;
  TimeValues& tv = m.tv;
  Ambient& a = m.amb;
  s.soil_mode = 1;
  if (s.first_call == 1) {
    // A failed set-up is left in the status word and the hour is not run.
    const int used = loop_slots(m);
    const int16_t st = used == 0 ? status::kNoLoopSlot : pipe_setup(m, used);
    if (st != status::kOk) {
      m.status = st;
      s.soil_mode = 0;
      return;
    }
    s.loop_tmean = loop_mean(m, used);
    if (room) s.room_t = s.room_sp;
    s.first_call = 0;
  }

  const double p = psat(air, m.status);
  for (int k = 1; k <= 9; ++k) {
    a.t[k] = air;
    a.pv[k] = p * a.rh[k];
  }

  s.loop_q_hour = 0.0;
  s.loop_p_target = power;
  tv.hour_time = 0.0;
  s.loop_e_day += power / 1000.0;
  if (room) {
    s.loop_tmax = s.room_t - s.room_dt;
    if (s.room_t > s.room_sp && s.room_cp / 3600.0 >= s.room_ka) {
      s.loop_p_target = power + (s.room_ka - s.room_cp / 3600.0) * (s.room_t - s.room_sp);
    }
  }

  // The loop starts the hour at the last hour's mean.
  const int used = loop_slots(m);
  if (used > 0) {
    const double shift = s.loop_tmean - loop_mean(m, used);
    for (int k = kLoopFirst; k < kLoopFirst + used; ++k) a.t[k] += shift;
  }
  s.loop_t = s.loop_tmean;
  s.loop_tmean = 0.0;

  float interval = static_cast<float>(s.soil_tadv);
  float step = static_cast<float>(s.soil_dt);
  m.status = S_ADVA(&interval, &step);

  if (room) {
    const double t = s.room_sp + (s.loop_q_hour - s.loop_p_target * 3600.0) / s.room_cp;
    s.room_t = std::fmax(t, s.room_sp);
  }
  s.loop_q_hour = 0.0;
  tv.hour_time = 0.0;
  s.soil_mode = 0;
}

inline float out(double v) { return static_cast<float>(v); }

} // namespace

} // namespace caldon::engine

using namespace caldon::engine;

// Hourly routines.

extern "C" CALDON_EXPORT int16_t KIMRAKEL(float* power, float* air_temp, float* radiation) {
  Model& m = model();
  m.soil.rad_flux = *radiation;
  if (m.flags.soil) hourly(m, *power, *air_temp, false);
  return 0;
}

extern "C" CALDON_EXPORT int16_t ROOMKEL(float* power, float* air_temp, float* radiation) {
  Model& m = model();
  if (!m.flags.soil) return 0;
  m.status = status::kOk;
  m.soil.rad_flux = *radiation;
  hourly(m, *power, *air_temp, true);
  return 0;
}

// Pipe data, loop and soil setters.

extern "C" CALDON_EXPORT int16_t SET_BOD(int16_t* component, float* circumference, float*,
                                         int16_t* pipe_code) {
  const int j = *component;
  if (j < 1 || j > kComponents) return status::kComponentRange;
  Model& m = model();
  m.comp_n = j;
  m.comp[j].pipe_perim = static_cast<double>(*circumference) * 0.01;
  m.comp[j].pipe_code = *pipe_code;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_GST(int16_t* type, float* temperature) {
  if (*type < boundary::kSoilLast) *type = boundary::kSoilLast;
  if (*type > boundary::kSoilFirst) *type = boundary::kSoilFirst;
  model().amb.t[-*type] = *temperature;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_GSK(float* alpha) {
  model().soil.soil_alpha = *alpha;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_GWFLOW(float* flow) {
  model().soil.gw_flow = *flow;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_GLM(float* temperature) {
  model().soil.loop_tmin = *temperature;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_GLH(float* temperature) {
  model().soil.loop_tmax = *temperature;
  return status::kOk;
}

// Room setters.

extern "C" CALDON_EXPORT int16_t SET_ROOMSP(float* temperature) {
  model().soil.room_sp = *temperature;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_ROOMDT(float* difference) {
  model().soil.room_dt = *difference;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_ROOMKA(float* coefficient) {
  model().soil.room_ka = *coefficient;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_ROOMCP(float* capacity) {
  // The room temperature divides by the capacity.
  const double c = *capacity;
  if (!(c > 0.0) || !std::isfinite(c)) return status::kRoomCapacityNotPositive;
  model().soil.room_cp = c;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_ROOMSG(float*) { return status::kOk; }

// Soil getters.

extern "C" CALDON_EXPORT int16_t GET_POW_BOD(float* released_percent, float* loop_heat,
                                             float* ambient_temp, float* loop_energy) {
  *released_percent = *loop_heat = *ambient_temp = *loop_energy = 0.0f;
  const Model& m = model();
  if (!m.flags.soil) return 0;
  const double enth0 = m.tot.enth0;
  *released_percent = enth0 > 0.0 ? out(100.0 * (enth0 - m.tot.enth) / enth0) : 0.0f;
  *loop_heat = out(m.soil.loop_q_prev / 3600000.0);
  *ambient_temp = out(m.tv.tamb_mean);
  *loop_energy = out(m.soil.loop_e_prev);
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_PWR_BOD(float* values) {
  const Model& m = model();
  for (int k = 1; k <= kDayTotals; ++k) {
    values[k - 1] = m.flags.soil ? out(m.soil.soil_e_prev[k] / 3600000.0) : 0.0f;
  }
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_AVGMED(float* mean) {
  *mean = out(model().soil.loop_tmean);
  return 0;
}

extern "C" CALDON_EXPORT int16_t GET_TROOM(float* temperature) {
  *temperature = out(model().soil.room_t);
  return 0;
}
