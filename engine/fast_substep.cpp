#include "engine/fast_substep.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/boundary.h"
#include "engine/exact_pow.h"
#include "engine/exact_pow_avx2.h"
#include "engine/exchange.h"
#include "engine/properties.h"

namespace caldon::engine {

namespace {

constexpr int kPadElements = (kElementSlots + 3) / 4 * 4;
constexpr int kPadConnections = (kConnections + 3) / 4 * 4;

// What stays fixed during a call, per element number (from its component).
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

// ... and per internal connection, slot i at index i - 1.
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

// What each connection adds to its elements' sums in a sub-step, by side:
// entry k for element A of connection k, kPadConnections + k for element B,
// each what is added to ELE_COND, ELE_SRC and ELE_WGAIN (0 where no water
// moves). One table per sum, so that four connections store each with one move.
struct ConnectionSums {
  alignas(32) double cond[2 * kPadConnections];
  alignas(32) double src[2 * kPadConnections];
  alignas(32) double wgain[2 * kPadConnections];
  alignas(32) int64_t unusual[kPadConnections]; // for con_vapour itself
  alignas(32) int64_t water[kPadConnections];
};

// Per element, its connection sides in slot order (entries of ConnectionSums):
// the element's sums are these entries added one after the other.
int g_side_start[kElementSlots + 1];
int g_sides[2 * kConnections];

// The new state of the elements until the update has passed its checks.
struct ElementUpdate {
  alignas(32) double t[kPadElements];
  alignas(32) double liq[kPadElements];
  alignas(32) double ice[kPadElements];
  alignas(32) double f0[kPadElements];
  alignas(32) double x[kPadElements]; // exponent of the F0 term
  alignas(32) double term[kPadElements];
};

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

// Per element number, what the connections read of it in a sub-step:
// temperature, 1 / conductivity, vapour density and 1 / vapour diffusivity
// (each connection then needs one division).
alignas(32) double g_rec[kPadElements][4];
// Per element number: liquid water above the critical water content.
alignas(32) unsigned char g_wet[kPadElements];
bool g_any_wet = false;
// Whether an element's temperature lies outside the range of psat (or is no
// number) at the sub-step's start: only then do the connections test theirs.
bool g_any_out_of_range = false;

// Boundary faces that the vector code handles: plain air faces of elements
// with no other boundary face, whose component is not vapour-tight. In slot
// order; per face what stays fixed during a call.
struct FaceConstants {
  int element[kConnections];
  int ambient[kConnections]; // ambient slot k
  double ar[kConnections];
  double d[kConnections];
  double dif_d[kConnections]; // DIFWSTCOEF x d
  double ruw[kConnections];   // roughness term of the convection
  double beta_factor[kConnections];
  bool beta_zero[kConnections];
  double hr_factor[kConnections];
  bool resist[kConnections];
  double resistance[kConnections];
  bool radiation[kConnections]; // slot 1 receives the absorbed radiation
  bool alpha_zero[kConnections];
};
FaceConstants g_fc;
int g_faces = 0;
// Per connection slot: index into g_fc, or -1 for the scalar exchange.
int g_face_of_slot[kConnections + 1];

// One sub-step's hygroscopic faces, four at a time.
constexpr int kPadFaces = (kConnections + 3) / 4 * 4;
struct FaceLanes {
  alignas(32) double te[kPadFaces], lambda[kPadFaces], rho[kPadFaces];
  alignas(32) double dv[kPadFaces]; // 1 / vapour diffusivity
  alignas(32) double tsurf[kPadFaces], w2[kPadFaces];
  alignas(32) double tamb[kPadFaces], pv[kPadFaces], v[kPadFaces], vcoef[kPadFaces],
      sizef[kPadFaces];
  alignas(32) double d[kPadFaces], dif_d[kPadFaces], ruw[kPadFaces], ar[kPadFaces];
  alignas(32) double beta_factor[kPadFaces], hr_factor[kPadFaces], resistance[kPadFaces];
  alignas(32) int64_t beta_zero[kPadFaces], resist[kPadFaces], radiation[kPadFaces],
      alpha_zero[kPadFaces];
  // Results: the face's new surface temperature and film, what it adds to its
  // element's sums and bookings, its coefficient; 'done' clear: scalar exchange.
  alignas(32) double tsurf_new[kPadFaces], w2_new[kPadFaces], wgain[kPadFaces], cond[kPadFaces],
      src[kPadFaces], bx_w[kPadFaces], bx_q[kPadFaces], alpha[kPadFaces];
  alignas(32) int64_t done[kPadFaces];
  alignas(32) int64_t hygroscopic[kPadFaces]; // this sub-step
};
// Lane f holds face f of g_fc; the constants are filled per call.
FaceLanes g_fl;

// Per component and sorption point j = 1 to 10: x(j), x(j-1), y(j), y(j-1).
alignas(32) double g_sorption[kComponents + 1][kSorptionPoints + 1][4];

ElementConstants g_ec;
ConnectionConstants g_cc;
ConnectionSums g_cs;
ElementUpdate g_up;
int g_elements = 0;    // element numbers 0 to g_elements - 1
int g_connections = 0; // internal connections
int g_vapour_elements[kElementSlots];
int g_vapour_count = 0;
// Defined elements with a boundary connection: the boundary exchange reads
// their vapour values from the sub-step's cache.
bool g_boundary_element[kElementSlots];

CALDON_FAST_INLINE __m256d set1(double v) { return _mm256_set1_pd(v); }

// Loads base[index] of four indices (the masked form, which names every lane's start value).
CALDON_FAST_INLINE __m256d gather32(const double* base, __m128i index) {
  return _mm256_mask_i32gather_pd(_mm256_setzero_pd(), base, index,
                                  _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
}

CALDON_FAST_INLINE __m256d mask_pd(const int64_t* p) {
  return _mm256_castsi256_pd(_mm256_load_si256(reinterpret_cast<const __m256i*>(p)));
}
CALDON_FAST_INLINE __m256i mask_si(const int64_t* p) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
}
// std::max(a, b) exactly: a unless a < b (so NaN and -0.0 in a stay).
CALDON_FAST_INLINE __m256d max_of(__m256d a, __m256d b) {
  return _mm256_blendv_pd(a, b, _mm256_cmp_pd(a, b, _CMP_LT_OQ));
}
CALDON_FAST_INLINE __m256d neg(__m256d a) { return _mm256_xor_pd(a, set1(-0.0)); }
CALDON_FAST_INLINE __m256d lt(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
CALDON_FAST_INLINE __m256d gt(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
CALDON_FAST_INLINE __m256d eq(__m256d a, __m256d b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }

CALDON_FAST void conductivities(Model& m) {
  Elements& el = m.ele;
  const bool corrected = m.flags.rimvas || m.flags.jar;
  const __m256d zero = _mm256_setzero_pd();
  int any_wet = 0;
  int out_of_range = 0;
  for (int e = 0; e < g_elements; e += 4) {
    const __m256i defined = mask_si(g_ec.defined + e);
    const __m256d liq = _mm256_maskload_pd(el.liq + e, defined);
    const __m256d ice = _mm256_maskload_pd(el.ice + e, defined);
    const __m256d t = _mm256_maskload_pd(el.t + e, defined);
    const __m256d p = _mm256_load_pd(g_ec.por + e);
    const __m256d wrm = _mm256_load_pd(g_ec.wrm + e);
    const __m256d s = _mm256_sub_pd(set1(1.0), p);
    const __m256d rho = _mm256_mul_pd(s, _mm256_load_pd(g_ec.soortgew + e));
    const __m256d fw = max_of(_mm256_mul_pd(_mm256_mul_pd(rho, liq), set1(1.0 / 998.2)), zero);
    const __m256d fi = max_of(_mm256_mul_pd(_mm256_mul_pd(rho, ice), set1(1.0 / 918.2)), zero);
    const __m256d fa =
        max_of(_mm256_sub_pd(_mm256_sub_pd(_mm256_sub_pd(set1(1.0), s), fw), fi), zero);
    const __m256d num = _mm256_add_pd(
        _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(s, _mm256_load_pd(g_ec.tort + e)), wrm),
                          _mm256_mul_pd(fw, _mm256_load_pd(g_ec.lw + e))),
            _mm256_mul_pd(fi, set1(2.35))),
        _mm256_mul_pd(fa, set1(0.025711)));
    const __m256d den = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(s, fw), fi), fa);
    __m256d lambda =
        _mm256_blendv_pd(_mm256_div_pd(num, den), wrm, _mm256_cmp_pd(p, zero, _CMP_LE_OQ));
    if (corrected) {
      const __m256d f = _mm256_sub_pd(_mm256_add_pd(set1(1.0), _mm256_mul_pd(set1(0.0030862), t)),
                                      _mm256_mul_pd(_mm256_mul_pd(set1(1.17383e-6), t), t));
      lambda = _mm256_mul_pd(_mm256_mul_pd(lambda, set1(1.0 / 1.06125)), f);
    }
    // Undefined lanes hold 0, which lies in the range.
    out_of_range |= _mm256_movemask_pd(
        _mm256_andnot_pd(_mm256_and_pd(_mm256_cmp_pd(t, set1(200.0), _CMP_LE_OQ),
                                       _mm256_cmp_pd(t, set1(-81.0), _CMP_GE_OQ)),
                         _mm256_castsi256_pd(_mm256_set1_epi64x(-1))));
    _mm256_maskstore_pd(el.lambda + e, defined, lambda);
    _mm256_maskstore_pd(el.wgain + e, defined, zero);
    _mm256_maskstore_pd(el.cond + e, defined, zero);
    _mm256_maskstore_pd(el.src + e, defined, zero);

