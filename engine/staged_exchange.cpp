#include "engine/staged_exchange.h"

#include <algorithm>

#include "engine/boundary.h"
#include "engine/exchange.h"
#include "engine/properties.h"

namespace caldon::engine {

namespace {

// Per internal connection k (slot k + 1): its elements, its area, its two
// sides (entries of the side tables) and its kind.
struct Connection {
  int a, b;
  int side_a, side_b;
  double ar;
  bool tight;       // a vapour-tight component: no vapour moves
  bool tight_short; // ... and no resistance to compute
};

// A side: an element and its half-distance d, with DIFWSTCOEF x d.
struct Side {
  int element;
  double d, dd;
  bool vapour; // some connection of this side computes the vapour resistance
};

Connection g_con[kConnections];
Side g_side[2 * kConnections];
int g_sides = 0;
int g_connections = 0;
bool g_soil = false;
// Elements whose vapour values a connection reads.
int g_vapour_elements[kElementSlots];
int g_vapour_count = 0;

// Per side in a sub-step: d / lambda and DIFWSTCOEF x d / DV.
double g_heat[2 * kConnections];
double g_vap[2 * kConnections];

// The first side of each element in a chain through its other sides.
int g_first_side[kElementSlots];
int g_next_side[2 * kConnections];

int side_of(int element, double d, double dd) {
  for (int s = g_first_side[element]; s >= 0; s = g_next_side[s]) {
    if (g_side[s].d == d && g_side[s].dd == dd) return s;
  }
  const int s = g_sides++;
  g_side[s] = Side{element, d, dd, false};
  g_next_side[s] = g_first_side[element];
  g_first_side[element] = s;
  return s;
}

} // namespace

void staged_prepare(const Model& m) {
  const Elements& el = m.ele;
  const Connections& cn = m.con;
  g_soil = m.flags.soil;
  g_connections = cn.ncon_int;
  g_sides = 0;
  for (int e = 0; e <= m.tot.maxele; ++e) g_first_side[e] = -1;
  static bool needs_vapour[kElementSlots];
  std::fill(needs_vapour, needs_vapour + m.tot.maxele + 1, false);
  for (int k = 0; k < g_connections; ++k) {
    const int i = k + 1;
    const int a = cn.ele[i];
    const int b = cn.nb[i];
    const double difa = m.comp[el.cmp[a]].difwstcoef;
    const double difb = m.comp[el.cmp[b]].difwstcoef;
    Connection& c = g_con[k];
    c.a = a;
    c.b = b;
    c.ar = cn.area[i];
    c.tight = difb > boundary_physics::kVapourTight || difa > boundary_physics::kVapourTight;
    c.tight_short = c.tight && difa >= 0.0 && difb >= 0.0;
    c.side_a = side_of(a, cn.da[i], difa * cn.da[i]);
    c.side_b = side_of(b, cn.db[i], difb * cn.db[i]);
    if (!c.tight_short) {
      g_side[c.side_a].vapour = g_side[c.side_b].vapour = true;
      needs_vapour[a] = needs_vapour[b] = true;
    }
  }
  g_vapour_count = 0;
  for (int e = 0; e <= m.tot.maxele; ++e) {
    if (needs_vapour[e]) g_vapour_elements[g_vapour_count++] = e;
  }
}

// Its four-lane copy: fast_substep.cpp, fast_internal_exchange.
int16_t staged_internal_exchange(Model& m) {
  Elements& el = m.ele;
  Connections& cn = m.con;
  if (g_soil) {
    // Frozen soil stops the vapour by the elements' freezing points: the
    // connections one by one.
    for (int i = 1; i <= cn.ncon_int; ++i) {
      cn.con_idx = i;
      const int a = cn.ele[i];
      const int b = cn.nb[i];
      if (el.liq[a] > m.comp[el.cmp[a]].krwatergeh && el.liq[b] > m.comp[el.cmp[b]].krwatergeh) {
        con_liquid(m, a, b, i);
      } else {
        con_vapour(m, a, b, i);
      }
      if (m.status != status::kOk) return m.status;
    }
    return status::kOk;
  }

  // The vapour values of every element that a connection reads.
  for (int k = 0; k < g_vapour_count; ++k) element_vapour(m, g_vapour_elements[k]);
  const VapourCache& cache = vapour_cache();
  // The divisions of the sides.
  for (int s = 0; s < g_sides; ++s) {
    const Side& side = g_side[s];
    g_heat[s] = side.d / el.lambda[side.element];
    if (side.vapour) g_vap[s] = side.dd / cache.values[side.element].dv;
  }

  const double dt = m.tv.dt_sub;
  for (int k = 0; k < g_connections; ++k) {
    const int i = k + 1;
    cn.con_idx = i;
    const Connection& c = g_con[k];
    const int a = c.a;
    const int b = c.b;
    if (el.liq[a] > m.comp[el.cmp[a]].krwatergeh && el.liq[b] > m.comp[el.cmp[b]].krwatergeh) {
      con_liquid(m, a, b, i);
      if (m.status != status::kOk) return m.status;
      continue;
    }
    ConnectionVapour vapour{};
    const ConnectionVapour* flows = nullptr;
    if (c.tight_short) {
      if (psat_range(el.t[a]) != status::kOk || psat_range(el.t[b]) != status::kOk) {
        con_vapour(m, a, b, i);
        return m.status;
      }
    } else {
      const ElementVapour& va = cache.values[a];
      const ElementVapour& vb = cache.values[b];
      const double rv = g_vap[c.side_a] + g_vap[c.side_b];
      if (va.psat_status != status::kOk || vb.psat_status != status::kOk || rv == 0.0) {
        con_vapour(m, a, b, i);
        return m.status;
      }
      vapour = ConnectionVapour{&va, &vb, rv, c.tight};
      flows = &vapour;
    }
    const double ar = c.ar;
    const double kh = (el.lambda[a] == 0.0 || el.lambda[b] == 0.0)
                          ? 0.0 * ar
                          : 1.0 / (g_heat[c.side_a] + g_heat[c.side_b]) * ar;
    add_vapour_sums(el, a, b, kh, ar, dt, flows);
  }
  return status::kOk;
}

} // namespace caldon::engine
