// The four-lane copy of a sub-step's scalar rules, for processors with AVX2
// (engine/fast_paths chooses it): the conductivities (elem_lambda), the
// elements' vapour values (element_vapour), the internal connections
// (con_vapour and staged_internal_exchange with the vapour rule they call,
// add_vapour_sums), the hygroscopic air faces (boundary_exchange) and the
// element update (update_elements), four elements, connections or faces at a
// time. Each copy below names the scalar rule it copies, and each rule names its
// copy: the two change together (see "The engine's two paths" in
// docs/developers.md).
//
// A copy performs its rule's operations in the rule's order on the Lanes of
// engine/four_lanes.h, where it does not say otherwise: it multiplies by a
// reciprocal where the rule divides by a value that stays fixed, and takes its
// powers from exact_pow (within one unit in the last place of std::pow). So the
// fast path gives the portable path's results within that rounding
// (tests/engine/fast_paths_test.cpp holds it there), and its own results bit
// for bit from one build to the next.
//
// What a copy does not take, it leaves to the scalar rule itself, in slot
// order: a connection carrying liquid water, a connection or face whose lane
// would report a failure or sits outside the range of psat, a face of another
// kind, a film that dries up within the sub-step.
#include "engine/fast_substep.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/books.h"
#include "engine/boundary.h"
#include "engine/exact_pow.h"
#include "engine/exact_pow_avx2.h"
#include "engine/exchange.h"
#include "engine/four_lanes.h"
#include "engine/properties.h"
#include "engine/update_rule.h"