    // Temperature and 1 / conductivity into the records of the four elements.
    const __m256d inv_lambda = _mm256_div_pd(set1(1.0), lambda);
    const __m256d lo = _mm256_unpacklo_pd(t, inv_lambda); // t0 l0 | t2 l2
    const __m256d hi = _mm256_unpackhi_pd(t, inv_lambda); // t1 l1 | t3 l3
    _mm_store_pd(g_rec[e], _mm256_castpd256_pd128(lo));
    _mm_store_pd(g_rec[e + 1], _mm256_castpd256_pd128(hi));
    _mm_store_pd(g_rec[e + 2], _mm256_extractf128_pd(lo, 1));
    _mm_store_pd(g_rec[e + 3], _mm256_extractf128_pd(hi, 1));

    const int wet = _mm256_movemask_pd(
        _mm256_and_pd(_mm256_castsi256_pd(defined), gt(liq, _mm256_load_pd(g_ec.krw + e))));
    static constexpr uint32_t kLaneBytes[16] = {0x00000000, 0x00000001, 0x00000100, 0x00000101,
                                                0x00010000, 0x00010001, 0x00010100, 0x00010101,
                                                0x01000000, 0x01000001, 0x01000100, 0x01000101,
                                                0x01010000, 0x01010001, 0x01010100, 0x01010101};
    std::memcpy(g_wet + e, &kLaneBytes[wet], 4);
    any_wet |= wet;
  }
  g_any_wet = any_wet != 0;
  g_any_out_of_range = out_of_range != 0;
}

