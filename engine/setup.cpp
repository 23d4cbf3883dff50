// Model set-up: edition tag, reset, components, elements, connections and monitor lists.
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/boundary.h"
#include "engine/caldon_api.h"
#include "engine/export.h"
#include "engine/state.h"

using namespace caldon::engine;

namespace {

TagFlags read_tag(const char* tag) {
  TagFlags f;
  f.accepted = tag[0] == 'R' || tag[0] == 'K' || tag[0] == 'M';
  f.kpz = std::memcmp(tag, "KORKEL 2.4 KPZ   ", kTagLength) == 0;
  f.jar = std::memcmp(tag, "MOP", 3) == 0;
  f.soil = std::memcmp(tag, "KIMRAKEL", 8) == 0;
  f.korkav = std::memcmp(tag, "KOR", 3) == 0 || std::memcmp(tag, "KAV", 3) == 0;
  f.rimvas = std::memcmp(tag, "RIMVAS", 6) == 0;
  f.fast = std::memcmp(tag + 12, "FAST ", 5) == 0;
  return f;
}

} // namespace

extern "C" CALDON_EXPORT int16_t SET_VER(const char* tag, int32_t length) {
  // The tag is 17 characters; a caller that says its text is shorter gets the
  // rest blank-padded instead of having its memory read beyond the text.
  Model& m = model();
  int n = length < kTagLength ? length : kTagLength;
  if (n < 0 || tag == nullptr) n = 0;
  std::memset(m.tag, ' ', kTagLength);
  if (n > 0) std::memcpy(m.tag, tag, static_cast<size_t>(n));
  m.flags = read_tag(m.tag);
  return m.flags.accepted ? 1 : 0;
}