namespace caldon::engine {

namespace {

using namespace lanes;
using namespace boundary_physics;

// The tables below are padded to whole groups of four.
constexpr int kPadElements = (kElementSlots + 3) / 4 * 4;
constexpr int kPadConnections = (kConnections + 3) / 4 * 4;
constexpr int kPadFaces = (kConnections + 3) / 4 * 4;

// ---------------------------------------------------------------------------
// What stays fixed during one S_ADVA call (fast_prepare fills it).

// Per element number, from its component.
struct ElementConstants {
  alignas(32) int64_t defined[kPadElements]; // all bits set for a defined element
  alignas(32) double por[kPadElements];
  alignas(32) double soortgew[kPadElements];
  alignas(32) double cpd[kPadElements]; // specific heat of the dry matter
  alignas(32) double tf[kPadElements];  // initial freezing point
  alignas(32) double krw[kPadElements]; // critical water content
  alignas(32) double tort[kPadElements];
  alignas(32) double wrm[kPadElements];
  alignas(32) double lw[kPadElements]; // conductivity of the liquid water
};
ElementConstants g_ec;
int g_elements = 0; // element numbers 0 to g_elements - 1

// Per internal connection, slot i at index i - 1. Padding connections are
// vapour-tight between element 0 and itself.
struct ConnectionConstants {
  alignas(32) int32_t a[kPadConnections];
  alignas(32) int32_t b[kPadConnections];
  alignas(32) double da[kPadConnections];
  alignas(32) double db[kPadConnections];
  alignas(32) double ar[kPadConnections];
  alignas(32) double dda[kPadConnections]; // DIFWSTCOEF(A) x dA
  alignas(32) double ddb[kPadConnections];
  alignas(32) int64_t tight[kPadConnections];       // a vapour-tight side: no vapour moves
  alignas(32) int64_t tight_short[kPadConnections]; // ... and no resistance to compute
};
ConnectionConstants g_cc;
int g_connections = 0;

// Per element, its connection sides in slot order (entries of ConnectionSums):
// the element's sums are these entries added one after the other.
int g_side_start[kElementSlots + 1];
int g_sides[2 * kConnections];

// The elements whose vapour values a connection or a face of the copy reads.
int g_vapour_count = 0;
// Defined elements with a boundary connection: the boundary exchange reads
// their vapour values from the sub-step's cache.
bool g_boundary_element[kElementSlots];

// Per component and sorption point j = 1 to 10: x(j), x(j-1), y(j), y(j-1).
alignas(32) double g_sorption[kComponents + 1][kSorptionPoints + 1][4];

// The boundary faces the copy takes: plain air faces (types -1, -5 to -10 and
// -35 to -40) of elements with no other boundary face, whose component is not
// vapour-tight, outside the drying tag. Face f, in slot order, is lane f;
// padding lanes copy face 0 and are never used.
struct FaceConstants {
  int element[kPadFaces];
  int slot[kPadFaces];    // its connection slot
  int ambient[kPadFaces]; // ambient slot k of type -k
  alignas(32) double d[kPadFaces];
  alignas(32) double dif_d[kPadFaces]; // DIFWSTCOEF x d
  alignas(32) double ruw[kPadFaces];   // roughness term of the convection
  alignas(32) double ar[kPadFaces];
  // face_adjustment of the face's type.
  alignas(32) double beta_factor[kPadFaces];
  alignas(32) double hr_factor[kPadFaces];
  alignas(32) double resistance[kPadFaces];
  alignas(32) int64_t beta_zero[kPadFaces];
  alignas(32) int64_t resist[kPadFaces];
  alignas(32) int64_t radiation[kPadFaces];  // type -1 receives the absorbed radiation
  alignas(32) int64_t alpha_zero[kPadFaces]; // types -35 to -40 give the mean no coefficient
};
FaceConstants g_face;
int g_faces = 0;
// Per connection slot: the face's lane, or -1 for the scalar exchange.
int g_face_of_slot[kConnections + 1];

// ---------------------------------------------------------------------------
// What one sub-step passes from step to step.

// Per element number, what the connections and faces read of it, one record of
// four values: temperature, 1 / conductivity, vapour density and 1 / vapour
// diffusivity (each connection then needs one division). The conductivities
// fill the first two, the vapour values the last two.
enum RecordEntry { kRecT = 0, kRecInvLambda = 1, kRecRho = 2, kRecInvDv = 3 };
alignas(32) double g_rec[kPadElements][4];

// Per element number: liquid water above the critical water content.
alignas(32) unsigned char g_wet[kPadElements];
bool g_any_wet = false;
// Whether an element's temperature lies outside the range of psat (or is no
// number) at the sub-step's start: only then do the connections test theirs.
bool g_any_out_of_range = false;

// The sub-step's vapour values of every element number (fill_vapour): psat,
// activity, vapour density, diffusivity; whether they are this sub-step's.
alignas(32) double g_vp[kPadElements], g_vaw[kPadElements], g_vrho[kPadElements],
    g_vdif[kPadElements];
bool g_vapour_ready = false;

// What each connection adds to its elements' sums, by side: entry k for element
// A of connection k, kPadConnections + k for element B, each what is added to
// ELE_COND, ELE_SRC and ELE_WGAIN (0 where no water moves). One table per sum,
// so that four connections store each with one move.
struct ConnectionSums {
  alignas(32) double cond[2 * kPadConnections];
  alignas(32) double src[2 * kPadConnections];
  alignas(32) double wgain[2 * kPadConnections];
  alignas(32) int64_t unusual[kPadConnections]; // for con_vapour itself
  alignas(32) int64_t water[kPadConnections];
};
ConnectionSums g_cs;

// The sub-step's values of each face's element and ambient slot.
struct FaceInputs {
  alignas(32) double te[kPadFaces];
  alignas(32) double lambda[kPadFaces];
  alignas(32) double rho[kPadFaces];
  alignas(32) double dv[kPadFaces]; // 1 / vapour diffusivity
  alignas(32) double tsurf[kPadFaces];
  alignas(32) double w2[kPadFaces];
  alignas(32) double tamb[kPadFaces];
  alignas(32) double pv[kPadFaces];
  alignas(32) double v[kPadFaces];
  alignas(32) double vcoef[kPadFaces];
  alignas(32) double sizef[kPadFaces];
  alignas(32) int64_t hygroscopic[kPadFaces]; // its element at or below the critical water
};
FaceInputs g_face_in;

// What the copy computed of each face: its new surface temperature and film,
// what it adds to its element's sums and bookings, its coefficient for the mean;
// 'done' clear where the scalar exchange takes the face.
struct FaceResults {
  alignas(32) double tsurf[kPadFaces];
  alignas(32) double w2[kPadFaces];
  alignas(32) double wgain[kPadFaces];
  alignas(32) double cond[kPadFaces];
  alignas(32) double src[kPadFaces];
  alignas(32) double bx_w[kPadFaces];
  alignas(32) double bx_q[kPadFaces];
  alignas(32) double alpha[kPadFaces];
  alignas(32) int64_t done[kPadFaces];
};
FaceResults g_face_out;

// The new state of the elements until the update has passed its checks.
struct ElementUpdate {
  alignas(32) double t[kPadElements];
  alignas(32) double liq[kPadElements];
  alignas(32) double ice[kPadElements];
  alignas(32) double f0[kPadElements];
  alignas(32) double x[kPadElements]; // exponent of the F0 term
  alignas(32) double term[kPadElements];
  alignas(32) double books[kPadElements];
};
ElementUpdate g_up;

// Tf / T of the elements' temperatures, with the bits of the temperature each
// was divided by (0 where undefined, as the masked loads give it): the update
// divides by a temperature again two sub-steps later. Three tables: the
// present and last temperatures' and the one the update fills for the new
// temperatures, passed on by a turn of the pointers when the update is taken.
struct Shares {
  alignas(32) double value[kPadElements];
  alignas(32) int64_t of[kPadElements];
};
Shares g_share_tables[3];
Shares* g_share_now = &g_share_tables[0];
Shares* g_share_last = &g_share_tables[1];
Shares* g_share_new = &g_share_tables[2];

// ---------------------------------------------------------------------------
// Four-lane pieces shared by the steps.

// Two values of the elements e to e + 3 into entries 'at' and 'at + 1' of their records.
CALDON_FAST_INLINE void store_record_pairs(int e, int at, Lanes first, Lanes second) {
  const __m256d lo = _mm256_unpacklo_pd(first.v, second.v); // e: first second | e + 2
  const __m256d hi = _mm256_unpackhi_pd(first.v, second.v); // e + 1 | e + 3
  _mm_store_pd(g_rec[e] + at, _mm256_castpd256_pd128(lo));
  _mm_store_pd(g_rec[e + 1] + at, _mm256_castpd256_pd128(hi));
  _mm_store_pd(g_rec[e + 2] + at, _mm256_extractf128_pd(lo, 1));
  _mm_store_pd(g_rec[e + 3] + at, _mm256_extractf128_pd(hi, 1));
}

// The records of four elements, one value of each per Lanes.
struct Records {
  Lanes t, inv_lambda, rho, inv_dv;
};
CALDON_FAST_INLINE Records records_of(const int32_t* element) {
  const __m256d r0 = _mm256_load_pd(g_rec[element[0]]);
  const __m256d r1 = _mm256_load_pd(g_rec[element[1]]);
  const __m256d r2 = _mm256_load_pd(g_rec[element[2]]);
  const __m256d r3 = _mm256_load_pd(g_rec[element[3]]);
  const __m256d a = _mm256_unpacklo_pd(r0, r1); // t0 t1 | rho0 rho1
  const __m256d b = _mm256_unpackhi_pd(r0, r1); // l0 l1 | dv0 dv1
  const __m256d c = _mm256_unpacklo_pd(r2, r3);
  const __m256d d = _mm256_unpackhi_pd(r2, r3);
  Records r;
  r.t = Lanes(_mm256_permute2f128_pd(a, c, 0x20));
  r.rho = Lanes(_mm256_permute2f128_pd(a, c, 0x31));
  r.inv_lambda = Lanes(_mm256_permute2f128_pd(b, d, 0x20));
  r.inv_dv = Lanes(_mm256_permute2f128_pd(b, d, 0x31));
  return r;
}

// m ? a : b of four 64-bit integers.
CALDON_FAST_INLINE __m256i select_integers(Mask m, __m256i a, __m256i b) {
  return _mm256_castpd_si256(
      _mm256_blendv_pd(_mm256_castsi256_pd(b), _mm256_castsi256_pd(a), m.bits));
}

// 10^x, exact powers (std::pow's own) in the lanes of 'active' where x lies
// beyond the vector code's range.
CALDON_FAST_INLINE Lanes pow10_of(Lanes x, Mask active) {
  return Lanes(avx2::pow10_lanes(x.v, active.bits));
}

// The coefficients a and b of psat (properties.h): over ice below 0 degrees.
struct Magnus {
  Lanes a, b;
};
CALDON_FAST_INLINE Magnus magnus(Lanes t) {
  const Mask ice = t < 0.0;
  return {select(ice, kPsatIceA, kPsatWaterA), select(ice, kPsatIceB, kPsatWaterB)};
}

// The exponent of psat: a T / (b + T) + log10 of the pressure at 0 degrees.
CALDON_FAST_INLINE Lanes psat_exponent(Lanes t) {
  const Magnus c = magnus(t);
  return c.a * t / (c.b + t) + kPsatLog10AtZero;
}

// The copy of psat(t, status) (properties.h), its range checked apart (psat_in_range).
CALDON_FAST_INLINE Lanes psat_of(Lanes t, Mask active) {
  return pow10_of(psat_exponent(t), active);
}

// The copy of psat(t, dp, status) (properties.h): psat with its derivative.
CALDON_FAST_INLINE Lanes psat_dp(Lanes t, Mask active, Lanes& dp) {
  const Magnus c = magnus(t);
  const Lanes bt = c.b + t;
  const Lanes p = pow10_of(c.a * t / bt + kPsatLog10AtZero, active);
  dp = p * kPsatLn10 * c.a * c.b / (bt * bt);
  return p;
}

// The copy of psat_range (properties.h): the temperatures for which psat reports
// no range failure. A NaN lies outside, so that the scalar rule takes its lane.
CALDON_FAST_INLINE Mask psat_in_range(Lanes t) { return (t <= kPsatHighest) & (t >= kPsatLowest); }

// ---------------------------------------------------------------------------
// Step 1: the conductivities.

// The copy of elem_lambda (properties.cpp) for the elements e to e + 3, with the
// component values of ElementConstants: the divisions by the densities of water
// and ice, and by the scale of the temperature correction, are products by
// their reciprocals.
CALDON_FAST_INLINE Lanes element_lambda(int e, Lanes liquid, Lanes ice, Lanes t, bool corrected) {
  const Lanes p = Lanes::load(g_ec.por + e);
  const Lanes wrm = Lanes::load(g_ec.wrm + e);
  const Lanes s = 1.0 - p;
  const Lanes rho = s * Lanes::load(g_ec.soortgew + e);
  const Lanes fw = max(rho * liquid * (1.0 / kWaterDensity), 0.0);
  const Lanes fi = max(rho * ice * (1.0 / kIceDensity), 0.0);
  const Lanes fa = max(1.0 - s - fw - fi, 0.0);
  const Lanes lw = Lanes::load(g_ec.lw + e);
  const Lanes porous = (s * Lanes::load(g_ec.tort + e) * wrm + fw * lw + fi * kIceConductivity +
                        fa * kAirConductivity) /
                       (s + fw + fi + fa);
  Lanes lambda = select(p <= 0.0, wrm, porous);
  if (corrected) {
    lambda = lambda * (1.0 / kLambdaScale) * (1.0 + kLambdaLinear * t - kLambdaQuadratic * t * t);
  }
  return lambda;
}

// Lane i of 'lanes' (bit i) into g_wet[e + i], four bytes with one move.
CALDON_FAST_INLINE void mark_wet(int e, int lanes) {
  static constexpr uint32_t kLaneBytes[16] = {0x00000000, 0x00000001, 0x00000100, 0x00000101,
                                              0x00010000, 0x00010001, 0x00010100, 0x00010101,
                                              0x01000000, 0x01000001, 0x01000100, 0x01000101,
                                              0x01010000, 0x01010001, 0x01010100, 0x01010101};
  std::memcpy(g_wet + e, &kLaneBytes[lanes], 4);
}

// Step 1 of a sub-step, the copy of its scalar loop in sub_step (advance.cpp):
// every defined element's conductivity, its sums cleared. For the steps after
// it, each element's temperature and 1 / conductivity go into its record and
// it is marked wet when its water lies above the critical water content; the
// call notes whether any element is wet and whether any temperature lies
// outside the range of psat.
CALDON_FAST void conductivities(Model& m) {
  Elements& el = m.ele;
  const bool corrected = m.flags.rimvas || m.flags.jar;
  int any_wet = 0;
  int out_of_range = 0;
  for (int e = 0; e < g_elements; e += 4) {
    const Mask defined = Mask::load(g_ec.defined + e);
    const Lanes liquid = Lanes::load_where(el.liq + e, defined);
    const Lanes ice = Lanes::load_where(el.ice + e, defined);
    const Lanes t = Lanes::load_where(el.t + e, defined);
    const Lanes lambda = element_lambda(e, liquid, ice, t, corrected);
    lambda.store_where(el.lambda + e, defined);
    Lanes(0.0).store_where(el.wgain + e, defined);
    Lanes(0.0).store_where(el.cond + e, defined);
    Lanes(0.0).store_where(el.src + e, defined);
    Lanes(0.0).store_where(el.bx_q_sub + e, defined);
    Lanes(0.0).store_where(el.bx_g_sub + e, defined);
    // Undefined lanes hold 0, which lies in the range.
    out_of_range |= (!psat_in_range(t)).lanes();

    store_record_pairs(e, kRecT, t, 1.0 / lambda);
    const int wet = (defined & (liquid > Lanes::load(g_ec.krw + e))).lanes();
    mark_wet(e, wet);
    any_wet |= wet;
  }
  g_any_wet = any_wet != 0;
  g_any_out_of_range = out_of_range != 0;
}

// ---------------------------------------------------------------------------
// Step 2: the vapour values of the elements.

// The copy of aw_from_water (properties.cpp) for one element, the sorption
// point found four points at a time.
CALDON_FAST double activity(const Component& c, double w) {
  const double* x = c.sorp_x;
  const double* y = c.sorp_y;
  // Bit j - 1 set where w < y[j].
  const int below = (Lanes(w) < Lanes::load_unaligned(y + 1)).lanes() |
                    ((Lanes(w) < Lanes::load_unaligned(y + 5)).lanes() << 4) |
                    ((w < y[9]) ? 1 << 8 : 0) | ((w < y[10]) ? 1 << 9 : 0);
  const int j = below != 0 ? __builtin_ctz(static_cast<unsigned>(below)) + 1 : kSorptionPoints + 1;
  if (j > kSorptionPoints) {
    const double span = y[10] - y[9];
    double a = x[10];
    if (span != 0.0) a = x[10] + (w - y[10]) / span * (x[10] - x[9]);
    return std::min(a, 1.0);
  }
  if (j == 1) {
    if (y[1] == 0.0) return 0.0;
    return x[1] - (y[1] - w) / y[1] * x[1];
  }
  return x[j] - (y[j] - w) / (y[j] - y[j - 1]) * (x[j] - x[j - 1]);
}

// The j of aw_from_water's search in each lane: the first sorption point whose
// water content lies above w, kSorptionPoints + 1 where none does.
CALDON_FAST_INLINE __m256i first_point_above(const double* y, Lanes w) {
  __m256i j = _mm256_set1_epi64x(kSorptionPoints + 1);
  for (int point = kSorptionPoints; point >= 1; --point) {
    j = select_integers(w < y[point], _mm256_set1_epi64x(point), j);
  }
  return j;
}

// The copy of aw_from_water (properties.cpp) for four elements of component ci,
// as activity() gives it. Each case is x0 - n / den x mul, with one division:
// between two points, x(j) - (y(j) - w) / (y(j) - y(j-1)) x (x(j) - x(j-1));
// below the first point, from activity 0 at water content 0; at or above the
// last point, the last segment extended (x10 + (w - y10) / span (x10 - x9) is
// the same value), at most 1.
CALDON_FAST Lanes activities(const Component& c, int ci, Lanes w) {
  const double* x = c.sorp_x;
  const double* y = c.sorp_y;
  const __m256i j = first_point_above(y, w);
  // The segment of each lane's point, the last one's where no point lies above
  // (_mm256_min_epi32 on small 64-bit numbers).
  const __m256i row = _mm256_min_epi32(j, _mm256_set1_epi64x(kSorptionPoints));
  __m256d xj, xm, yj, ym;
  avx2::quads(g_sorption[ci], row, xj, xm, yj, ym);
  const Mask first = Mask::of(_mm256_cmpeq_epi64(j, _mm256_set1_epi64x(1)));
  const Mask none = Mask::of(_mm256_cmpeq_epi64(j, _mm256_set1_epi64x(kSorptionPoints + 1)));

  Lanes x0 = select(first, x[1], Lanes(xj));
  Lanes n = select(first, y[1] - w, Lanes(yj) - w);
  Lanes den = select(first, y[1], Lanes(yj) - Lanes(ym));
  Lanes mul = select(first, x[1], Lanes(xj) - Lanes(xm));
  const double span = y[10] - y[9];
  x0 = select(none, x[10], x0);
  if (span != 0.0) {
    n = select(none, y[10] - w, n);
    den = select(none, span, den);
    mul = select(none, x[10] - x[9], mul);
  } else {
    n = select(none, 0.0, n);
    den = select(none, 1.0, den);
    mul = select(none, 0.0, mul);
  }
  Lanes act = x0 - n / den * mul;
  if (y[1] == 0.0) act = select(first, 0.0, act);
  return select(none & (1.0 < act), 1.0, act);
}

// The psat exponent and the diffusivity's base of every element number, and its
// activity, into 'exponent', 'base' and g_vaw.
CALDON_FAST_INLINE void vapour_arguments(const Model& m, double* exponent, double* base) {
  const Elements& el = m.ele;
  const int n = g_elements;
  for (int e = 0; e < n; e += 4) {
    const Mask defined = Mask::load(g_ec.defined + e);
    const Lanes t = Lanes::load_where(el.t + e, defined);
    psat_exponent(t).store(exponent + e);
    // vapour_diffusivity's 1 + T / 273 as a product by 1 / 273.
    (1.0 + t * (1.0 / kKelvin)).store(base + e);
    // Four elements of one component at once, else one by one.
    const int c0 = el.cmp[e];
    const bool same =
        e + 3 < n && el.cmp[e + 1] == c0 && el.cmp[e + 2] == c0 && el.cmp[e + 3] == c0 && c0 != 0;
    if (same) {
      activities(m.comp[c0], c0, Lanes::load_unaligned(el.liq + e)).store(g_vaw + e);
    } else {
      for (int lane = 0; lane < 4; ++lane) {
        const int i = e + lane;
        g_vaw[i] = i < n && el.cmp[i] != 0 ? activity(m.comp[el.cmp[i]], el.liq[i]) : 0.0;
      }
    }
  }
}

// The copy of element_vapour and vapour_diffusivity (exchange.cpp) for every
// element number at once (those that need no vapour values cost a little): psat,
// activity, vapour density and diffusivity into g_vp, g_vaw, g_vrho and g_vdif,
// the density and 1 / diffusivity into the records.
CALDON_FAST void fill_vapour(const Model& m) {
  alignas(32) static double powers[kPadElements];
  g_vapour_ready = false;
  if (g_vapour_count == 0) return;
  const Elements& el = m.ele;
  const int n = g_elements;
  // The arguments of the powers first, in the tables their results take afterwards.
  vapour_arguments(m, g_vrho, g_vdif);
  pow10_n(g_vrho, g_vp, n);
  pow_n(g_vdif, kDiffusivityPower, powers, n);
  for (int e = 0; e < n; e += 4) {
    const Mask defined = Mask::load(g_ec.defined + e);
    const Lanes t = Lanes::load_where(el.t + e, defined);
    const Lanes rho = Lanes::load(g_vaw + e) * Lanes::load(g_vp + e) / ((t + kKelvin) * kRVapour);
    const Lanes dif = kDiffusivityFactor * Lanes::load(powers + e);
    rho.store(g_vrho + e);
    dif.store(g_vdif + e);
    store_record_pairs(e, kRecRho, rho, 1.0 / dif);
  }
  g_vapour_ready = true;
}

// The cache of element_vapour gets the sub-step's values of an element with a
// boundary connection just before the scalar exchange may read them.
void cache_vapour(const Model& m, int e) {
  if (!g_vapour_ready || !g_boundary_element[e] || m.ele.cmp[e] == 0) return;
  VapourCache& cache = vapour_cache();
  if (cache.stamp[e] == cache.current) return;
  cache.values[e] = ElementVapour{g_vp[e], g_vaw[e], g_vrho[e], g_vdif[e], psat_range(m.ele.t[e])};
  cache.stamp[e] = cache.current;
}

// ---------------------------------------------------------------------------
// Step 3: the internal connections.

// The vapour flow g from B to A and the heat conductance kh of four connections,
// as con_vapour computes them and add_vapour_sums (exchange.h) takes them: the vapour resistance rv
// and the heat resistance hs of the two halves in series, g = (rho B - rho A) / rv and kh = 1 / hs
// x area sharing one division. A side of no conductivity (1 / lambda infinite) conducts no heat, as
// series() gives it; no vapour moves where 'no_flow' holds.
struct Flow {
  Lanes rv, g, kh;
};
CALDON_FAST_INLINE Flow series_flow(int k, const Records& a, const Records& b, Mask no_flow) {
  const Lanes da = Lanes::load(g_cc.da + k);
  const Lanes db = Lanes::load(g_cc.db + k);
  const Lanes ar = Lanes::load(g_cc.ar + k);
  Flow f;
  f.rv = Lanes::load(g_cc.dda + k) * a.inv_dv + Lanes::load(g_cc.ddb + k) * b.inv_dv;
  const Mask no_heat = (abs(a.inv_lambda) == INFINITY) | (abs(b.inv_lambda) == INFINITY);
  const Lanes hs = select(no_heat, 1.0, da * a.inv_lambda + db * b.inv_lambda);
  const Lanes rv_used = select(no_flow, 1.0, f.rv);
  const Lanes inv = 1.0 / (rv_used * hs);
  f.g = select(no_flow, 0.0, (b.rho - a.rho) * hs * inv);
  f.kh = select(no_heat, 0.0, rv_used * inv) * ar;
  return f;
}

// What four connections add to their elements' sums, as the vapour rule
// add_vapour_sums (exchange.h) adds them: B gains the heat conducted from A and
// what the vapour flow carries.
CALDON_FAST_INLINE void store_connection_sums(int k, const Flow& f, Lanes ta, Lanes tb, Mask water,
                                              Lanes dt) {
  const int kb = kPadConnections + k;
  const Lanes ar = Lanes::load(g_cc.ar + k);
  const Lanes p = max(f.g, 0.0) * ar;
  const Lanes n = max(-f.g, 0.0) * ar;
  (f.kh + kCpWater * p).store(g_cs.cond + kb);
  (f.kh * ta - kLatentEvap * p + (kCpWater * ta + kLatentEvap) * n).store(g_cs.src + kb);
  (f.kh + kCpWater * n).store(g_cs.cond + k);
  (f.kh * tb - kLatentEvap * n + (kCpWater * tb + kLatentEvap) * p).store(g_cs.src + k);
  // B loses what A gains: x - w is x + (-w).
  only_where(water, f.g * ar * dt).store(g_cs.wgain + k);
  only_where(water, -(f.g * ar * dt)).store(g_cs.wgain + kb);
}

// The copy of con_vapour (exchange.cpp) and of the vapour rule it and
// staged_internal_exchange call, add_vapour_sums (exchange.h), for every
// internal connection, four at a time, into ConnectionSums. True when some connection is left to
// con_vapour itself: a temperature outside the range of psat ('check_range': some element's may be)
// or no vapour resistance, where con_vapour reports a failure.
template <bool check_range> CALDON_FAST bool vapour_sums(const Model& m) {
  const bool soil = m.flags.soil;
  const Lanes dt = m.tv.dt_sub;
  int any_unusual = 0;
  for (int k = 0; k < g_connections; k += 4) {
    const Records a = records_of(g_cc.a + k);
    const Records b = records_of(g_cc.b + k);
    const Mask tight = Mask::load(g_cc.tight + k);
    const Mask tight_short = Mask::load(g_cc.tight_short + k);
    // Frozen soil: no vapour moves where either element lies below its freezing point.
    Mask frozen = Mask::none();
    if (soil) {
      frozen =
          (a.t < Lanes::gather(g_ec.tf, g_cc.a + k)) | (b.t < Lanes::gather(g_ec.tf, g_cc.b + k));
    }
    const Flow f = series_flow(k, a, b, frozen | tight_short | tight);

    Mask unusual = (f.rv == 0.0).without(tight_short);
    if constexpr (check_range) {
      unusual = !(psat_in_range(a.t) & psat_in_range(b.t)) | unusual;
    }
    unusual = unusual.without(frozen);
    unusual.store(g_cs.unusual + k);
    // Padding connections are vapour-tight and never unusual but for element 0's range.
    any_unusual |= unusual.lanes();

    const Mask water = !(frozen | tight_short);
    water.store(g_cs.water + k);
    store_connection_sums(k, f, a.t, b.t, water, dt);
  }
  return any_unusual != 0;
}

// Each element adds its connection sides in slot order to ELE_COND, ELE_SRC
// and ELE_WGAIN.
CALDON_FAST void add_sides(Model& m) {
  Elements& el = m.ele;
  for (int e = 0; e < g_elements; ++e) {
    const int first = g_side_start[e];
    const int last = g_side_start[e + 1];
    if (first == last) continue;
    double cond = el.cond[e], src = el.src[e], wgain = el.wgain[e];
    for (int j = first; j < last; ++j) {
      const int side = g_sides[j];
      cond += g_cs.cond[side];
      src += g_cs.src[side];
      wgain += g_cs.wgain[side];
    }
    el.cond[e] = cond;
    el.src[e] = src;
    el.wgain[e] = wgain;
  }
}

// The connections one after the other, in slot order, as the portable loop
// takes them: liquid water moves (con_liquid), a connection is left to
// con_vapour, or its vector sums are added. Returns the status.
int16_t connections_in_slot_order(Model& m) {
  Elements& el = m.ele;
  Connections& cn = m.con;
  const int n = cn.ncon_int;
  for (int k = 0; k < n; ++k) {
    const int a = g_cc.a[k];
    const int b = g_cc.b[k];
    if (g_wet[a] & g_wet[b]) {
      con_liquid(m, a, b, k + 1);
      continue;
    }
    if (g_cs.unusual[k] != 0) {
      cache_vapour(m, a);
      cache_vapour(m, b);
      con_vapour(m, a, b, k + 1);
      if (m.status != status::kOk) {
        cn.con_idx = k + 1;
        return m.status;
      }
      continue;
    }
    const int kb = kPadConnections + k;
    if (g_cs.water[k] != 0) {
      el.wgain[a] += g_cs.wgain[k];
      el.wgain[b] += g_cs.wgain[kb];
    }
    el.cond[b] += g_cs.cond[kb];
    el.src[b] += g_cs.src[kb];
    el.cond[a] += g_cs.cond[k];
    el.src[a] += g_cs.src[k];
  }
  cn.con_idx = n;
  return status::kOk;
}

// ---------------------------------------------------------------------------
// Steps 4 and 5: the boundary faces.

// Four faces' values in one sub-step, lanes l to l + 3.
struct FaceGroup {
  Lanes te, tsurf, w2, tamb, pv, ar;
  Lanes rho_e; // the element's vapour density
};
CALDON_FAST_INLINE FaceGroup face_group(int l) {
  const FaceInputs& in = g_face_in;
  return {Lanes::load(in.te + l),   Lanes::load(in.tsurf + l), Lanes::load(in.w2 + l),
          Lanes::load(in.tamb + l), Lanes::load(in.pv + l),    Lanes::load(g_face.ar + l),
          Lanes::load(in.rho + l)};
}

// The copy of convective_alpha (exchange.cpp) for four faces.
CALDON_FAST_INLINE Lanes convective_alpha(const Model& m, int l, Lanes tsurf) {
  const Ambient& am = m.amb;
  if (am.alpha_fix != 0.0) return std::fabs(am.alpha_fix);
  const FaceInputs& in = g_face_in;
  const Lanes v = Lanes::load(in.v + l);
  const Lanes correlation =
      kAlphaBase + (kAlphaStill + (kAlphaPerVelocity - kAlphaVelocityPerDegree * tsurf) * v) *
                       (1.0 + Lanes::load(in.vcoef + l) * Lanes::load(g_face.ruw + l)) *
                       Lanes::load(in.sizef + l);
  return select(v < 0.0, -v, correlation);
}

// The copy of face_coefficients (exchange.cpp) for four air faces: the
// conductance q from the element's centre to the face, the convective
// coefficient alpha, the evaporation coefficient beta and the radiation
// coefficient hr (radiation_coefficient), changed by the face's type as
// face_adjustment gave it when the call began. (The drying tag's fixed alpha
// never comes here.)
struct Coefficients {
  Lanes q, alpha, beta, hr;
};
CALDON_FAST_INLINE Coefficients face_coefficients(const Model& m, int l, const FaceGroup& f) {
  const FaceConstants& fc = g_face;
  const Ambient& am = m.amb;
  Coefficients co;
  co.q = Lanes::load(g_face_in.lambda + l) / Lanes::load(fc.d + l);
  co.alpha = convective_alpha(m, l, f.tsurf);
  co.beta = co.alpha * kLewisFactor * am.evap_fac * Lanes::load(fc.beta_factor + l);
  co.beta = select(Mask::load(fc.beta_zero + l), 0.0, co.beta);
  const Lanes tsum = f.tsurf + kKelvin + f.tamb + kKelvin;
  co.hr = Lanes(kRadiationFactor) * am.rad_fac * tsum * tsum * tsum;
  co.hr = co.hr * Lanes::load(fc.hr_factor + l);
  const Mask resisted = Mask::load(fc.resist + l);
  if (resisted.any()) {
    const Lanes q = 1.0 / (1.0 / co.q + kSeriesBase + Lanes::load(fc.resistance + l));
    co.q = select(resisted, q, co.q);
  }
  return co;
}

// What the surface balance of four hygroscopic faces works with
// (hygroscopic_surface): kv the vapour conductance from the element's centre to
// the face, s the heat from the element and the air (q Te + h Tamb, and the
// absorbed radiation), qh = q + h, and the vapour brought to the surface,
// rho_e kv + beta pv.
struct SurfaceBalance {
  Lanes kv, s, qh, vapour_in;
};

// The dry surface of hygroscopic_surface, where no film stands: the surface
// temperature of the balance without evaporation and the surface activity
// there; it stays dry where the activity lies below 1. Lanes whose saturation
// pressure lies out of range or whose activity is negative are taken from 'ok'.
struct DrySurface {
  Lanes ts, ps, a_s;
  Mask dry;
};
CALDON_FAST_INLINE DrySurface dry_surface(const SurfaceBalance& b, Lanes beta, const FaceGroup& f,
                                          Mask& ok) {
  // Lanes that try no dry surface never read these.
  DrySurface d{0.0, 0.0, 1.0, Mask::none()};
  const Mask try_dry = ok.without(f.w2 != 0.0);
  if (try_dry.any()) {
    d.ts = b.s / b.qh;
    d.ps = psat_of(d.ts, try_dry);
    ok = ok.without(try_dry.without(psat_in_range(d.ts)));
    d.a_s = b.vapour_in / ((b.kv / ((d.ts + kKelvin) * kRVapour) + beta) * d.ps);
    ok = ok.without(try_dry & (d.a_s < 0.0));
  }
  d.dry = try_dry & (d.a_s < 1.0);
  return d;
}

// The copy of surf_temp_evap (exchange.cpp), Newton iteration on
// a1 Ts + a4 PSAT(Ts) (a2 + a3 / (a5 (Ts + 273))) = a6 with a4 the latent heat
// of evaporation and a5 the gas constant of vapour, in the lanes of
// 'searching', from ts; the lanes that converge leave 'searching'.
CALDON_FAST_INLINE Lanes surf_temp_evap(Lanes a1, Lanes a2, Lanes a3, Lanes a6, Lanes ts,
                                        Mask& searching) {
  for (int it = 0; it < kSurfaceNewtonSteps && searching.any(); ++it) {
    Lanes dp;
    const Lanes p = psat_dp(ts, searching, dp);
    const Lanes tk = ts + kKelvin;
    const Lanes a5tk = kRVapour * tk;
    const Lanes inner = a2 + a3 / a5tk;
    const Lanes f = a1 * ts + kLatentEvap * p * inner - a6;
    const Lanes df = a1 + kLatentEvap * (dp * inner - p * a3 / (a5tk * tk));
    const Lanes step = f / df;
    ts = select(searching, ts - step, ts);
    searching = searching.without(abs(step) < kSurfaceNewtonTolerance);
  }
  return ts;
}

// A face's surface after the balance: temperature, saturation pressure there,
// film and activity.
struct Surface {
  Lanes ts, ps, w2, a_s;
};

// The wet surface of hygroscopic_surface, in the lanes of 'wet': the balance
// with evaporation, from the face's last surface temperature, and the film's
// growth in the sub-step. A lane not found in kSurfaceNewtonSteps, whose
// saturation pressure lies out of range or whose film dries up within the
// sub-step is taken from 'ok' (the scalar rule then takes the face).
CALDON_FAST_INLINE void wet_surface(const SurfaceBalance& b, Lanes beta, const FaceGroup& f,
                                    Lanes dt, Mask wet, Mask& ok, Surface& sf) {
  Mask searching = wet;
  const Lanes ts =
      surf_temp_evap(b.qh, beta, b.kv, b.s + kLatentEvap * b.vapour_in, f.tsurf, searching);
  ok = ok.without(searching);
  const Mask wet_ok = wet & ok;
  ok = ok.without(wet_ok.without(psat_in_range(ts)));
  const Lanes ps = psat_of(ts, wet_ok);
  const Lanes w =
      ((f.rho_e - ps / ((ts + kKelvin) * kRVapour)) * b.kv + (f.pv - ps) * beta) * f.ar * dt;
  const Lanes grown = f.w2 + w;
  ok = ok.without(wet.without(grown >= 0.0));
  sf.ts = ts;
  sf.w2 = select(wet, grown, f.w2);
  sf.ps = select(wet, ps, sf.ps);
}

// The end of hygroscopic_surface and book_surroundings (exchange.cpp) for four
// faces, into FaceResults: the vapour flow gv to the surface, what the face adds
// to its element's sums, and what it gave its surroundings: the water the surface
// passes on to the air at its activity, the heat its element lost at its present
// temperature plus the radiation absorbed at the face. No ground water reaches
// these faces: its flows pg and ng are 0 and are added as the scalar rule adds
// them.
CALDON_FAST_INLINE void face_results(int l, const FaceGroup& f, const Coefficients& co, Lanes kv,
                                     const Surface& sf, Lanes absorbed, Lanes dt) {
  FaceResults& r = g_face_out;
  const Lanes ts = sf.ts;
  const Lanes a_s = sf.a_s;
  const Lanes gv = (f.rho_e - a_s * sf.ps / ((ts + kKelvin) * kRVapour)) * kv;
  const Lanes taken = gv * f.ar * dt;
  const Lanes p = (max(gv, 0.0) + 0.0) * f.ar;
  const Lanes n = (max(-gv, 0.0) + 0.0) * f.ar;
  const Lanes qar = co.q * f.ar;
  const Lanes tx = select(a_s >= 1.0, ts, f.tamb);
  const Lanes cond = qar + kCpWater * p;
  const Lanes src = qar * ts - kLatentEvap * p + (kCpWater * tx + kLatentEvap) * n;
  taken.store(r.wgain + l);
  cond.store(r.cond + l);
  src.store(r.src + l);

  const Lanes ge = co.beta * (a_s * sf.ps - f.pv);
  (ge * f.ar * dt).store(r.bx_w + l);
  const Lanes given = cond * f.te - src + absorbed * f.ar;
  (given * dt).store(r.bx_q + l);
  ts.store(r.tsurf + l);
  sf.w2.store(r.w2 + l);
}

// The copy of boundary_exchange (exchange.cpp) for the hygroscopic faces of the
// sub-step, four at a time: face_coefficients, hygroscopic_surface's dry and wet
// surfaces, book_surroundings. A lane that would fail, or whose film dries up,
// is left to the scalar code ('done' clear).
CALDON_FAST void hygroscopic_faces(const Model& m, int lanes) {
  const Lanes dt = m.tv.dt_sub;
  const double absorbed = m.amb.abs_fac * m.soil.rad_flux; // absorbed_radiation
  for (int l = 0; l < lanes; l += 4) {
    const FaceGroup f = face_group(l);
    const Coefficients co = face_coefficients(m, l, f);
    // The coefficient for the mean: none for the types -35 to -40.
    const Lanes alpha_out = select(Mask::load(g_face.alpha_zero + l), 0.0, co.alpha);
    const Lanes h = co.hr + co.alpha;

    // The element's vapour values fail where its temperature lies out of range.
    Mask ok = Mask::load(g_face_in.hygroscopic + l) & psat_in_range(f.te);
    const Lanes rint = Lanes::load(g_face.dif_d + l) * Lanes::load(g_face_in.dv + l);
    ok = ok.without(rint == 0.0);
    SurfaceBalance b;
    b.kv = 1.0 / rint;
    b.s = co.q * f.te + h * f.tamb;
    const Mask radiation = Mask::load(g_face.radiation + l);
    b.s = select(radiation, b.s + absorbed, b.s);
    const Lanes lane_absorbed = select(radiation, absorbed, 0.0);
    b.qh = co.q + h;
    b.vapour_in = f.rho_e * b.kv + co.beta * f.pv;

    const DrySurface dry = dry_surface(b, co.beta, f, ok);
    const Mask wet = ok.without(dry.dry);
    Surface sf{f.tsurf, dry.ps, f.w2, 1.0};
    if (wet.any()) wet_surface(b, co.beta, f, dt, wet, ok, sf);
    sf.ts = select(dry.dry, dry.ts, sf.ts);
    sf.a_s = select(dry.dry, dry.a_s, 1.0);

    face_results(l, f, co, b.kv, sf, lane_absorbed, dt);
    alpha_out.store(g_face_out.alpha + l);
    ok.store(g_face_out.done + l);
  }
}

// The sub-step's values of the faces into FaceInputs; returns how many of them
// are hygroscopic.
int face_inputs(const Model& m) {
  const Elements& el = m.ele;
  const Ambient& am = m.amb;
  FaceInputs& f = g_face_in;
  int hygroscopic = 0;
  for (int face = 0; face < g_faces; ++face) {
    const int e = g_face.element[face];
    const bool h = !(el.liq[e] > g_ec.krw[e]);
    f.hygroscopic[face] = h ? -1 : 0;
    hygroscopic += h;
    const int k = g_face.ambient[face];
    f.te[face] = g_rec[e][kRecT];
    f.lambda[face] = el.lambda[e];
    f.rho[face] = g_rec[e][kRecRho];
    f.dv[face] = g_rec[e][kRecInvDv];
    f.tsurf[face] = el.tsurf[e];
    f.w2[face] = m.con.w2[g_face.slot[face]];
    f.tamb[face] = am.t[k];
    f.pv[face] = am.pv[k];
    f.v[face] = am.v[k];
    f.vcoef[face] = am.vcoef[k];
    f.sizef[face] = am.sizef[k];
  }
  // Harmless values in the padding lanes.
  for (int face = g_faces; face < (g_faces + 3) / 4 * 4; ++face) {
    f.te[face] = f.lambda[face] = f.rho[face] = f.dv[face] = 1.0;
    f.tsurf[face] = f.w2[face] = f.tamb[face] = f.pv[face] = 0.0;
    f.v[face] = f.vcoef[face] = 0.0;
    f.sizef[face] = 1.0;
  }
  return hygroscopic;
}

// What the copy computed of face l into its element; returns the face's
// coefficient for the mean.
double take_face(Model& m, int l) {
  Elements& el = m.ele;
  const FaceResults& r = g_face_out;
  const int e = g_face.element[l];
  el.tsurf[e] = r.tsurf[l];
  // The face is its element's only one: its film is the element's.
  m.con.w2[g_face.slot[l]] = r.w2[l];
  el.bx_w2[e] = r.w2[l];
  el.wgain[e] -= r.wgain[l];
  el.cond[e] += r.cond[l];
  el.src[e] += r.src[l];
  el.bx_w[e] += r.bx_w[l];
  el.bx_q_sub[e] += r.bx_q[l];
  return r.alpha[l];
}

// ---------------------------------------------------------------------------
// Step 6: the element update.

// Tf / T of four temperatures: the share table's where every lane's
// temperature has the bits of the one it was divided by, else divided now.
CALDON_FAST_INLINE Lanes liquid_share(const Shares& shares, int e, Lanes t, Lanes tf) {
  const __m256i of = _mm256_load_si256(reinterpret_cast<const __m256i*>(shares.of + e));
  const Mask same = Mask::of(_mm256_cmpeq_epi64(t.bits(), of));
  return same.every() ? Lanes::load(shares.value + e) : tf / t;
}

// The new temperature of four elements from the balance -r / d, as
// update_elements finds it: damped above the freezing point where the element
// holds no ice (not in the plain first sub-step after a start), and below it the
// root of the balance with the latent heat of the new level's ice. 'damped'
// receives the lanes whose new temperature is the damped one, 'balance' the new
// level of the balance itself.
CALDON_FAST_INLINE Lanes new_temperature(bool start, Lanes r, Lanes d, Lanes t, Lanes t1, Lanes t2,
                                         Lanes ice, Lanes tf, Lanes mw_new, Mask& damped,
                                         Lanes& balance) {
  using namespace update_rule;
  // A true division: an element whose neighbours share its temperature keeps it exactly.
  Lanes tn = -r / d;
  balance = tn;
  damped = Mask::none();
  if (!start) {
    damped = (ice == 0.0) & (tn > tf);
    const Lanes changed = kDampNew * tn + kDampChange * (t - t1) + kDampOldest * t2;
    tn = select(damped, changed, tn);
  }
  const Mask freezing = tn < tf;
  if (freezing.any()) {
    const Lanes b = r - kLatentFusion * mw_new;
    const Lanes frozen = (-b - sqrt(b * b - 4.0 * d * kLatentFusion * mw_new * tf)) / (2.0 * d);
    tn = select(freezing, frozen, tn);
    balance = select(freezing, frozen, balance);
    damped = damped.without(freezing);
  }
  return tn;
}

// The heat books of four elements at the new level, as update_elements takes
// them: the sub-step's booked heat, with the faces' conductance at the mean of
// the levels the step spans, over those sub-steps from the level it starts
// from, damped where the temperature is.
CALDON_FAST_INLINE Lanes new_books(const Elements& el, bool start, Lanes span, Lanes dt, int e,
                                   Mask defined, Lanes t, Lanes from, Lanes balance, Mask damped) {
  using namespace update_rule;
  const Lanes book =
      Lanes::load_where(el.bx_q + e, defined) - Lanes::load_where(el.bx_q_loop + e, defined);
  const Lanes book1 = Lanes::load_where(el.bx_q_prev + e, defined);
  const Lanes mean = start ? from : 0.5 * (from + balance);
  const Lanes booked = Lanes::load_where(el.bx_q_sub + e, defined) +
                       Lanes::load_where(el.bx_g_sub + e, defined) * (mean - t) * dt;
  Lanes books = (start ? book : book1) + span * booked;
  if (damped.any()) {
    const Lanes book2 = Lanes::load_where(el.bx_q_prev2 + e, defined);
    const Lanes changed = kDampNew * books + kDampChange * (book - book1) + kDampOldest * book2;
    books = select(damped, changed, books);
  }
  return books;
}

// The water w of four elements at the new temperature tn, liquid and ice, into
// ElementUpdate; as update_elements splits it, with the liquid share Tf / T
// multiplied in, and kept in the new share table.
CALDON_FAST_INLINE void split_water(int e, Mask defined, Lanes w, Lanes tn, Lanes tf) {
  const Mask below = tn <= tf;
  Lanes liq = w;
  Lanes ice = 0.0;
  // A share not computed is kept under bits no defined temperature has (a NaN fails the update).
  __m256i share_of = _mm256_set1_epi64x(-1);
  if (below.any()) {
    const Lanes share = tf / tn; // of the water that stays liquid
    liq = select(below, w * share, w);
    ice = select(below, w * (1.0 - share), 0.0);
    share.store(g_share_new->value + e);
    share_of = _mm256_and_si256(tn.bits(), defined.integers());
  }
  _mm256_store_si256(reinterpret_cast<__m256i*>(g_share_new->of + e), share_of);
  liq.store(g_up.liq + e);
  ice.store(g_up.ice + e);
}

// The copy of update_elements (advance.cpp), its first part, for four elements
// at a time: the new temperature, water and ice into ElementUpdate with the
// exponent of the new F0 term, and the element's conductance g into ELE_COND.
// As update_elements: a plain explicit step at a start, the latent heat of each
// level with the water held there; the water's heat over the sub-step is a
// product by 1 / dt, and the latent heat's share Tf / T comes from the share
// tables where the same temperature was divided before. Returns true when a
// defined element's heat capacity is not above zero.
CALDON_FAST bool update_first(Model& m) {
  Elements& el = m.ele;
  const bool start = m.tv.at_start;
  // The sub-steps the step spans.
  const double span = start ? 1.0 : 2.0;
  const Shares* const from_shares = start ? g_share_now : g_share_last;
  const Lanes dt = m.tv.dt_sub;
  const Lanes inv_dt = 1.0 / m.tv.dt_sub;
  const Lanes tref = m.jar.f0_tref;
  const Lanes inv_z = 1.0 / m.jar.f0_z;
  int bad_capacity = 0;
  for (int e = 0; e < g_elements; e += 4) {
    const Mask defined = Mask::load(g_ec.defined + e);
    const Lanes vol = Lanes::load_where(el.vol + e, defined);
    const Lanes liq = Lanes::load_where(el.liq + e, defined);
    const Lanes ice = Lanes::load_where(el.ice + e, defined);
    const Lanes t = Lanes::load_where(el.t + e, defined);
    const Lanes t1 = Lanes::load_where(el.t_prev + e, defined);
    const Lanes t2 = Lanes::load_where(el.t_prev2 + e, defined);
    const Lanes gain = Lanes::load_where(el.wgain + e, defined);
    const Lanes cond = Lanes::load_where(el.cond + e, defined);
    const Lanes s = Lanes::load_where(el.src + e, defined);
    const Lanes tf = Lanes::load(g_ec.tf + e);

    const Lanes mass = (1.0 - Lanes::load(g_ec.por + e)) * Lanes::load(g_ec.soortgew + e) * vol;
    const Lanes mw = mass * (liq + ice);
    const Lanes cap = mass * (Lanes::load(g_ec.cpd + e) + kCpWater * liq + kCpIce * ice);
    bad_capacity |= defined.without(cap > 0.0).lanes();

    const Lanes g = cond + kCpWater * gain * inv_dt;
    // The level the step starts from and the water there and at the new level.
    const Lanes from = start ? t : t1;
    const Lanes mw_from = start ? mw : mw - gain;
    const Lanes mw_new = mw + gain;
    const Lanes d = cap + (span - 1.0) * g * dt;
    Lanes r = (g * from - span * s) * dt - cap * from;
    // The latent heat only where some lane needs it (its division is the dearest part).
    const Mask was_below = from < tf;
    if (was_below.any()) {
      const Lanes share_old = liquid_share(*from_shares, e, from, tf);
      r = select(was_below, r + kLatentFusion * mw_from * (1.0 - share_old), r);
    }
    Mask damped;
    Lanes balance;
    const Lanes tn = new_temperature(start, r, d, t, t1, t2, ice, tf, mw_new, damped, balance);
    new_books(el, start, span, dt, e, defined, t, from, balance, damped).store(g_up.books + e);
    split_water(e, defined, mw_new / mass, tn, tf);
    tn.store(g_up.t + e);
    // f0_term's exponent; an undefined element gets a harmless one.
    select(defined, (tn - tref) * inv_z, 0.5).store(g_up.x + e);
    g.store_where(el.cond + e, defined);
  }
  return bad_capacity != 0;
}

// The copy of update_elements' new F0 and checks: bit 0 of the result, a value
// that is not finite; bit 1, water below zero.
CALDON_FAST int update_second(const Model& m, const double* term) {
  using namespace update_rule;
  const Elements& el = m.ele;
  const Lanes dt = m.tv.dt_sub;
  int not_finite = 0, negative = 0;
  for (int e = 0; e < g_elements; e += 4) {
    const Mask defined = Mask::load(g_ec.defined + e);
    const Lanes f0_old = Lanes::load_where(el.f0 + e, defined);
    const Lanes sum = Lanes::load(term + e) + Lanes::load(g_up.term + e);
    const Lanes f0 = f0_old + 0.5 * sum * dt * (1.0 / kSecondsPerMinute);
    f0.store(g_up.f0 + e);
    const Lanes tn = Lanes::load(g_up.t + e);
    const Lanes liq = Lanes::load(g_up.liq + e);
    const Lanes ice = Lanes::load(g_up.ice + e);
    // One test for all four: a NaN or an infinity in any of them carries into the sum.
    const Lanes all = tn + liq + ice + f0;
    not_finite |= defined.without(abs(all) < INFINITY).lanes();
    negative |= (defined & ((liq < 0.0) | (ice < 0.0))).lanes();
  }
  return (not_finite != 0 ? 1 : 0) | (negative != 0 ? 2 : 0);
}

// The copy of update_elements' last part: the update taken into the elements.
CALDON_FAST void update_commit(Model& m, double* term) {
  Elements& el = m.ele;
  const Lanes tpa = m.jar.tpa;
  const Lanes minutes = m.tv.dt_sub / update_rule::kSecondsPerMinute;
  for (int e = 0; e < g_elements; e += 4) {
    const Mask defined = Mask::load(g_ec.defined + e);
    const Lanes t = Lanes::load_where(el.t + e, defined);
    const Lanes t1 = Lanes::load_where(el.t_prev + e, defined);
    const Lanes tn = Lanes::load(g_up.t + e);
    t1.store_where(el.t_prev2 + e, defined);
    t.store_where(el.t_prev + e, defined);
    tn.store_where(el.t + e, defined);
    Lanes::load(g_up.liq + e).store_where(el.liq + e, defined);
    Lanes::load(g_up.ice + e).store_where(el.ice + e, defined);
    Lanes::load(g_up.f0 + e).store_where(el.f0 + e, defined);
    const Lanes loop = Lanes::load_where(el.bx_q_loop + e, defined);
    Lanes::load_where(el.bx_q_prev + e, defined).store_where(el.bx_q_prev2 + e, defined);
    (Lanes::load_where(el.bx_q + e, defined) - loop).store_where(el.bx_q_prev + e, defined);
    (Lanes::load(g_up.books + e) + loop).store_where(el.bx_q + e, defined);
    Lanes::load(g_up.term + e).store_where(term + e, defined);
    const Mask above = defined & (tn > tpa);
    (Lanes::load_where(el.tpa_min + e, above) + minutes).store_where(el.tpa_min + e, above);
  }
  Shares* const free = g_share_last;
  g_share_last = g_share_now;
  g_share_now = g_share_new;
  g_share_new = free;
}

// The copy of f0_term (advance.cpp), the power apart: the exponents
// (T - Tref) / z of the elements' present temperatures, a product by 1 / z.
CALDON_FAST void f0_exponents(const Model& m) {
  const Lanes tref = m.jar.f0_tref;
  const Lanes inv_z = 1.0 / m.jar.f0_z;
  for (int e = 0; e < g_elements; e += 4) {
    const Mask defined = Mask::load(g_ec.defined + e);
    const Lanes t = Lanes::load_where(m.ele.t + e, defined);
    // An undefined element gets a harmless exponent.
    select(defined, (t - tref) * inv_z, 0.5).store(g_up.x + e);
  }
}

// ---------------------------------------------------------------------------
// What stays fixed during a call.

void prepare_sorption(const Model& m) {
  for (int ci = 0; ci <= kComponents; ++ci) {
    const Component& c = m.comp[ci];
    for (int j = 1; j <= kSorptionPoints; ++j) {
      g_sorption[ci][j][0] = c.sorp_x[j];
      g_sorption[ci][j][1] = c.sorp_x[j - 1];
      g_sorption[ci][j][2] = c.sorp_y[j];
      g_sorption[ci][j][3] = c.sorp_y[j - 1];
    }
  }
}

// The component values of every element number, and the shares of its present
// and last temperatures, divided as the update divides.
void prepare_elements(const Model& m) {
  const Elements& el = m.ele;
  g_elements = m.tot.maxele + 1;
  for (int e = 0; e < kPadElements; ++e) {
    const int ci = e < g_elements ? el.cmp[e] : 0;
    const Component& c = m.comp[ci];
    g_ec.defined[e] = ci != 0 ? -1 : 0;
    g_ec.por[e] = c.porositeit;
    g_ec.soortgew[e] = c.soortgew;
    g_ec.cpd[e] = c.soortwdrst;
    g_ec.tf[e] = c.initvrpunt;
    g_ec.krw[e] = c.krwatergeh;
    g_ec.tort[e] = c.tortuosit;
    g_ec.wrm[e] = c.wrmgeldrst;
    g_ec.lw[e] = m.flags.jar ? kWaterConductivity * c.factor1 : kWaterConductivity;
    const double t = ci != 0 ? el.t[e] : 0.0;
    const double t1 = ci != 0 ? el.t_prev[e] : 0.0;
    g_share_now->value[e] = ci != 0 ? c.initvrpunt / t : 0.0;
    g_share_last->value[e] = ci != 0 ? c.initvrpunt / t1 : 0.0;
    std::memcpy(&g_share_now->of[e], &t, sizeof t);
    std::memcpy(&g_share_last->of[e], &t1, sizeof t1);
  }
}

// The internal connections: their elements, distances and areas, and whether
// they are vapour-tight (as con_vapour decides it); the elements of those that
// compute the vapour resistance need vapour values.
void prepare_connections(const Model& m, bool* needs_vapour) {
  const Elements& el = m.ele;
  const Connections& cn = m.con;
  g_connections = cn.ncon_int;
  for (int k = 0; k < kPadConnections; ++k) {
    if (k >= g_connections) {
      g_cc.a[k] = g_cc.b[k] = 0;
      g_cc.da[k] = g_cc.db[k] = g_cc.ar[k] = g_cc.dda[k] = g_cc.ddb[k] = 0.0;
      g_cc.tight[k] = g_cc.tight_short[k] = -1;
      continue;
    }
    const int i = k + 1;
    const int a = cn.ele[i];
    const int b = cn.nb[i];
    const double difa = m.comp[el.cmp[a]].difwstcoef;
    const double difb = m.comp[el.cmp[b]].difwstcoef;
    const bool tight = difb > kVapourTight || difa > kVapourTight;
    const bool tight_short = tight && difa >= 0.0 && difb >= 0.0;
    g_cc.a[k] = a;
    g_cc.b[k] = b;
    g_cc.da[k] = cn.da[i];
    g_cc.db[k] = cn.db[i];
    g_cc.ar[k] = cn.area[i];
    g_cc.dda[k] = difa * cn.da[i];
    g_cc.ddb[k] = difb * cn.db[i];
    g_cc.tight[k] = tight ? -1 : 0;
    g_cc.tight_short[k] = tight_short ? -1 : 0;
    if (!tight_short) needs_vapour[a] = needs_vapour[b] = true;
  }
}

// The connection sides of every element in slot order.
void prepare_sides() {
  for (int e = 0; e <= g_elements; ++e) g_side_start[e] = 0;
  for (int k = 0; k < g_connections; ++k) {
    ++g_side_start[g_cc.a[k] + 1];
    ++g_side_start[g_cc.b[k] + 1];
  }
  for (int e = 0; e < g_elements; ++e) g_side_start[e + 1] += g_side_start[e];
  static int fill[kElementSlots];
  for (int e = 0; e < g_elements; ++e) fill[e] = g_side_start[e];
  for (int k = 0; k < g_connections; ++k) {
    g_sides[fill[g_cc.a[k]]++] = k;
    g_sides[fill[g_cc.b[k]]++] = kPadConnections + k;
  }
}

// The padding lanes of the last group of faces copy face 0.
void pad_faces() {
  FaceConstants& fc = g_face;
  for (int f = g_faces; f < (g_faces + 3) / 4 * 4; ++f) {
    fc.d[f] = fc.d[0];
    fc.dif_d[f] = fc.dif_d[0];
    fc.ruw[f] = fc.ruw[0];
    fc.ar[f] = fc.ar[0];
    fc.beta_factor[f] = fc.beta_factor[0];
    fc.hr_factor[f] = fc.hr_factor[0];
    fc.resistance[f] = fc.resistance[0];
    fc.beta_zero[f] = fc.beta_zero[0];
    fc.resist[f] = fc.resist[0];
    fc.radiation[f] = fc.radiation[0];
    fc.alpha_zero[f] = fc.alpha_zero[0];
  }
  for (int f = 0; f < (g_faces + 3) / 4 * 4; ++f) g_face_in.hygroscopic[f] = 0;
}

// The boundary faces the copy can take (see FaceConstants); their elements
// need the sub-step's vapour values.
void prepare_faces(const Model& m, bool* needs_vapour) {
  const Elements& el = m.ele;
  const Connections& cn = m.con;
  static int slots_of_element[kElementSlots];
  for (int e = 0; e < g_elements; ++e) slots_of_element[e] = 0;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    g_face_of_slot[i] = -1;
    if (cn.area[i] != 0.0) ++slots_of_element[cn.ele[i]];
  }
  g_faces = 0;
  if (m.flags.rimvas) return;
  FaceConstants& fc = g_face;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    const int e = cn.ele[i];
    const int type = cn.nb[i];
    if (cn.area[i] == 0.0 || !boundary::is_air_family(type) || slots_of_element[e] != 1) continue;
    const Component& c = m.comp[el.cmp[e]];
    if (c.difwstcoef > kVapourTight) continue; // the scalar exchange is short
    const int f = g_faces++;
    g_face_of_slot[i] = f;
    needs_vapour[e] = true;
    fc.element[f] = e;
    fc.slot[f] = i;
    fc.ambient[f] = -type;
    fc.ar[f] = cn.area[i];
    fc.d[f] = cn.da[i];
    fc.dif_d[f] = c.difwstcoef * cn.da[i];
    fc.ruw[f] = c.ruwhlengte;
    const FaceAdjustment a = face_adjustment(m, type);
    fc.beta_factor[f] = a.beta_factor;
    fc.beta_zero[f] = a.beta_zero ? -1 : 0;
    fc.hr_factor[f] = a.hr_factor;
    fc.resist[f] = a.resisted ? -1 : 0;
    fc.resistance[f] = a.resistance;
    fc.radiation[f] = type == boundary::kAir ? -1 : 0;
    fc.alpha_zero[f] = boundary::is_plain_air(type) ? -1 : 0;
  }
  pad_faces();
}

} // namespace