// Water activity as aw_from_water gives it, the sorption point found at once.
CALDON_FAST double activity(const Component& c, double w) {
  const double* x = c.sorp_x;
  const double* y = c.sorp_y;
  const __m256d wv = set1(w);
  const int below = _mm256_movemask_pd(lt(wv, _mm256_loadu_pd(y + 1))) |
                    (_mm256_movemask_pd(lt(wv, _mm256_loadu_pd(y + 5))) << 4) |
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

// The activity of four elements of component c at once, as activity() gives it.
CALDON_FAST __m256d activities(const Component& c, int ci, __m256d w) {
  const double* x = c.sorp_x;
  const double* y = c.sorp_y;
  // The first point above w; 11 where none is.
  __m256i j = _mm256_set1_epi64x(kSorptionPoints + 1);
  for (int point = kSorptionPoints; point >= 1; --point) {
    j = _mm256_castpd_si256(_mm256_blendv_pd(_mm256_castsi256_pd(j),
                                             _mm256_castsi256_pd(_mm256_set1_epi64x(point)),
                                             lt(w, set1(y[point]))));
  }
  const __m256i row = _mm256_min_epi32(j, _mm256_set1_epi64x(kSorptionPoints));
  const __m128i r01 = _mm256_castsi256_si128(row);
  const __m128i r23 = _mm256_extracti128_si256(row, 1);
  const __m256d q0 = _mm256_load_pd(g_sorption[ci][_mm_cvtsi128_si64(r01)]);
  const __m256d q1 = _mm256_load_pd(g_sorption[ci][_mm_extract_epi64(r01, 1)]);
  const __m256d q2 = _mm256_load_pd(g_sorption[ci][_mm_cvtsi128_si64(r23)]);
  const __m256d q3 = _mm256_load_pd(g_sorption[ci][_mm_extract_epi64(r23, 1)]);
  const __m256d a = _mm256_unpacklo_pd(q0, q1);
  const __m256d b = _mm256_unpackhi_pd(q0, q1);
  const __m256d cc = _mm256_unpacklo_pd(q2, q3);
  const __m256d d = _mm256_unpackhi_pd(q2, q3);
  const __m256d xj = _mm256_permute2f128_pd(a, cc, 0x20);
  const __m256d yj = _mm256_permute2f128_pd(a, cc, 0x31);
  const __m256d xm = _mm256_permute2f128_pd(b, d, 0x20);
  const __m256d ym = _mm256_permute2f128_pd(b, d, 0x31);
  const __m256d first = _mm256_castsi256_pd(_mm256_cmpeq_epi64(j, _mm256_set1_epi64x(1)));
  const __m256d none =
      _mm256_castsi256_pd(_mm256_cmpeq_epi64(j, _mm256_set1_epi64x(kSorptionPoints + 1)));
  // Each case is x0 - (n / d) m, with one division: between two points;
  // below the first point, from activity 0 at water content 0; at or above
  // the last point, the last segment extended (x10 + (w - y10) / span (x10 -
  // x9) is the same value), at most 1.
  const __m256d x1 = set1(x[1]);
  const __m256d y1 = set1(y[1]);
  const double span = y[10] - y[9];
  __m256d x0 = _mm256_blendv_pd(xj, x1, first);
  __m256d n = _mm256_blendv_pd(_mm256_sub_pd(yj, w), _mm256_sub_pd(y1, w), first);
  __m256d den = _mm256_blendv_pd(_mm256_sub_pd(yj, ym), y1, first);
  __m256d mul = _mm256_blendv_pd(_mm256_sub_pd(xj, xm), x1, first);
  x0 = _mm256_blendv_pd(x0, set1(x[10]), none);
  if (span != 0.0) {
    n = _mm256_blendv_pd(n, _mm256_sub_pd(set1(y[10]), w), none);
    den = _mm256_blendv_pd(den, set1(span), none);
    mul = _mm256_blendv_pd(mul, set1(x[10] - x[9]), none);
  } else {
    n = _mm256_blendv_pd(n, _mm256_setzero_pd(), none);
    den = _mm256_blendv_pd(den, set1(1.0), none);
    mul = _mm256_blendv_pd(mul, _mm256_setzero_pd(), none);
  }
  __m256d act = _mm256_sub_pd(x0, _mm256_mul_pd(_mm256_div_pd(n, den), mul));
  act =
      _mm256_blendv_pd(act, _mm256_setzero_pd(), _mm256_and_pd(first, eq(y1, _mm256_setzero_pd())));
  return _mm256_blendv_pd(act, set1(1.0), _mm256_and_pd(none, lt(set1(1.0), act)));
}

// The vapour values of the listed elements, as element_vapour computes them,
// into the sub-step's cache and the elements' records.
// The sub-step's vapour values of every element number (fill_vapour): psat,
// activity, vapour density, diffusivity; whether they are this sub-step's.
alignas(32) double g_vp[kPadElements], g_vaw[kPadElements], g_vrho[kPadElements],
    g_vdif[kPadElements];
bool g_vapour_ready = false;

CALDON_FAST void fill_vapour(const Model& m) {
  double* const x = g_vrho;
  double* const y = g_vdif;
  double* const p = g_vp;
  double* const aw = g_vaw;
  alignas(32) static double dv[kPadElements];
  g_vapour_ready = false;
  if (g_vapour_count == 0) return;
  // Every element number at once (those that need no vapour values cost a little).
  const Elements& el = m.ele;
  const int n = g_elements;
  for (int e = 0; e < n; e += 4) {
    const __m256i defined = mask_si(g_ec.defined + e);
    const __m256d tv = _mm256_maskload_pd(el.t + e, defined);
    const __m256d ice = lt(tv, _mm256_setzero_pd());
    const __m256d a = _mm256_blendv_pd(set1(7.5), set1(9.5), ice);
    const __m256d b = _mm256_blendv_pd(set1(239.24), set1(265.5), ice);
    _mm256_store_pd(x + e, _mm256_add_pd(_mm256_div_pd(_mm256_mul_pd(a, tv), _mm256_add_pd(b, tv)),
                                         set1(2.7857)));
    _mm256_store_pd(y + e, _mm256_add_pd(set1(1.0), _mm256_mul_pd(tv, set1(1.0 / kKelvin))));
    const int c0 = el.cmp[e];
    const bool same =
        e + 3 < n && el.cmp[e + 1] == c0 && el.cmp[e + 2] == c0 && el.cmp[e + 3] == c0 && c0 != 0;
    if (same) {
      _mm256_store_pd(aw + e, activities(m.comp[c0], c0, _mm256_loadu_pd(el.liq + e)));
    } else {
      for (int lane = 0; lane < 4; ++lane) {
        const int i = e + lane;
        aw[i] = i < n && el.cmp[i] != 0 ? activity(m.comp[el.cmp[i]], el.liq[i]) : 0.0;
      }
    }
  }
  pow10_n(x, p, n);
  pow_n(y, kDiffusivityPower, dv, n);
  for (int e = 0; e < n; e += 4) {
    const __m256i defined = mask_si(g_ec.defined + e);
    const __m256d tv = _mm256_maskload_pd(el.t + e, defined);
    const __m256d rho =
        _mm256_div_pd(_mm256_mul_pd(_mm256_load_pd(aw + e), _mm256_load_pd(p + e)),
                      _mm256_mul_pd(_mm256_add_pd(tv, set1(kKelvin)), set1(kRVapour)));
    const __m256d dif = _mm256_mul_pd(set1(kDiffusivityFactor), _mm256_load_pd(dv + e));
    _mm256_store_pd(x + e, rho);
    _mm256_store_pd(y + e, dif);
    // Vapour density and 1 / diffusivity into the records of the four elements.
    const __m256d inv_dif = _mm256_div_pd(set1(1.0), dif);
    const __m256d lo = _mm256_unpacklo_pd(rho, inv_dif); // rho0 dv0 | rho2 dv2
    const __m256d hi = _mm256_unpackhi_pd(rho, inv_dif); // rho1 dv1 | rho3 dv3
    _mm_store_pd(g_rec[e] + 2, _mm256_castpd256_pd128(lo));
    _mm_store_pd(g_rec[e + 1] + 2, _mm256_castpd256_pd128(hi));
    _mm_store_pd(g_rec[e + 2] + 2, _mm256_extractf128_pd(lo, 1));
    _mm_store_pd(g_rec[e + 3] + 2, _mm256_extractf128_pd(hi, 1));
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

// Four records as four vectors: temperature, 1 / conductivity, vapour density,
// 1 / diffusivity.
CALDON_FAST_INLINE void records(__m128i index, __m256d& t, __m256d& lambda, __m256d& rho,
                                __m256d& dv) {
  alignas(16) int32_t i[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
  const __m256d r0 = _mm256_load_pd(g_rec[i[0]]);
  const __m256d r1 = _mm256_load_pd(g_rec[i[1]]);
  const __m256d r2 = _mm256_load_pd(g_rec[i[2]]);
  const __m256d r3 = _mm256_load_pd(g_rec[i[3]]);
  const __m256d a = _mm256_unpacklo_pd(r0, r1); // t0 t1 | rho0 rho1
  const __m256d b = _mm256_unpackhi_pd(r0, r1); // l0 l1 | dv0 dv1
  const __m256d c = _mm256_unpacklo_pd(r2, r3);
  const __m256d d = _mm256_unpackhi_pd(r2, r3);
  t = _mm256_permute2f128_pd(a, c, 0x20);
  rho = _mm256_permute2f128_pd(a, c, 0x31);
  lambda = _mm256_permute2f128_pd(b, d, 0x20);
  dv = _mm256_permute2f128_pd(b, d, 0x31);
}

// What every internal connection adds to the sums, as con_vapour computes it.
// True when a connection is left to con_vapour (it may stop the call).
// 'check_range': some element's temperature may lie outside the range of psat.
template <bool check_range> CALDON_FAST bool vapour_sums(const Model& m) {
  int any_unusual = 0;
  const __m256d all_ones = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  const bool soil = m.flags.soil;
  const __m256d dt = set1(m.tv.dt_sub);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d cp = set1(kCpWater);
  const __m256d latent = set1(kLatentEvap);
  for (int k = 0; k < g_connections; k += 4) {
    const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(g_cc.a + k));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(g_cc.b + k));
    __m256d ta, la, ra, dva, tb, lb, rb, dvb;
    records(a, ta, la, ra, dva);
    records(b, tb, lb, rb, dvb);
    const __m256d da = _mm256_load_pd(g_cc.da + k);
    const __m256d db = _mm256_load_pd(g_cc.db + k);
    const __m256d ar = _mm256_load_pd(g_cc.ar + k);
    const __m256d tight = mask_pd(g_cc.tight + k);
    const __m256d tight_short = mask_pd(g_cc.tight_short + k);
    __m256d frozen = zero;
    if (soil) {
      frozen = _mm256_or_pd(lt(ta, gather32(g_ec.tf, a)), lt(tb, gather32(g_ec.tf, b)));
    }

    // The vapour resistance rv and the heat resistance hs of the two halves in
    // series: g = (rb - ra) / rv and kh = 1 / hs share one division. A side of
    // no conductivity (1 / lambda infinite) conducts no heat.
    const __m256d rv = _mm256_add_pd(_mm256_mul_pd(_mm256_load_pd(g_cc.dda + k), dva),
                                     _mm256_mul_pd(_mm256_load_pd(g_cc.ddb + k), dvb));
    const __m256d no_flow = _mm256_or_pd(_mm256_or_pd(frozen, tight_short), tight);
    const __m256d inf = set1(INFINITY);
    const __m256d no_heat = _mm256_or_pd(eq(_mm256_andnot_pd(set1(-0.0), la), inf),
                                         eq(_mm256_andnot_pd(set1(-0.0), lb), inf));
    const __m256d hs = _mm256_blendv_pd(_mm256_add_pd(_mm256_mul_pd(da, la), _mm256_mul_pd(db, lb)),
                                        set1(1.0), no_heat);
    const __m256d rv_used = _mm256_blendv_pd(rv, set1(1.0), no_flow);
    const __m256d inv = _mm256_div_pd(set1(1.0), _mm256_mul_pd(rv_used, hs));
    const __m256d g = _mm256_blendv_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(rb, ra), hs), inv),
                                       zero, no_flow);

    // A temperature outside the range of psat (or not a number), or no
    // resistance to the vapour: con_vapour itself takes the connection.
    __m256d unusual = _mm256_andnot_pd(tight_short, eq(rv, zero));
    if constexpr (check_range) {
      const __m256d in_range =
          _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(ta, set1(200.0), _CMP_LE_OQ),
                                      _mm256_cmp_pd(ta, set1(-81.0), _CMP_GE_OQ)),
                        _mm256_and_pd(_mm256_cmp_pd(tb, set1(200.0), _CMP_LE_OQ),
                                      _mm256_cmp_pd(tb, set1(-81.0), _CMP_GE_OQ)));
      unusual = _mm256_or_pd(_mm256_andnot_pd(in_range, all_ones), unusual);
    }
    unusual = _mm256_andnot_pd(frozen, unusual);

    const __m256d p = _mm256_mul_pd(max_of(g, zero), ar);
    const __m256d n = _mm256_mul_pd(max_of(neg(g), zero), ar);
    const __m256d kh =
        _mm256_mul_pd(_mm256_blendv_pd(_mm256_mul_pd(rv_used, inv), zero, no_heat), ar);
    const __m256d cb = _mm256_add_pd(kh, _mm256_mul_pd(cp, p));
    const __m256d sb =
        _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(kh, ta), _mm256_mul_pd(latent, p)),
                      _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(cp, ta), latent), n));
    const __m256d ca = _mm256_add_pd(kh, _mm256_mul_pd(cp, n));
    const __m256d sa =
        _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(kh, tb), _mm256_mul_pd(latent, n)),
                      _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(cp, tb), latent), p));
    const __m256d water = _mm256_andnot_pd(_mm256_or_pd(frozen, tight_short),
                                           _mm256_castsi256_pd(_mm256_set1_epi64x(-1)));
    // B loses what A gains: x - w is x + (-w).
    const __m256d wa = _mm256_and_pd(_mm256_mul_pd(_mm256_mul_pd(g, ar), dt), water);
    const __m256d wb = _mm256_and_pd(neg(_mm256_mul_pd(_mm256_mul_pd(g, ar), dt)), water);
    _mm256_store_pd(g_cs.cond + k, ca);
    _mm256_store_pd(g_cs.src + k, sa);
    _mm256_store_pd(g_cs.wgain + k, wa);
    _mm256_store_pd(g_cs.cond + kPadConnections + k, cb);
    _mm256_store_pd(g_cs.src + kPadConnections + k, sb);
    _mm256_store_pd(g_cs.wgain + kPadConnections + k, wb);
    _mm256_store_si256(reinterpret_cast<__m256i*>(g_cs.unusual + k), _mm256_castpd_si256(unusual));
    _mm256_store_si256(reinterpret_cast<__m256i*>(g_cs.water + k), _mm256_castpd_si256(water));
    // Padding lanes are vapour-tight and never unusual but for element 0's range.
    any_unusual |= _mm256_movemask_pd(unusual);
  }
  return any_unusual != 0;
}

