// Powers of many values at once; see exact_pow_avx2.h for how close the vector
// code keeps to std::pow.
#include "engine/exact_pow.h"

#include <immintrin.h>

#include <cmath>
#include <cstdint>

#include "engine/exact_pow_avx2.h"
#include "engine/fast_paths.h"

namespace caldon::engine {

namespace {

using namespace avx2;

// Each full group of four takes 10^x as exp(x ln 10). The product x ln 10 is formed as a
// double-double wh + wl: wh is the rounded product with kLn10Hi, and wl collects that product's
// rounding error (through fmsub) plus x times kLn10Lo.
CALDON_FAST void pow10_avx2(const double* x, double* out, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d v = _mm256_loadu_pd(x + i);
    // Outside |x ln 10| <= kMaxExponent (and NaN) the lane is left to pow.
    const __m256d outside =
        _mm256_cmp_pd(_mm256_andnot_pd(set1(-0.0), v), set1(kMaxExponent / 2.31), _CMP_NLE_UQ);
    // Lanes outside the range get x = 0, so exp_dd sees only arguments it can take; their results
    // are overwritten below. The limit 64 / 2.31 is about 27.7, and 27.7 x ln 10 is about 63.8,
    // under kMaxExponent.
    const __m256d safe_v = _mm256_blendv_pd(v, _mm256_setzero_pd(), outside);
    const __m256d wh = _mm256_mul_pd(safe_v, set1(kLn10Hi));
    const __m256d wl =
        _mm256_fmadd_pd(safe_v, set1(kLn10Lo), _mm256_fmsub_pd(safe_v, set1(kLn10Hi), wh));
    _mm256_storeu_pd(out + i, exp_dd(wh, wl));
    // Walks the set bits of the outside mask, lowest lane first (lanes &= lanes - 1 clears it),
    // and gives each such lane std::pow's own value.
    for (int lanes = _mm256_movemask_pd(outside); lanes != 0; lanes &= lanes - 1) {
      const int k = i + __builtin_ctz(static_cast<unsigned>(lanes));
      out[k] = std::pow(10.0, x[k]);
    }
  }
  // The last n mod 4 values go through std::pow; for n = 10 that is the last 2.
  for (; i < n; ++i) out[i] = std::pow(10.0, x[i]);
}

// Takes y^c as exp(c ln y): log_dd gives ln y as lh + ll, and c times it is split again into wh +
// wl, with the product's rounding error caught by fmsub.
CALDON_FAST void pow_avx2(const double* y, double c, double* out, int n) {
  const __m256d cv = set1(c);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d v = _mm256_loadu_pd(y + i);
    // Only positive normal finite y (and NaN-free) are taken here.
    __m256d outside = _mm256_or_pd(_mm256_cmp_pd(v, set1(0x1p-1022), _CMP_NGE_UQ),
                                   _mm256_cmp_pd(v, set1(0x1.fffffffffffffp+1023), _CMP_NLE_UQ));
    // Lanes that are zero, negative, subnormal, infinite or NaN get y = 1.5, so log_dd's bit
    // handling sees a positive normal value; they stay marked outside and are replaced afterwards.
    const __m256d safe_y = _mm256_blendv_pd(v, set1(1.5), outside);
    __m256d lh, ll;
    log_dd(safe_y, lh, ll);
    const __m256d wh = _mm256_mul_pd(cv, lh);
    const __m256d wl = _mm256_fmadd_pd(cv, ll, _mm256_fmsub_pd(cv, lh, wh));
    // A second test sends lanes with |c ln y| above kMaxExponent to std::pow as well; y = 1e30
    // with c = 2 gives w of about 138. Their wh and wl are zeroed so exp_dd only sees arguments in
    // range.
    outside = _mm256_or_pd(
        outside, _mm256_cmp_pd(_mm256_andnot_pd(set1(-0.0), wh), set1(kMaxExponent), _CMP_NLE_UQ));
    const __m256d safe_wh = _mm256_blendv_pd(wh, _mm256_setzero_pd(), outside);
    const __m256d safe_wl = _mm256_blendv_pd(wl, _mm256_setzero_pd(), outside);
    _mm256_storeu_pd(out + i, exp_dd(safe_wh, safe_wl));
    for (int lanes = _mm256_movemask_pd(outside); lanes != 0; lanes &= lanes - 1) {
      const int k = i + __builtin_ctz(static_cast<unsigned>(lanes));
      out[k] = std::pow(y[k], c);
    }
  }
  for (; i < n; ++i) out[i] = std::pow(y[i], c);
}

} // namespace

void pow10_n(const double* x, double* out, int n) {
  // The vector path is taken only when fast_paths() is true; otherwise every value comes from
  // std::pow.
  if (fast_paths()) {
    pow10_avx2(x, out, n);
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = std::pow(10.0, x[i]);
}

void pow_n(const double* y, double c, double* out, int n) {
  // Exponents that are not finite, or whose magnitude exceeds 64, bypass the vector code for the
  // whole array.
  if (fast_paths() && std::isfinite(c) && std::fabs(c) <= 64.0) {
    pow_avx2(y, c, out, n);
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = std::pow(y[i], c);
}

} // namespace caldon::engine