void fast_prepare(const Model& m) {
  const Elements& el = m.ele;
  const Connections& cn = m.con;
  prepare_sorption(m);
  prepare_elements(m);
  static bool needs_vapour[kElementSlots];
  for (int e = 0; e < g_elements; ++e) needs_vapour[e] = false;
  prepare_connections(m, needs_vapour);
  prepare_sides();
  for (int e = 0; e < g_elements; ++e) g_boundary_element[e] = false;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    g_boundary_element[cn.ele[i]] = true;
  }
  prepare_faces(m, needs_vapour);
  g_vapour_count = 0;
  for (int e = 0; e < g_elements; ++e) {
    if (el.cmp[e] != 0 && needs_vapour[e]) ++g_vapour_count;
  }
}

void fast_conductivities(Model& m) { conductivities(m); }

// The copy of staged_internal_exchange (staged_exchange.cpp): the vapour values
// of every element, the connections' sums four at a time, then every element's
// sides at once, or where some connection carries liquid water or is left to
// con_vapour, the connections one after the other.
int16_t fast_internal_exchange(Model& m) {
  Connections& cn = m.con;
  // The boundary faces read the vapour values too, also where no internal
  // connection does.
  fill_vapour(m);
  if (cn.ncon_int == 0) return status::kOk;
  const bool unusual = g_any_out_of_range ? vapour_sums<true>(m) : vapour_sums<false>(m);
  if (!g_any_wet && !unusual) {
    add_sides(m);
    cn.con_idx = cn.ncon_int;
    return status::kOk;
  }
  return connections_in_slot_order(m);
}