CALDON_FAST void f0_exponents(const Model& m) {
  const __m256d tref = set1(m.jar.f0_tref);
  const __m256d inv_z = set1(1.0 / m.jar.f0_z);
  for (int e = 0; e < g_elements; e += 4) {
    const __m256i defined = mask_si(g_ec.defined + e);
    const __m256d t = _mm256_maskload_pd(m.ele.t + e, defined);
    const __m256d x = _mm256_mul_pd(_mm256_sub_pd(t, tref), inv_z);
    // An undefined element gets a harmless exponent.
    _mm256_store_pd(g_up.x + e, _mm256_blendv_pd(set1(0.5), x, _mm256_castsi256_pd(defined)));
  }
}

// First part of the update: new temperature, water and ice, and the exponent
// of the new F0 term. Returns true when a defined element's heat capacity is
// not above zero. As the portable update: a plain explicit step at a start,
// the latent heat of each level with the water held there.
CALDON_FAST bool update_first(Model& m) {
  Elements& el = m.ele;
  const bool start = m.tv.at_start;
  const __m256d span = set1(start ? 1.0 : 2.0);
  const __m256d own_share = set1(start ? 0.0 : 1.0); // span - 1
  const Shares* const from_shares = start ? g_share_now : g_share_last;
  const __m256d dt = set1(m.tv.dt_sub);
  const __m256d tref = set1(m.jar.f0_tref);
  const __m256d inv_dt = set1(1.0 / m.tv.dt_sub);
  const __m256d inv_z = set1(1.0 / m.jar.f0_z);
  const __m256d lf = set1(kLatentFusion);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d one = set1(1.0);
  int bad_capacity = 0;
  for (int e = 0; e < g_elements; e += 4) {
    const __m256i defined = mask_si(g_ec.defined + e);
    const __m256d dmask = _mm256_castsi256_pd(defined);
    const __m256d vol = _mm256_maskload_pd(el.vol + e, defined);
    const __m256d liq = _mm256_maskload_pd(el.liq + e, defined);
    const __m256d ice = _mm256_maskload_pd(el.ice + e, defined);
    const __m256d t = _mm256_maskload_pd(el.t + e, defined);
    const __m256d t1 = _mm256_maskload_pd(el.t_prev + e, defined);
    const __m256d t2 = _mm256_maskload_pd(el.t_prev2 + e, defined);
    const __m256d gain = _mm256_maskload_pd(el.wgain + e, defined);
    const __m256d cond = _mm256_maskload_pd(el.cond + e, defined);
    const __m256d s = _mm256_maskload_pd(el.src + e, defined);
    const __m256d tf = _mm256_load_pd(g_ec.tf + e);

    const __m256d mass =
        _mm256_mul_pd(_mm256_mul_pd(_mm256_sub_pd(one, _mm256_load_pd(g_ec.por + e)),
                                    _mm256_load_pd(g_ec.soortgew + e)),
                      vol);
    const __m256d mw = _mm256_mul_pd(mass, _mm256_add_pd(liq, ice));
    const __m256d cap =
        _mm256_mul_pd(mass, _mm256_add_pd(_mm256_add_pd(_mm256_load_pd(g_ec.cpd + e),
                                                        _mm256_mul_pd(set1(kCpWater), liq)),
                                          _mm256_mul_pd(set1(kCpIce), ice)));
    bad_capacity |= _mm256_movemask_pd(_mm256_and_pd(dmask, _mm256_cmp_pd(cap, zero, _CMP_NGT_UQ)));

    const __m256d g =
        _mm256_add_pd(cond, _mm256_mul_pd(_mm256_mul_pd(set1(kCpWater), gain), inv_dt));
    // The level the step starts from and the water there and at the new level.
    const __m256d from = start ? t : t1;
    const __m256d mw_from = start ? mw : _mm256_sub_pd(mw, gain);
    const __m256d mw_new = _mm256_add_pd(mw, gain);
    const __m256d d = _mm256_add_pd(cap, _mm256_mul_pd(_mm256_mul_pd(own_share, g), dt));
    __m256d r = _mm256_sub_pd(
        _mm256_mul_pd(_mm256_sub_pd(_mm256_mul_pd(g, from), _mm256_mul_pd(span, s)), dt),
        _mm256_mul_pd(cap, from));
    // The latent heat, the frozen temperature and the liquid share only where
    // some lane needs them (their divisions are the dearest part).
    const __m256d was_below = lt(from, tf);
    if (_mm256_movemask_pd(was_below) != 0) {
      const __m256i same =
          _mm256_cmpeq_epi64(_mm256_castpd_si256(from), mask_si(from_shares->of + e));
      const __m256d share_old = _mm256_movemask_pd(_mm256_castsi256_pd(same)) == 0xF
                                    ? _mm256_load_pd(from_shares->value + e)
                                    : _mm256_div_pd(tf, from);
      const __m256d latent_old =
          _mm256_mul_pd(_mm256_mul_pd(lf, mw_from), _mm256_sub_pd(one, share_old));
      r = _mm256_blendv_pd(r, _mm256_add_pd(r, latent_old), was_below);
    }
    // A true division: an element whose neighbours share its temperature keeps it exactly.
    __m256d tn = _mm256_div_pd(neg(r), d);
    if (!start) {
      const __m256d damped =
          _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(set1(0.95), tn),
                                      _mm256_mul_pd(set1(0.15), _mm256_sub_pd(t, t1))),
                        _mm256_mul_pd(set1(0.05), t2));
      tn = _mm256_blendv_pd(tn, damped, _mm256_and_pd(eq(ice, zero), gt(tn, tf)));
    }
    const __m256d freezing = lt(tn, tf);
    if (_mm256_movemask_pd(freezing) != 0) {
      const __m256d b = _mm256_sub_pd(r, _mm256_mul_pd(lf, mw_new));
      const __m256d disc = _mm256_sub_pd(
          _mm256_mul_pd(b, b),
          _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(set1(4.0), d), lf), mw_new), tf));
      const __m256d frozen_t =
          _mm256_div_pd(_mm256_sub_pd(neg(b), _mm256_sqrt_pd(disc)), _mm256_mul_pd(set1(2.0), d));
      tn = _mm256_blendv_pd(tn, frozen_t, freezing);
    }

    const __m256d w = _mm256_div_pd(_mm256_add_pd(mw, gain), mass);
    const __m256d below = _mm256_cmp_pd(tn, tf, _CMP_LE_OQ);
    __m256d liq_new = w;
    __m256d ice_new = zero;
    // A share not computed is kept under bits no defined temperature has (a NaN fails the update).
    __m256i share_of = _mm256_set1_epi64x(-1);
    if (_mm256_movemask_pd(below) != 0) {
      const __m256d share = _mm256_div_pd(tf, tn); // of the water that stays liquid
      liq_new = _mm256_blendv_pd(w, _mm256_mul_pd(w, share), below);
      ice_new = _mm256_blendv_pd(zero, _mm256_mul_pd(w, _mm256_sub_pd(one, share)), below);
      _mm256_store_pd(g_share_new->value + e, share);
      share_of = _mm256_and_si256(_mm256_castpd_si256(tn), defined);
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(g_share_new->of + e), share_of);
    _mm256_store_pd(g_up.t + e, tn);
    _mm256_store_pd(g_up.liq + e, liq_new);
    _mm256_store_pd(g_up.ice + e, ice_new);
    const __m256d x = _mm256_mul_pd(_mm256_sub_pd(tn, tref), inv_z);
    _mm256_store_pd(g_up.x + e, _mm256_blendv_pd(set1(0.5), x, dmask));
    _mm256_maskstore_pd(el.cond + e, defined, g);
  }
  return bad_capacity != 0;
}

