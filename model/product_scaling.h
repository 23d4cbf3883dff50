#pragma once
// The product scaled along each axis by a percentage about the origin, and the calculation
// scale that the engine's weight routine receives: a factor of the modelled product, or a
// fixed product weight.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace caldon {

struct AppState;

// A coordinate scaled: percent x value formed exactly, divided in floating point, rounded half
// to even (5 at 50 % gives 2, 15 gives 8, -5 gives -2).
long ScaledCoordinate(long value, int percent);

// True when scaling by the three percentages keeps every corner, centre and extent of the
// product within the 16-bit range.
bool ScalingFits(const AppState &state, int sx, int sy, int sz);
// Why the scaling must be refused, in the language of the state: a corner, centre or extent
// would leave the 16-bit range, or the scaled product would not open again or could not be
// calculated (EditedProductRefusal: coordinates are whole 0.1 mm, so a small element can lose
// its volume; a large one can reach beyond what the engine takes, or a fixed weight the scaled
// product no longer fits). `scale` is the calculation scale that comes with the scaling, the
// stored one where it is not given. Empty when it may run.
std::string ScalingRefusal(const AppState &state, int sx, int sy, int sz);
std::string ScalingRefusal(const AppState &state, int sx, int sy, int sz, float scale);
// Scales every element in use (corners and centre, the centre scaled like the corners) and
// the product's extents; then the product counts as changed and volumes and connections are
// computed again. Refused (false, nothing changed) when ScalingRefusal refuses it.
bool ScaleProduct(AppState &state, int sx, int sy, int sz);

// A mass or volume as the dialog shows it: pattern "#####.0", "." as decimal separator.
std::string MassText(float value);
// The range of the calculation scale: a factor of 10 to 500 % (the slider's range), or a fixed
// weight of 0 to kMaxFixedWeight grams.
inline constexpr int kMinScalePercent = 10;
inline constexpr int kMaxScalePercent = 500;
inline constexpr double kMaxFixedWeight = 1e6; // g
// The calculation scale as the product stores it in one number (ScaleFactor): a fixed product
// weight in grams when 0 or more, minus a factor of the modelled product when below 0 (-1 is
// the product as modelled). The engine's weight routine takes the stored number as it is.
class CalcScale {
public:
  explicit CalcScale(float stored) : stored_(stored) {}
  // A factor of `percent` % of the modelled product: stored as -percent / 100.
  static CalcScale OfPercent(int percent);

  float Stored() const { return stored_; }
  bool IsFactor() const { return stored_ < 0; }
  // The factor, for a factor.
  float Factor() const { return -stored_; }
  // The factor in percent, rounded half to even, for a factor; held to the int range (a factor
  // beyond it is none the dialog or a file gives).
  int Percent() const;
  // The fixed weight in grams, for a weight.
  float Weight() const { return stored_; }
  // True for the product as modelled: a factor of 1, or no weight (0).
  bool IsAsModelled() const { return stored_ == 0 || stored_ == -1; }
  // The factor by which the modelled product of `modelMass` grams is scaled: the factor, or
  // the weight over that mass; nothing for a weight when the model has no mass.
  std::optional<float> FactorFor(float modelMass) const;
  // True for a scale the scaling dialog can set; a value read from a file is held to it.
  bool Fits() const;

private:
  float stored_;
};
// The range as a message names it.
std::string ScaleFactorRange();
// The check of a stored calculation scale, which the product file's reader and the scaling
// dialog's OK both make: the range (ScaleFactorRange) when it does not fit, nothing when it
// does.
std::optional<std::string> ScaleFactorRefusal(float stored);

// The calculation-scale controls of the scaling dialog at OK.
struct CalcScaleChoice {
  bool factor = true;               // the factor option is chosen
  bool factorMoved = false;         // the factor slider was moved
  int percent = 100;                // the factor slider
  std::optional<float> typedWeight; // a weight the user typed and the box took
  std::string weightText;           // the weight box's text
  std::string openingWeightText;    // the text the box opened with
};
// The stored number OK gives the calculation scale: what the user set, while what was only
// shown stays as stored. The factor option: the slider's factor once it was moved or when the
// product held a weight. The weight option: the typed weight; else the stored weight while the
// box shows what it opened with (the stored weight rounded); else the number the box shows
// (the product mass it opened with for a product that held a factor, or after a refused entry).
float ChosenCalcScale(float stored, const CalcScaleChoice &choice);
// Why OK may not store the calculation scale: the product could not be opened again
// (ScaleFactorRefusal), in the words of RangeRefusalText. Empty when it may be stored.
std::string CalcScaleRefusal(const AppState &state, float stored);
// Why the engine would refuse the calculation scale `stored` for the product as OK leaves it:
// scaled by sx, sy and sz per cent (all 100 when its geometry stays). A fixed weight must lie
// within the share and multiple of the model's weight that the engine takes (FixedWeightFault);
// empty for a factor or a weight it takes.
std::string CalcScaleRunRefusal(const AppState &state, float stored, int sx, int sy, int sz);
// A typed fixed weight in the program's language (its decimal mark or the point): no minus sign,
// at most two decimals, at most kMaxFixedWeight.
std::optional<float> TypedWeight(std::string_view text, int language);
// The fixed weights the dialog takes for the product scaled by sx, sy and sz per cent (all 100:
// as it stands), as a refusal names them ("0,4 - 90 g"): the weights the calculation takes
// (TakenWeightRange), at most kMaxFixedWeight; 0 to kMaxFixedWeight for a product without
// weight.
std::string FixedWeightRangeText(const AppState &state, int sx, int sy, int sz);
// Why a typed fixed weight is refused, in the words of TypedNumberRefusalText with the range
// the dialog takes (FixedWeightRangeText); empty when TypedWeight takes it.
std::string TypedWeightRefusal(const AppState &state, std::string_view text, int sx, int sy,
                               int sz);

} // namespace caldon