// The copy of sub_step's loop over the boundary faces (advance.cpp): the
// hygroscopic faces four at a time, then every boundary face in slot order, as
// the portable loop takes them; a face the copy did not take goes to
// boundary_exchange.
int16_t fast_boundary_exchange(Model& m) {
  Connections& cn = m.con;
  const int lanes = face_inputs(m) > 0 ? g_faces : 0;
  if (lanes > 0) hygroscopic_faces(m, lanes);

  const double dt = m.tv.dt_sub;
  double alf = 0.0;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    cn.con_idx = i;
    if (cn.area[i] == 0.0) continue;
    const int l = g_face_of_slot[i];
    const int e = cn.ele[i];
    const double before = update_conductance(m.ele, e, dt);
    double alpha;
    if (l >= 0 && lanes > 0 && g_face_out.done[l] != 0) {
      alpha = take_face(m, l);
    } else {
      cache_vapour(m, e);
      alpha = boundary_exchange(m, i);
    }
    count_face_conductance(m.ele, e, cn.nb[i], dt, before);
    if (m.tot.area_exp != 0.0 && counts_as_exposed(m.flags, cn.nb[i]))
      alf += alpha * cn.area[i] / m.tot.area_exp;
    if (m.status != status::kOk) return m.status;
  }
  m.tv.alf_mean = alf;
  return status::kOk;
}