// Second part: the new F0 and the checks. Bit 0 of the result: a value that
// is not finite; bit 1: water below zero.
CALDON_FAST int update_second(const Model& m, const double* term) {
  const Elements& el = m.ele;
  const __m256d dt = set1(m.tv.dt_sub);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d inf = set1(INFINITY);
  int not_finite = 0, negative = 0;
  for (int e = 0; e < g_elements; e += 4) {
    const __m256i defined = mask_si(g_ec.defined + e);
    const __m256d dmask = _mm256_castsi256_pd(defined);
    const __m256d f0_old = _mm256_maskload_pd(el.f0 + e, defined);
    const __m256d sum = _mm256_add_pd(_mm256_load_pd(term + e), _mm256_load_pd(g_up.term + e));
    const __m256d f0 = _mm256_add_pd(
        f0_old, _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(set1(0.5), sum), dt), set1(1.0 / 60.0)));
    _mm256_store_pd(g_up.f0 + e, f0);
    const __m256d tn = _mm256_load_pd(g_up.t + e);
    const __m256d liq = _mm256_load_pd(g_up.liq + e);
    const __m256d ice = _mm256_load_pd(g_up.ice + e);
    const __m256d all = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(tn, liq), ice), f0);
    // Finite: |all| < infinity (false for NaN).
    const __m256d finite = _mm256_cmp_pd(_mm256_andnot_pd(set1(-0.0), all), inf, _CMP_LT_OQ);
    not_finite |= _mm256_movemask_pd(_mm256_andnot_pd(finite, dmask));
    negative |=
        _mm256_movemask_pd(_mm256_and_pd(dmask, _mm256_or_pd(lt(liq, zero), lt(ice, zero))));
  }
  return (not_finite != 0 ? 1 : 0) | (negative != 0 ? 2 : 0);
}

