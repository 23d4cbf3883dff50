// Four doubles at once, for the engine's four-lane copies of its scalar rules
// (engine/fast_substep.cpp): a value type whose operators are the AVX2
// instructions of the scalar operators, so that a copy reads line by line like
// the rule it copies.
//
// Each operator rounds as its scalar operator does, lane by lane, and an
// expression is computed in the order it is written: the engine is compiled
// with -ffp-contract=off, so no product and sum are fused into one multiply-add.
// A copy that writes the operations of its rule in the rule's order gives its
// bits; where a copy departs from its rule (a product by a reciprocal where the
// rule divides), it says so.
//
// Comparisons give a Mask, every bit of a lane set where they hold, and treat a
// NaN as C++ does: false, but for !=. Everything here is for AVX2 only: call it
// from functions marked CALDON_FAST (engine/exact_pow_avx2.h).
#pragma once

#include <immintrin.h>

#include <cstdint>

#define CALDON_LANES __attribute__((target("avx2,fma"), always_inline)) inline

namespace caldon::engine::lanes {

// Which of the four lanes a condition holds for.
struct Mask {
  __m256d bits;

  CALDON_LANES static Mask none() { return {_mm256_setzero_pd()}; }
  CALDON_LANES static Mask all() { return {_mm256_castsi256_pd(_mm256_set1_epi64x(-1))}; }
  // From four 64-bit integers, each 0 or all bits set.
  CALDON_LANES static Mask of(__m256i m) { return {_mm256_castsi256_pd(m)}; }
  // Four entries of a table of masks (0 or -1), 32-byte aligned.
  CALDON_LANES static Mask load(const int64_t* p) {
    return of(_mm256_load_si256(reinterpret_cast<const __m256i*>(p)));
  }
  CALDON_LANES void store(int64_t* p) const {
    _mm256_store_si256(reinterpret_cast<__m256i*>(p), integers());
  }
  CALDON_LANES __m256i integers() const { return _mm256_castpd_si256(bits); }

  // One bit per lane, lane 0 the lowest.
  CALDON_LANES int lanes() const { return _mm256_movemask_pd(bits); }
  CALDON_LANES bool any() const { return lanes() != 0; }
  CALDON_LANES bool every() const { return lanes() == 0xF; }
  // The lanes of this mask that are not in 'other' (one instruction).
  CALDON_LANES Mask without(Mask other) const { return {_mm256_andnot_pd(other.bits, bits)}; }
};

CALDON_LANES Mask operator&(Mask a, Mask b) { return {_mm256_and_pd(a.bits, b.bits)}; }
CALDON_LANES Mask operator|(Mask a, Mask b) { return {_mm256_or_pd(a.bits, b.bits)}; }
CALDON_LANES Mask operator!(Mask a) { return Mask::all().without(a); }

// Four doubles. A double stands for four copies of itself wherever Lanes are
// asked for, so that constants read as in the scalar rule.
struct Lanes {
  __m256d v;

  Lanes() = default;
  CALDON_LANES Lanes(double x) : v(_mm256_set1_pd(x)) {} // NOLINT: a constant in every lane
  CALDON_LANES explicit Lanes(__m256d x) : v(x) {}

  // p[0..3], p 32-byte aligned.
  CALDON_LANES static Lanes load(const double* p) { return Lanes(_mm256_load_pd(p)); }
  CALDON_LANES static Lanes load_unaligned(const double* p) { return Lanes(_mm256_loadu_pd(p)); }
  // p[0..3] in the lanes of 'm', 0 in the others (which are not read).
  CALDON_LANES static Lanes load_where(const double* p, Mask m) {
    return Lanes(_mm256_maskload_pd(p, m.integers()));
  }
  // base[index[0..3]], index 16-byte aligned.
  CALDON_LANES static Lanes gather(const double* base, const int32_t* index) {
    const __m128i i = _mm_load_si128(reinterpret_cast<const __m128i*>(index));
    return Lanes(_mm256_mask_i32gather_pd(_mm256_setzero_pd(), base, i, Mask::all().bits, 8));
  }

  CALDON_LANES void store(double* p) const { _mm256_store_pd(p, v); }
  // Writes the lanes of 'm' only.
  CALDON_LANES void store_where(double* p, Mask m) const {
    _mm256_maskstore_pd(p, m.integers(), v);
  }
  // The bits of the four doubles as integers.
  CALDON_LANES __m256i bits() const { return _mm256_castpd_si256(v); }
};

CALDON_LANES Lanes operator+(Lanes a, Lanes b) { return Lanes(_mm256_add_pd(a.v, b.v)); }
CALDON_LANES Lanes operator-(Lanes a, Lanes b) { return Lanes(_mm256_sub_pd(a.v, b.v)); }
CALDON_LANES Lanes operator*(Lanes a, Lanes b) { return Lanes(_mm256_mul_pd(a.v, b.v)); }
CALDON_LANES Lanes operator/(Lanes a, Lanes b) { return Lanes(_mm256_div_pd(a.v, b.v)); }
// The sign flipped, as the scalar -x (also of 0 and NaN).
CALDON_LANES Lanes operator-(Lanes a) { return Lanes(_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))); }

CALDON_LANES Mask operator<(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ)}; }
CALDON_LANES Mask operator>(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ)}; }
CALDON_LANES Mask operator<=(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LE_OQ)}; }
CALDON_LANES Mask operator>=(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GE_OQ)}; }
CALDON_LANES Mask operator==(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)}; }
CALDON_LANES Mask operator!=(Lanes a, Lanes b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_NEQ_UQ)}; }

// m ? a : b, lane by lane.
CALDON_LANES Lanes select(Mask m, Lanes a, Lanes b) {
  return Lanes(_mm256_blendv_pd(b.v, a.v, m.bits));
}
// a where m holds, +0.0 elsewhere.
CALDON_LANES Lanes only_where(Mask m, Lanes a) { return Lanes(_mm256_and_pd(a.v, m.bits)); }
// std::max(a, b) exactly: a unless a < b (a NaN or a -0.0 in a stays).
CALDON_LANES Lanes max(Lanes a, Lanes b) { return select(a < b, b, a); }
// std::fabs: the sign bit cleared.
CALDON_LANES Lanes abs(Lanes a) { return Lanes(_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)); }
CALDON_LANES Lanes sqrt(Lanes a) { return Lanes(_mm256_sqrt_pd(a.v)); }

} // namespace caldon::engine::lanes
