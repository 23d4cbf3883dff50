/*
 * Scales the product's geometry by a percentage per axis, and handles the calculation scale stored
 * in ScaleFactor. A scaling is judged before anything changes. ScalingFits tests every scaled
 * point and extent against the 16-bit range, and EditedProductRefusal then judges a scaled copy of
 * the element table. ScaleProduct applies the scaling only when ScalingRefusal returns empty.
 * CalcScale converts between the stored number and a factor, a percentage or a weight, and the
 * dialog helpers choose the stored number at OK and word the refusals.
 */
#include "model/product_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/engine_limits.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/mesh.h"
#include "model/number_format.h"
#include "model/product_edit.h"

namespace caldon {

namespace {

bool Fits(long v) {
  return v >= std::numeric_limits<std::int16_t>::min() &&
         v <= std::numeric_limits<std::int16_t>::max();
}

bool PointFits(const PointRec &p, int sx, int sy, int sz) {
  return Fits(ScaledCoordinate(p.X, sx)) && Fits(ScaledCoordinate(p.Y, sy)) &&
         Fits(ScaledCoordinate(p.Z, sz));
}

// Narrows without a check. ScaleProduct and ScalingRefusal reach this only after ScalingFits
// passed for the same percentages.
void ScalePoint(PointRec &p, int sx, int sy, int sz) {
  p.X = static_cast<std::int16_t>(ScaledCoordinate(p.X, sx));
  p.Y = static_cast<std::int16_t>(ScaledCoordinate(p.Y, sy));
  p.Z = static_cast<std::int16_t>(ScaledCoordinate(p.Z, sz));
}

} // namespace

long ScaledCoordinate(long value, int percent) {
  // The product is formed exactly in long and divided in double before rounding: 33 at 150 % gives
  // 4950, then 49.5, then 50.
  const long product = static_cast<long>(percent) * value;
  return static_cast<long>(RoundHalfEven(static_cast<double>(product) / 100.0));
}

bool ScalingFits(const AppState &state, int sx, int sy, int sz) {
  const int n = UsableElementCount(state.Doc.ElementCount);
  // Only slots below the clamped element count are tested, the same slots ScaledElements scales.
  for (int i = 0; i < n; ++i) {
    const ElementRec &e = state.Doc.Element[static_cast<std::size_t>(i)];
    if (!PointFits(e.Centre, sx, sy, sz)) return false;
    for (const PointRec &p : e.Corner)
      if (!PointFits(p, sx, sy, sz)) return false;
  }
  // The extents are tested too, since ScaleProduct narrows them in the same way.
  const ProductRec &p = state.Doc.Product;
  return Fits(ScaledCoordinate(p.Xlen, sx)) && Fits(ScaledCoordinate(p.Ylen, sy)) &&
         Fits(ScaledCoordinate(p.Zlen, sz));
}

namespace {

// The element slots with every element in use scaled.
std::vector<ElementRec> ScaledElements(const AppState &state, int sx, int sy, int sz) {
  // Works on a copy, so a refused scaling leaves state.Doc.Element as it was. The loop bound is
  // also held to the copy's size.
  std::vector<ElementRec> elements = state.Doc.Element;
  const int n =
      std::min(UsableElementCount(state.Doc.ElementCount), static_cast<int>(elements.size()));
  for (int i = 0; i < n; ++i) {
    ElementRec &e = elements[static_cast<std::size_t>(i)];
    for (PointRec &p : e.Corner) ScalePoint(p, sx, sy, sz);
    ScalePoint(e.Centre, sx, sy, sz);
  }
  return elements;
}

} // namespace

std::string ScalingRefusal(const AppState &state, int sx, int sy, int sz) {
  return ScalingRefusal(state, sx, sy, sz, state.Doc.ScaleFactor);
}

std::string ScalingRefusal(const AppState &state, int sx, int sy, int sz, float scale) {
  if (!ScalingFits(state, sx, sy, sz))
    return Say(state,
               "Deze schaling zou hoekpunten of afmetingen buiten het bereik -32768 tot 32767 "
               "(0.1 mm) brengen. Er is niets veranderd.",
               "This scaling would carry corners or extents outside the range -32768 to 32767 "
               "(0.1 mm). Nothing has been changed.");
  // The scaled copy is judged as a whole, so the volume and engine checks see the geometry the
  // scaling would leave.
  return EditedProductRefusal(state, ScaledElements(state, sx, sy, sz), scale);
}

bool ScaleProduct(AppState &state, int sx, int sy, int sz) {
  // The refusal is checked again here, so a caller that skipped ScalingRefusal still cannot apply
  // a refused scaling.
  if (!ScalingRefusal(state, sx, sy, sz).empty()) return false;
  // The elements are replaced first, because the volumes and connections below are computed from
  // the new corners.
  state.Doc.Element = ScaledElements(state, sx, sy, sz);
  ProductRec &p = state.Doc.Product;
  p.Xlen = static_cast<std::int16_t>(ScaledCoordinate(p.Xlen, sx));
  p.Ylen = static_cast<std::int16_t>(ScaledCoordinate(p.Ylen, sy));
  p.Zlen = static_cast<std::int16_t>(ScaledCoordinate(p.Zlen, sz));
  MarkProductChanged(state);
  state.Windows.Frame().SetStatus();
  CalcElementVolumes(state);
  CalcConnections(state);
  return true;
}

CalcScale CalcScale::OfPercent(int percent) {
  // For example, 250 is stored as -2.5, a factor of 2.5.
  return CalcScale(-static_cast<float>(percent) / 100.0f);
}

namespace {
// The factor in percent, rounded half to even, in double: a stored number far below -1 has a
// percentage beyond the int range.
double PercentOf(float stored) { return RoundHalfEven(-static_cast<double>(stored) * 100.0); }
} // namespace

int CalcScale::Percent() const {
  const double percent = PercentOf(stored_);
  // A NaN stored value gives 0. A huge factor is held to the int range: stored -1e8 gives 1e10,
  // which is clamped to INT_MAX.
  if (std::isnan(percent)) return 0;
  return static_cast<int>(std::clamp(percent, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

std::optional<float> CalcScale::FactorFor(float modelMass) const {
  if (IsFactor()) return Factor();
  // For example, 500 g over a 250 g model gives a factor of 2. A weight with a model mass of 0 or
  // below gives nothing.
  if (modelMass > 0) return Weight() / modelMass;
  return std::nullopt;
}

bool CalcScale::Fits() const {
  if (!std::isfinite(stored_)) return false;
  if (IsFactor()) {
    const double percent = PercentOf(stored_);
    // The rounded percentage is compared, so -0.1 (10 %) and -5 (500 %) fit, while -5.01 (501 %)
    // does not.
    return percent >= kMinScalePercent && percent <= kMaxScalePercent;
  }
  return stored_ <= kMaxFixedWeight;
}

std::string MassText(float value) { return FormatNumber(value, "#####.0", '.'); }

std::string ScaleFactorRange() {
  return "-" + SingleToText(kMaxScalePercent / 100.0f) + " / -" +
         SingleToText(kMinScalePercent / 100.0f) + ", 0 / " +
         SingleToText(static_cast<float>(kMaxFixedWeight)) + " g";
}

std::optional<std::string> ScaleFactorRefusal(float stored) {
  if (CalcScale(stored).Fits()) return std::nullopt;
  return ScaleFactorRange();
}

float ChosenCalcScale(float stored, const CalcScaleChoice &choice) {
  const bool heldFactor = CalcScale(stored).IsFactor();
  // For example, with stored -2, the factor option chosen and the slider unmoved, -2 is kept. With
  // a stored weight of 300 g, the slider's percent is taken even when unmoved: 100 gives -1.
  if (choice.factor)
    return choice.factorMoved || !heldFactor ? CalcScale::OfPercent(choice.percent).Stored()
                                             : stored;
  if (choice.typedWeight) return *choice.typedWeight;
  // An untouched box keeps the exact stored weight rather than the rounded text it shows.
  if (!heldFactor && choice.weightText == choice.openingWeightText) return stored;
  return static_cast<float>(LeadingNumber(choice.weightText));
}

std::string CalcScaleRefusal(const AppState &state, float stored) {
  const std::optional<std::string> range = ScaleFactorRefusal(stored);
  // An empty string means the scale may be stored.
  return range ? RangeRefusalText(state, *range) : std::string();
}

namespace {
// The model's weight in kg as the engine computes it for the product scaled by sx, sy and sz
// per cent (all 100: as it stands).
double ScaledModelWeight(const AppState &state, int sx, int sy, int sz) {
  // At 100 % on every axis, the volumes already in Mesh.EleVolume are used. Otherwise volumes are
  // computed from a scaled copy, and the state is left unchanged.
  if (sx == 100 && sy == 100 && sz == 100) return EngineModelWeight(state, state.Mesh.EleVolume);
  return EngineModelWeight(
      state, ElementVolumes(ScaledElements(state, sx, sy, sz), state.Doc.ElementCount));
}

constexpr NumberRule kWeightRule{false, 2, 0, kMaxFixedWeight};
} // namespace

std::string CalcScaleRunRefusal(const AppState &state, float stored, int sx, int sy, int sz) {
  // A factor is never refused here; only a fixed weight is compared with the model's weight.
  if (CalcScale(stored).IsFactor()) return std::string();
  return FixedWeightFault(state, stored, ScaledModelWeight(state, sx, sy, sz));
}

std::optional<float> TypedWeight(std::string_view text, int language) {
  const TypedNumber read = ReadTypedNumber(text, kWeightRule, language);
  // Any verdict other than Fits yields nothing, so a partly valid text gives no weight.
  if (read.verdict != TypedNumber::Verdict::Fits) return std::nullopt;
  return static_cast<float>(read.value);
}

std::string FixedWeightRangeText(const AppState &state, int sx, int sy, int sz) {
  double least = 0, most = kMaxFixedWeight;
  if (const std::optional<WeightRange> taken =
          TakenWeightRange(ScaledModelWeight(state, sx, sy, sz))) {
    least = taken->least;
    // When TakenWeightRange gives nothing, the span stays at 0 to kMaxFixedWeight. Otherwise its
    // upper end is capped, so a taken 0.4 to 2000000 g is named as 0.4 to 1000000 g.
    most = std::min(taken->most, kMaxFixedWeight);
  }
  return LimitValueText(state, least, 2) + " - " + LimitValueText(state, most, 2) + " g";
}

std::string TypedWeightRefusal(const AppState &state, std::string_view text, int sx, int sy,
                               int sz) {
  // Uses the same rule as TypedWeight, so the two agree on which texts are refused.
  const TypedNumber read = ReadTypedNumber(text, kWeightRule, state.Program.Language);
  if (read.verdict == TypedNumber::Verdict::Fits) return std::string();
  return TypedNumberRefusalText(state, read.verdict, kWeightRule,
                                FixedWeightRangeText(state, sx, sy, sz));
}

} // namespace caldon