CALDON_FAST void update_commit(Model& m, double* term) {
  Elements& el = m.ele;
  const __m256d tpa = set1(m.jar.tpa);
  const __m256d minutes = set1(m.tv.dt_sub / 60.0);
  for (int e = 0; e < g_elements; e += 4) {
    const __m256i defined = mask_si(g_ec.defined + e);
    const __m256d t = _mm256_maskload_pd(el.t + e, defined);
    const __m256d t1 = _mm256_maskload_pd(el.t_prev + e, defined);
    const __m256d tn = _mm256_load_pd(g_up.t + e);
    _mm256_maskstore_pd(el.t_prev2 + e, defined, t1);
    _mm256_maskstore_pd(el.t_prev + e, defined, t);
    _mm256_maskstore_pd(el.t + e, defined, tn);
    _mm256_maskstore_pd(el.liq + e, defined, _mm256_load_pd(g_up.liq + e));
    _mm256_maskstore_pd(el.ice + e, defined, _mm256_load_pd(g_up.ice + e));
    _mm256_maskstore_pd(el.f0 + e, defined, _mm256_load_pd(g_up.f0 + e));
    _mm256_maskstore_pd(term + e, defined, _mm256_load_pd(g_up.term + e));
    const __m256i above = _mm256_and_si256(defined, _mm256_castpd_si256(gt(tn, tpa)));
    const __m256d tpa_min = _mm256_maskload_pd(el.tpa_min + e, above);
    _mm256_maskstore_pd(el.tpa_min + e, above, _mm256_add_pd(tpa_min, minutes));
  }
  Shares* const free = g_share_last;
  g_share_last = g_share_now;
  g_share_now = g_share_new;
  g_share_new = free;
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

// psat of four temperatures with its derivative, as psat(t, dp, status) gives them.
CALDON_FAST_INLINE __m256d psat_dp(__m256d t, __m256d active, __m256d& dp) {
  const __m256d ice = lt(t, _mm256_setzero_pd());
  const __m256d a = _mm256_blendv_pd(set1(7.5), set1(9.5), ice);
  const __m256d b = _mm256_blendv_pd(set1(239.24), set1(265.5), ice);
  const __m256d bt = _mm256_add_pd(b, t);
  const __m256d p = avx2::pow10_lanes(
      _mm256_add_pd(_mm256_div_pd(_mm256_mul_pd(a, t), bt), set1(2.7857)), active);
  dp = _mm256_div_pd(_mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(p, set1(2.30258512)), a), b),
                     _mm256_mul_pd(bt, bt));
  return p;
}

CALDON_FAST_INLINE __m256d psat_of(__m256d t, __m256d active) {
  const __m256d ice = lt(t, _mm256_setzero_pd());
  const __m256d a = _mm256_blendv_pd(set1(7.5), set1(9.5), ice);
  const __m256d b = _mm256_blendv_pd(set1(239.24), set1(265.5), ice);
  return avx2::pow10_lanes(
      _mm256_add_pd(_mm256_div_pd(_mm256_mul_pd(a, t), _mm256_add_pd(b, t)), set1(2.7857)), active);
}

// Temperatures for which psat reports no range failure.
CALDON_FAST_INLINE __m256d psat_in_range(__m256d t) {
  return _mm256_and_pd(_mm256_cmp_pd(t, set1(200.0), _CMP_LE_OQ),
                       _mm256_cmp_pd(t, set1(-81.0), _CMP_GE_OQ));
}