extern "C" CALDON_EXPORT int16_t INIT(void) {
  reset_model();
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_CMP(int16_t* component, int16_t* code, float* density,
                                         float* water, float* porosity, float* dry_heat,
                                         float* dry_conductivity, float* freezing_point,
                                         float* critical_water, float* liquid_coefficient,
                                         float* thermal_coefficient, float* reserve1,
                                         float* vapour_resistance, float* tortuosity,
                                         float* start_temp, float* roughness, float* bound_water,
                                         float* factor1) {
  const int j = *component;
  if (j < 1 || j > kComponents) return status::kComponentRange;
  Model& m = model();
  m.comp_n = j;
  Component& c = m.comp[j];
  c.code = *code;
  c.soortgew = *density;
  c.watergeh = *water;
  c.porositeit = *porosity;
  c.soortwdrst = *dry_heat;
  c.wrmgeldrst = *dry_conductivity;
  c.initvrpunt = *freezing_point;
  c.krwatergeh = *critical_water;
  c.vverefcoef = *liquid_coefficient;
  c.thtrnscoef = *thermal_coefficient;
  c.reserve1 = *reserve1;
  c.difwstcoef = *vapour_resistance;
  c.tortuosit = *tortuosity;
  c.begintemp = *start_temp;
  c.ruwhlengte = static_cast<double>(*roughness) * 1000.0 - 1.0;
  c.gebwatgeh = *bound_water;
  c.factor1 = *factor1;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_AW(int16_t* component, float* activities, float* contents) {
  const int j = *component;
  if (j < 1 || j > kComponents) return status::kComponentRange;
  Model& m = model();
  m.comp_n = j;
  Component& c = m.comp[j];
  for (int i = 1; i <= kSorptionPoints; ++i) {
    c.sorp_x[i] = activities[i - 1];
    c.sorp_y[i] = contents[i - 1];
  }
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_ELE(int16_t* count, int16_t* numbers, float* volumes,
                                         int16_t* codes) {
  Model& m = model();
  Elements& el = m.ele;
  const int n = *count;
  for (int i = 0; i < n; ++i) {
    const int e = numbers[i];
    if (!element_number_valid(e)) return status::kElementRange;
    // A negative volume (or none at all) would only show later as a heat
    // capacity of zero or below; nothing of this element is stored.
    if (!(volumes[i] >= 0.0f)) return status::kNegativeVolume;
    if (e > m.tot.maxele) m.tot.maxele = e;
    el.vol[e] = static_cast<double>(volumes[i]) * 1e-6;
    int j = 0;
    for (int k = 1; k <= m.comp_n; ++k) {
      if (m.comp[k].code == codes[i]) {
        j = k;
        break;
      }
    }
    if (j == 0) continue;
    const Component& c = m.comp[j];
    const double t0 = c.begintemp;
    const double w = c.watergeh;
    const double tf = c.initvrpunt;
    el.t[e] = el.t_prev[e] = el.t_prev2[e] = el.tsurf[e] = t0;
    el.cmp[e] = static_cast<int16_t>(j);
    if (t0 < tf) {
      // Liquid fraction Tf / T0, kept within 0..1 for a freezing point above 0 C.
      double fraction = tf / t0;
      if (!(fraction >= 0.0)) fraction = 0.0;
      if (fraction > 1.0) fraction = 1.0;
      el.ice[e] = w * (1.0 - fraction);
      el.liq[e] = w - el.ice[e];
    } else {
      el.liq[e] = w;
      el.ice[e] = 0.0;
    }
  }
  // The levels are equal: the next sub-step starts the three-level update.
  m.tv.at_start = true;
  Totals& t = m.tot;
  t.wgt0 = model_weight(m);
  t.wgt_set = t.wgt0;
  t.wgt = t.wgt0;
  t.vol0 = model_volume(m);
  t.enth0 = model_enthalpy(m);
  t.enth = t.enth0;
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_CON(int16_t* count, int16_t* first, int16_t* second,
                                         float* areas, float* dist_first, float* dist_second) {
  Model& m = model();
  if (m.tot.maxele == -1) return status::kNoElements;
  Connections& cn = m.con;
  const int n = *count;
  for (int i = 0; i < n; ++i) {
    // Order the pair in the caller's arrays: a boundary type (negative) comes first.
    if (first[i] > second[i]) {
      std::swap(first[i], second[i]);
      std::swap(dist_first[i], dist_second[i]);
    }
    const int a = first[i];
    const int b = second[i];
    const double area = areas[i];
    const double da = dist_first[i];
    const double db = dist_second[i];

    int16_t st = status::kOk;
    if (a == b) st = status::kInvalidConnection;
    if (a < 0 && b < 0) st = status::kInvalidConnection;
    if (!(area >= 0.0)) st = status::kInvalidConnection;
    if (!(da >= 0.0) || !(db >= 0.0)) st = status::kInvalidConnection;
    if ((a >= 0 && (da == 0.0 || db == 0.0)) || (a < 0 && db == 0.0)) {
      st = status::kInvalidConnection;
    }
    // A boundary type must name one of the 40 ambient slots.
    if (a < -kAmbientSlots) st = status::kInvalidConnection;
    if (b > m.tot.maxele || (a >= 0 && m.ele.cmp[a] == 0) || (b >= 0 && m.ele.cmp[b] == 0)) {
      st = status::kUndefinedElement;
    }
    if (da > 100.0 || db > 100.0) st = status::kDistanceTooLarge;
    if (st != status::kOk) return st;

    if (a == boundary::kDropped) continue; // accepted and dropped

    if (a >= 0) {
      int j = 0;
      for (int k = 1; k <= cn.ncon_int; ++k) {
        if (cn.ele[k] == a && cn.nb[k] == b) {
          j = k;
          break;
        }
      }
      if (j == 0) {
        if (cn.ncon_int + cn.ncon_bnd >= kConnections) return status::kConnectionTableFull;
        j = ++cn.ncon_int;
      }
      cn.ele[j] = static_cast<int16_t>(a);
      cn.nb[j] = static_cast<int16_t>(b);
      cn.area[j] = area * 1e-4;
      cn.da[j] = da * 0.01;
      cn.db[j] = db * 0.01;
      continue;
    }

    // Boundary connection: faces of one element and type at the same depth share a slot.
    const double d = db * 0.01;
    int j = 0;
    for (int k = kConnections; k > kConnections - cn.ncon_bnd; --k) {
      if (cn.nb[k] == a && cn.ele[k] == b && std::fabs(cn.da[k] - d) < 0.025 * d) j = k;
    }
    if (j == 0) {
      if (cn.ncon_int + cn.ncon_bnd >= kConnections) return status::kConnectionTableFull;
      ++cn.ncon_bnd;
      j = kConnections + 1 - cn.ncon_bnd;
    }
    cn.ele[j] = static_cast<int16_t>(b);
    cn.nb[j] = static_cast<int16_t>(a);
    cn.area[j] += area * 1e-4;
    cn.da[j] = d;
    cn.db[j] = a;

    if (counts_as_exposed(m.flags, a)) m.tot.area_exp += area * 1e-4;
    if (boundary::is_group(a)) m.amb.group_flag = 1;
  }
  return status::kOk;
}

namespace {
void copy_monitor(int16_t* dst, const int16_t* src) {
  for (int i = 0; i < kMonitorEntries; ++i) dst[i] = src[i];
}
} // namespace

extern "C" CALDON_EXPORT int16_t SET_MPT_T(int16_t* elements) {
  copy_monitor(model().mon_t, elements);
  return status::kOk;
}

extern "C" CALDON_EXPORT int16_t SET_MPT_P(int16_t* elements) {
  copy_monitor(model().mon_p, elements);
  return status::kOk;
}