void fast_f0_terms(const Model& m, double* term) {
  f0_exponents(m);
  pow10_n(g_up.x, term, g_elements);
}

// The first defined element that failed the update's check of this status, as
// update_elements names it in FAIL_ELEMENT (a failure is rare: one element at a
// time).
int first_failing(const Model& m, int16_t st) {
  for (int e = 0; e < g_elements; ++e) {
    if (m.ele.cmp[e] == 0) continue;
    const bool failed = st == status::kZeroHeatCapacity ? !(heat_capacity(m, e) > 0.0)
                        : st == status::kNotANumber
                            ? !std::isfinite(g_up.t[e] + g_up.liq[e] + g_up.ice[e] + g_up.f0[e])
                            : g_up.liq[e] < 0.0 || g_up.ice[e] < 0.0;
    if (failed) return e;
  }
  return -1;
}

int16_t fast_update_elements(Model& m, double* term) {
  const bool bad_capacity = update_first(m);
  pow10_n(g_up.x, g_up.term, g_elements);
  const int checks = update_second(m, term);
  int16_t st = status::kOk;
  if (bad_capacity) {
    st = status::kZeroHeatCapacity;
  } else if ((checks & 1) != 0) {
    st = status::kNotANumber;
  } else if ((checks & 2) != 0) {
    st = status::kNegativeWater;
  }
  if (st != status::kOk) {
    m.fail_element = static_cast<int16_t>(first_failing(m, st));
    return st;
  }
  update_commit(m, term);
  return status::kOk;
}

} // namespace caldon::engine