// The hygroscopic faces of the sub-step, as boundary_exchange computes them;
// a lane that would fail, or whose film dries up, is left to the scalar code.
CALDON_FAST void hygroscopic_faces(const Model& m, int lanes) {
  using namespace boundary_physics;
  const Ambient& am = m.amb;
  const __m256d zero = _mm256_setzero_pd();
  const __m256d one = set1(1.0);
  const __m256d kelvin = set1(kKelvin);
  const __m256d rv = set1(kRVapour);
  const __m256d cp = set1(kCpWater);
  const __m256d latent = set1(kLatentEvap);
  const __m256d dt = set1(m.tv.dt_sub);
  const __m256d absorbed = set1(am.abs_fac * m.soil.rad_flux);
  const bool fixed = am.alpha_fix != 0.0;
  const __m256d alpha_fixed = set1(std::fabs(am.alpha_fix));
  FaceLanes& f = g_fl;
  for (int l = 0; l < lanes; l += 4) {
    const __m256d active = mask_pd(f.hygroscopic + l);
    const __m256d te = _mm256_load_pd(f.te + l);
    const __m256d tsurf = _mm256_load_pd(f.tsurf + l);
    const __m256d w2 = _mm256_load_pd(f.w2 + l);
    const __m256d tamb = _mm256_load_pd(f.tamb + l);
    const __m256d pv = _mm256_load_pd(f.pv + l);
    const __m256d v = _mm256_load_pd(f.v + l);
    const __m256d ar = _mm256_load_pd(f.ar + l);
    const __m256d rho_e = _mm256_load_pd(f.rho + l);

    __m256d q = _mm256_div_pd(_mm256_load_pd(f.lambda + l), _mm256_load_pd(f.d + l));
    __m256d alpha;
    if (fixed) {
      alpha = alpha_fixed;
    } else {
      const __m256d correlation = _mm256_add_pd(
          set1(kAlphaBase),
          _mm256_mul_pd(
              _mm256_mul_pd(
                  _mm256_add_pd(
                      set1(kAlphaStill),
                      _mm256_mul_pd(
                          _mm256_sub_pd(set1(kAlphaPerVelocity),
                                        _mm256_mul_pd(set1(kAlphaVelocityPerDegree), tsurf)),
                          v)),
                  _mm256_add_pd(
                      one, _mm256_mul_pd(_mm256_load_pd(f.vcoef + l), _mm256_load_pd(f.ruw + l)))),
              _mm256_load_pd(f.sizef + l)));
      alpha = _mm256_blendv_pd(correlation, neg(v), lt(v, zero));
    }
    __m256d beta =
        _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(alpha, set1(kLewisFactor)), set1(am.evap_fac)),
                      _mm256_load_pd(f.beta_factor + l));
    beta = _mm256_blendv_pd(beta, zero, mask_pd(f.beta_zero + l));
    const __m256d tsum = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(tsurf, kelvin), tamb), kelvin);
    __m256d hr = _mm256_mul_pd(
        _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(set1(kRadiationFactor), set1(am.rad_fac)), tsum),
                      tsum),
        tsum);
    hr = _mm256_mul_pd(hr, _mm256_load_pd(f.hr_factor + l));
    const __m256d resist = mask_pd(f.resist + l);
    if (_mm256_movemask_pd(resist) != 0) {
      const __m256d resisted =
          _mm256_div_pd(one, _mm256_add_pd(_mm256_add_pd(_mm256_div_pd(one, q), set1(kSeriesBase)),
                                           _mm256_load_pd(f.resistance + l)));
      q = _mm256_blendv_pd(q, resisted, resist);
    }
    const __m256d alpha_out = _mm256_blendv_pd(alpha, zero, mask_pd(f.alpha_zero + l));
    const __m256d h = _mm256_add_pd(hr, alpha);

    __m256d ok = _mm256_and_pd(active, psat_in_range(te));
    const __m256d rint = _mm256_mul_pd(_mm256_load_pd(f.dif_d + l), _mm256_load_pd(f.dv + l));
    ok = _mm256_andnot_pd(eq(rint, zero), ok);
    const __m256d kv = _mm256_div_pd(one, rint);
    __m256d s = _mm256_add_pd(_mm256_mul_pd(q, te), _mm256_mul_pd(h, tamb));
    s = _mm256_blendv_pd(s, _mm256_add_pd(s, absorbed), mask_pd(f.radiation + l));
    const __m256d qh = _mm256_add_pd(q, h);
    const __m256d vapour_in = _mm256_add_pd(_mm256_mul_pd(rho_e, kv), _mm256_mul_pd(beta, pv));

    // A dry surface first, where no film stands.
    const __m256d film = _mm256_cmp_pd(w2, zero, _CMP_NEQ_UQ);
    const __m256d try_dry = _mm256_andnot_pd(film, ok);
    // Lanes that try no dry surface never read these.
    __m256d ts_dry = zero, ps_dry = zero, as_dry = one;
    if (_mm256_movemask_pd(try_dry) != 0) {
      ts_dry = _mm256_div_pd(s, qh);
      ps_dry = psat_of(ts_dry, try_dry);
      ok = _mm256_andnot_pd(_mm256_andnot_pd(psat_in_range(ts_dry), try_dry), ok);
      as_dry = _mm256_div_pd(
          vapour_in,
          _mm256_mul_pd(
              _mm256_add_pd(_mm256_div_pd(kv, _mm256_mul_pd(_mm256_add_pd(ts_dry, kelvin), rv)),
                            beta),
              ps_dry));
      ok = _mm256_andnot_pd(_mm256_and_pd(try_dry, lt(as_dry, zero)), ok);
    }
    const __m256d dry = _mm256_and_pd(try_dry, lt(as_dry, one));
    const __m256d wet = _mm256_andnot_pd(dry, ok);

    // A wet surface: the surface balance with evaporation by Newton iteration.
    __m256d ts = tsurf;
    __m256d ps = ps_dry;
    __m256d w2_new = w2;
    if (_mm256_movemask_pd(wet) != 0) {
      const __m256d a6 = _mm256_add_pd(s, _mm256_mul_pd(latent, vapour_in));
      __m256d searching = wet;
      for (int it = 0; it < 100 && _mm256_movemask_pd(searching) != 0; ++it) {
        __m256d dp;
        const __m256d p = psat_dp(ts, searching, dp);
        const __m256d tk = _mm256_add_pd(ts, kelvin);
        const __m256d a5tk = _mm256_mul_pd(rv, tk);
        const __m256d inner = _mm256_add_pd(beta, _mm256_div_pd(kv, a5tk));
        const __m256d fv = _mm256_sub_pd(
            _mm256_add_pd(_mm256_mul_pd(qh, ts), _mm256_mul_pd(_mm256_mul_pd(latent, p), inner)),
            a6);
        const __m256d df = _mm256_add_pd(
            qh, _mm256_mul_pd(latent, _mm256_sub_pd(_mm256_mul_pd(dp, inner),
                                                    _mm256_div_pd(_mm256_mul_pd(p, kv),
                                                                  _mm256_mul_pd(a5tk, tk)))));
        const __m256d step = _mm256_div_pd(fv, df);
        ts = _mm256_blendv_pd(ts, _mm256_sub_pd(ts, step), searching);
        const __m256d found =
            _mm256_cmp_pd(_mm256_andnot_pd(set1(-0.0), step), set1(0.01), _CMP_LT_OQ);
        searching = _mm256_andnot_pd(found, searching);
      }
      ok = _mm256_andnot_pd(searching, ok); // not found in 100 iterations
      const __m256d wet_ok = _mm256_and_pd(wet, ok);
      ok = _mm256_andnot_pd(_mm256_andnot_pd(psat_in_range(ts), wet_ok), ok);
      const __m256d ps_wet = psat_of(ts, wet_ok);
      const __m256d w = _mm256_mul_pd(
          _mm256_mul_pd(
              _mm256_add_pd(
                  _mm256_mul_pd(
                      _mm256_sub_pd(
                          rho_e,
                          _mm256_div_pd(ps_wet, _mm256_mul_pd(_mm256_add_pd(ts, kelvin), rv))),
                      kv),
                  _mm256_mul_pd(_mm256_sub_pd(pv, ps_wet), beta)),
              ar),
          dt);
      const __m256d grown = _mm256_add_pd(w2, w);
      // A film that dries up within the sub-step: the scalar exchange.
      ok = _mm256_andnot_pd(_mm256_andnot_pd(_mm256_cmp_pd(grown, zero, _CMP_GE_OQ), wet), ok);
      w2_new = _mm256_blendv_pd(w2, grown, wet);
      ps = _mm256_blendv_pd(ps, ps_wet, wet);
    }
    ts = _mm256_blendv_pd(ts, ts_dry, dry);
    const __m256d a_s = _mm256_blendv_pd(one, as_dry, dry);

    const __m256d gv = _mm256_mul_pd(
        _mm256_sub_pd(rho_e, _mm256_div_pd(_mm256_mul_pd(a_s, ps),
                                           _mm256_mul_pd(_mm256_add_pd(ts, kelvin), rv))),
        kv);
    const __m256d p = _mm256_mul_pd(_mm256_add_pd(max_of(gv, zero), zero), ar);
    const __m256d n = _mm256_mul_pd(_mm256_add_pd(max_of(neg(gv), zero), zero), ar);
    const __m256d qar = _mm256_mul_pd(q, ar);
    const __m256d tx = _mm256_blendv_pd(tamb, ts, _mm256_cmp_pd(a_s, one, _CMP_GE_OQ));
    const __m256d ge = _mm256_mul_pd(beta, _mm256_sub_pd(_mm256_mul_pd(a_s, ps), pv));
    const __m256d tz = _mm256_blendv_pd(ts, te, lt(a_s, one));
    const __m256d qa = _mm256_sub_pd(
        _mm256_add_pd(
            _mm256_mul_pd(_mm256_mul_pd(h, ar), _mm256_sub_pd(ts, tamb)),
            _mm256_mul_pd(
                _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(cp, tz), latent), max_of(ge, zero)), ar)),
        _mm256_mul_pd(
            _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(cp, tamb), latent), max_of(neg(ge), zero)),
            ar));
    _mm256_store_pd(f.tsurf_new + l, ts);
    _mm256_store_pd(f.w2_new + l, w2_new);
    _mm256_store_pd(f.wgain + l, _mm256_mul_pd(_mm256_mul_pd(gv, ar), dt));
    _mm256_store_pd(f.cond + l, _mm256_add_pd(qar, _mm256_mul_pd(cp, p)));
    _mm256_store_pd(f.src + l,
                    _mm256_add_pd(_mm256_sub_pd(_mm256_mul_pd(qar, ts), _mm256_mul_pd(latent, p)),
                                  _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(cp, tx), latent), n)));
    _mm256_store_pd(f.bx_w + l, _mm256_mul_pd(_mm256_mul_pd(ge, ar), dt));
    _mm256_store_pd(f.bx_q + l, _mm256_mul_pd(qa, dt));
    _mm256_store_pd(f.alpha + l, alpha_out);
    _mm256_store_si256(reinterpret_cast<__m256i*>(f.done + l), _mm256_castpd_si256(ok));
  }
}

} // namespace

// The boundary faces the vector code can take (see FaceConstants); their
// elements need the sub-step's vapour values.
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
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    const int e = cn.ele[i];
    const int type = cn.nb[i];
    const int k = -type;
    if (cn.area[i] == 0.0 || !boundary::is_air_family(type) || slots_of_element[e] != 1) continue;
    const Component& c = m.comp[el.cmp[e]];
    if (c.difwstcoef > boundary_physics::kVapourTight) continue; // the scalar exchange is short
    const int f = g_faces++;
    g_face_of_slot[i] = f;
    needs_vapour[e] = true;
    FaceConstants& fc = g_fc;
    fc.element[f] = e;
    fc.ambient[f] = k;
    fc.ar[f] = cn.area[i];
    fc.d[f] = cn.da[i];
    fc.dif_d[f] = c.difwstcoef * cn.da[i];
    fc.ruw[f] = c.ruwhlengte;
    const FaceAdjustment a = face_adjustment(m, type);
    fc.beta_factor[f] = a.beta_factor;
    fc.beta_zero[f] = a.beta_zero;
    fc.hr_factor[f] = a.hr_factor;
    fc.resist[f] = a.resisted;
    fc.resistance[f] = a.resistance;
    fc.radiation[f] = type == boundary::kAir;
    fc.alpha_zero[f] = boundary::is_plain_air(type);
  }
  FaceLanes& l = g_fl;
  for (int f = 0; f < (g_faces + 3) / 4 * 4; ++f) {
    const int c = f < g_faces ? f : 0; // padding lanes copy face 0, never used
    l.d[f] = g_fc.d[c];
    l.dif_d[f] = g_fc.dif_d[c];
    l.ruw[f] = g_fc.ruw[c];
    l.ar[f] = g_fc.ar[c];
    l.beta_factor[f] = g_fc.beta_factor[c];
    l.hr_factor[f] = g_fc.hr_factor[c];
    l.resistance[f] = g_fc.resistance[c];
    l.beta_zero[f] = g_fc.beta_zero[c] ? -1 : 0;
    l.resist[f] = g_fc.resist[c] ? -1 : 0;
    l.radiation[f] = g_fc.radiation[c] ? -1 : 0;
    l.alpha_zero[f] = g_fc.alpha_zero[c] ? -1 : 0;
    l.hygroscopic[f] = 0;
  }
}

void fast_prepare(const Model& m) {
  const Elements& el = m.ele;
  for (int ci = 0; ci <= kComponents; ++ci) {
    const Component& c = m.comp[ci];
    for (int j = 1; j <= kSorptionPoints; ++j) {
      g_sorption[ci][j][0] = c.sorp_x[j];
      g_sorption[ci][j][1] = c.sorp_x[j - 1];
      g_sorption[ci][j][2] = c.sorp_y[j];
      g_sorption[ci][j][3] = c.sorp_y[j - 1];
    }
  }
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
    g_ec.lw[e] = m.flags.jar ? 0.604 * c.factor1 : 0.604;
    // The shares of the present and last temperatures, divided as the update divides.
    const double t = ci != 0 ? el.t[e] : 0.0;
    const double t1 = ci != 0 ? el.t_prev[e] : 0.0;
    g_share_now->value[e] = ci != 0 ? c.initvrpunt / t : 0.0;
    g_share_last->value[e] = ci != 0 ? c.initvrpunt / t1 : 0.0;
    std::memcpy(&g_share_now->of[e], &t, sizeof t);
    std::memcpy(&g_share_last->of[e], &t1, sizeof t1);
  }

  const Connections& cn = m.con;
  g_connections = cn.ncon_int;
  static bool needs_vapour[kElementSlots];
  for (int e = 0; e < g_elements; ++e) needs_vapour[e] = false;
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
    const bool tight =
        difb > boundary_physics::kVapourTight || difa > boundary_physics::kVapourTight;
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
  // The connection sides of every element in slot order.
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
  for (int e = 0; e < g_elements; ++e) g_boundary_element[e] = false;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    g_boundary_element[cn.ele[i]] = true;
  }
  prepare_faces(m, needs_vapour);
  g_vapour_count = 0;
  for (int e = 0; e < g_elements; ++e) {
    if (el.cmp[e] == 0) continue;
    if (needs_vapour[e]) g_vapour_elements[g_vapour_count++] = e;
  }
}

void fast_conductivities(Model& m) { conductivities(m); }

int16_t fast_internal_exchange(Model& m) {
  Elements& el = m.ele;
  Connections& cn = m.con;
  // The boundary faces read the vapour values too, also where no internal
  // connection does.
  fill_vapour(m);
  if (cn.ncon_int == 0) return status::kOk;
  const bool unusual = g_any_out_of_range ? vapour_sums<true>(m) : vapour_sums<false>(m);
  const int n = cn.ncon_int;
  if (!g_any_wet && !unusual) {
    add_sides(m);
    cn.con_idx = n;
    return status::kOk;
  }
  // One connection after the other: liquid water moves, or a connection is
  // left to con_vapour.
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

int16_t fast_boundary_exchange(Model& m) {
  Elements& el = m.ele;
  Connections& cn = m.con;
  const Ambient& am = m.amb;
  FaceLanes& f = g_fl;
  // This sub-step's values of the faces; the hygroscopic ones are computed.
  int hygroscopic = 0;
  for (int face = 0; face < g_faces; ++face) {
    const int e = g_fc.element[face];
    const bool h = !(el.liq[e] > g_ec.krw[e]);
    f.hygroscopic[face] = h ? -1 : 0;
    hygroscopic += h;
    const int k = g_fc.ambient[face];
    f.te[face] = g_rec[e][0];
    f.lambda[face] = el.lambda[e];
    f.rho[face] = g_rec[e][2];
    f.dv[face] = g_rec[e][3];
    f.tsurf[face] = el.tsurf[e];
    f.w2[face] = el.bx_w2[e];
    f.tamb[face] = am.t[k];
    f.pv[face] = am.pv[k];
    f.v[face] = am.v[k];
    f.vcoef[face] = am.vcoef[k];
    f.sizef[face] = am.sizef[k];
  }
  for (int face = g_faces; face < (g_faces + 3) / 4 * 4; ++face) {
    f.te[face] = f.lambda[face] = f.rho[face] = f.dv[face] = 1.0;
    f.tsurf[face] = f.w2[face] = f.tamb[face] = f.pv[face] = 0.0;
    f.v[face] = f.vcoef[face] = 0.0;
    f.sizef[face] = 1.0;
  }
  const int lanes = hygroscopic > 0 ? g_faces : 0;
  if (lanes > 0) hygroscopic_faces(m, lanes);

  // Every boundary face in slot order, as the portable loop takes them.
  double alf = 0.0;
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    cn.con_idx = i;
    if (cn.area[i] == 0.0) continue;
    const int l = g_face_of_slot[i];
    double alpha;
    if (l >= 0 && lanes > 0 && f.done[l] != 0) {
      const int e = g_fc.element[l];
      el.tsurf[e] = f.tsurf_new[l];
      el.bx_w2[e] = f.w2_new[l];
      el.wgain[e] -= f.wgain[l];
      el.cond[e] += f.cond[l];
      el.src[e] += f.src[l];
      el.bx_w[e] += f.bx_w[l];
      el.bx_q[e] += f.bx_q[l];
      alpha = f.alpha[l];
    } else {
      cache_vapour(m, cn.ele[i]);
      alpha = boundary_exchange(m, i);
    }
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

int16_t fast_update_elements(Model& m, double* term) {
  const bool bad_capacity = update_first(m);
  pow10_n(g_up.x, g_up.term, g_elements);
  const int checks = update_second(m, term);
  if (bad_capacity) return status::kZeroHeatCapacity;
  if ((checks & 1) != 0) return status::kNotANumber;
  if ((checks & 2) != 0) return status::kNegativeWater;
  update_commit(m, term);
  return status::kOk;
}

} // namespace caldon::engine
