/*
 * Checks a product, as it would be handed to the calculation engine, against the engine's limits,
 * and builds the refusal messages from numbered messages of the language file. ProductRunFault
 * runs the connection checks, then the fixed-weight check, then the jar face check, and returns
 * the first fault it finds. ImportedRunFault and EditedRunFault first derive the connections and
 * volumes from element slots; EditedProductRefusal asks the mesh check before the run check and
 * wraps whichever fails in its refusal text. EngineModelWeight and TakenWeightRange repeat the
 * engine's weight arithmetic, so the range a message names is the one the engine accepts.
 */
#include "model/engine_limits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/edition.h"
#include "model/input_check.h"
#include "model/number_format.h"

namespace caldon {

namespace {

// Messages of the language file.
constexpr int kEditRefusal = 96;
constexpr int kNothingChanged = 97;
constexpr int kElementCentreOnFace = 98;
constexpr int kNeighbourCentreOnFace = 99;
constexpr int kElementCentreFar = 100;
constexpr int kNeighbourCentreFar = 101;
constexpr int kOwnNeighbour = 102;
constexpr int kTooManySlots = 103;
constexpr int kFixedWeightOutside = 106;
constexpr int kJarHoldsNoContents = 144;
constexpr int kNoOuterFace = 145;
constexpr int kNoHeadspaceFace = 146;

// Other negative neighbour values are boundary types; a face with this value counts in no slot and
// is passed over when the jar's material is looked for.
constexpr int kDroppedBoundary = -2; // faces the engine takes and drops

// Limits and measured values in these messages show at most two decimals.
std::string Number(const AppState &state, double value) { return LimitValueText(state, value, 2); }

// Indexes the language's message table directly with one of the message numbers above.
const std::string &Text(const AppState &state, int message) {
  return state.Program.Lang.Message[message];
}

std::string Face(const MeshConnection &c) { return std::to_string(c.face); }

} // namespace

std::string LimitValueText(const AppState &state, double value, int decimals) {
  const char mark = LanguageDecimalMark(state.Program.Language);
  std::string text =
      FormatNumber(value, "0." + std::string(static_cast<std::size_t>(decimals), '#'), mark);
  // When the formatted text ends in the decimal mark, the mark is dropped, so a whole value reads
  // as "100".
  if (!text.empty() && text.back() == mark) text.pop_back();
  return text;
}

// Inner faces count once per unordered pair: connections 3→7 and 7→3 both become the pair (3,7).
int EngineConnectionSlots(const std::vector<MeshConnection> &connections) {
  std::set<std::pair<int, int>> pairs;
  // The depths (m) of the boundary slots of one element and type, oldest first.
  std::map<std::pair<int, int>, std::vector<double>> depths;
  int boundarySlots = 0;
  for (const MeshConnection &c : connections) {
    if (c.neighbour >= 0) {
      pairs.insert(std::minmax<int>(c.element, c.neighbour));
      continue;
    }
    if (c.neighbour == kDroppedBoundary) continue;
    // The newest slot of the same element and type within 2.5 % of the depth takes the face
    // and its depth.
    const double d = static_cast<double>(c.distElement) * 0.01;
    // The key pairs the element with its boundary type, since for an outer face the neighbour
    // field holds the type.
    std::vector<double> &slots = depths[{c.element, c.neighbour}];
    // Searching from the back tries the newest slot first.
    auto match = std::find_if(slots.rbegin(), slots.rend(),
                              [d](double depth) { return std::fabs(depth - d) < 0.025 * d; });
    if (match != slots.rend()) {
      *match = d;
    } else {
      slots.push_back(d);
      ++boundarySlots;
    }
  }
  return static_cast<int>(pairs.size()) + boundarySlots;
}

std::string ConnectionsRunFault(const AppState &state,
                                const std::vector<MeshConnection> &connections, int numberOffset) {
  // The per-face checks return at the first offending connection, in connection order, so only
  // that face is named; the slot count is checked only once every face passes.
  for (const MeshConnection &c : connections) {
    const std::string element = std::to_string(c.element + numberOffset);
    const std::string neighbour = std::to_string(c.neighbour + numberOffset);
    const bool inner = c.neighbour >= 0;
    // Only an inner face can name its own element; the neighbour's distance checks also apply to
    // inner faces only.
    if (inner && c.neighbour == c.element)
      return FillIn(Text(state, kOwnNeighbour), {element, Face(c)});
    if (c.distElement == 0.0f) return FillIn(Text(state, kElementCentreOnFace), {element, Face(c)});
    if (inner && c.distNeighbour == 0.0f)
      return FillIn(Text(state, kNeighbourCentreOnFace), {element, Face(c), neighbour});
    const std::string most = Number(state, kMostCentreFaceDistance);
    if (c.distElement > kMostCentreFaceDistance)
      return FillIn(Text(state, kElementCentreFar),
                    {element, Face(c), Number(state, c.distElement), most});
    if (inner && c.distNeighbour > kMostCentreFaceDistance)
      return FillIn(Text(state, kNeighbourCentreFar),
                    {element, Face(c), neighbour, Number(state, c.distNeighbour), most});
  }
  const int slots = EngineConnectionSlots(connections);
  if (slots > kEngineConnectionSlots)
    return FillIn(Text(state, kTooManySlots),
                  {std::to_string(slots), std::to_string(kEngineConnectionSlots)});
  return std::string();
}

int JarMaterialCode(const std::vector<ElementRec> &elements,
                    const std::vector<MeshConnection> &connections) {
  for (const MeshConnection &c : connections) {
    // Inner faces and dropped faces are skipped; the first remaining connection decides, and an
    // element index outside the vector gives -1 instead of a read past its end.
    if (c.neighbour >= 0 || c.neighbour == kDroppedBoundary) continue;
    if (c.element < 0 || static_cast<std::size_t>(c.element) >= elements.size()) return -1;
    return elements[static_cast<std::size_t>(c.element)].Component;
  }
  return -1;
}

std::string JarFacesFault(const AppState &state, const std::vector<ElementRec> &elements, int count,
                          const std::vector<MeshConnection> &connections) {
  // In editions without a jar process the jar checks pass at once.
  if (!EditionOf(state.Program.Edition).hasJarProcess) return std::string();
  // The jar's material: the component of the element of the first outer face the engine keeps.
  const int jar = JarMaterialCode(elements, connections);
  if (jar < 0) return Text(state, kNoOuterFace);
  // Only the elements in use are searched for contents, bounded by the vector's size as well.
  const std::size_t n =
      std::min(static_cast<std::size_t>(UsableElementCount(count)), elements.size());
  const auto used = elements.begin() + static_cast<std::ptrdiff_t>(n);
  // Contents are any element in use whose component differs from the jar's: with jar code 5 and
  // every used element of code 5, the message names 5.
  const bool contents = std::any_of(elements.begin(), used,
                                    [jar](const ElementRec &e) { return e.Component != jar; });
  if (!contents) return FillIn(Text(state, kJarHoldsNoContents), {std::to_string(jar)});
  // The headspace face is searched among all connections; the dropped type -2 lies outside -9..-7.
  const bool headspace = std::any_of(connections.begin(), connections.end(), [](const auto &c) {
    return c.neighbour >= kLowestHeadspaceType && c.neighbour <= kHighestHeadspaceType;
  });
  if (!headspace) return Text(state, kNoHeadspaceFace);
  return std::string();
}

std::string ProductRunFault(const AppState &state, const HandedProduct &product, int numberOffset) {
  // The checks run in this order, and a later one is asked only when the earlier passed.
  if (std::string fault = ConnectionsRunFault(state, product.connections, numberOffset);
      !fault.empty())
    return fault;
  if (std::string fault = FixedWeightFault(
          state, product.scale, EngineModelWeight(state, product.elements, product.volumes));
      !fault.empty())
    return fault;
  return JarFacesFault(state, product.elements, product.count, product.connections);
}

namespace {
std::string RunFaultOf(const AppState &state, const std::vector<ElementRec> &elements, int count,
                       float scale, int numberOffset) {
  // Connections and volumes are derived from the slots here, so callers pass only elements and
  // count.
  const std::vector<MeshConnection> connections = MeshConnections(elements, count);
  const std::vector<float> volumes = ElementVolumes(elements, count);
  return ProductRunFault(state, {elements, count, connections, volumes, scale}, numberOffset);
}

// Negative, so FixedWeightFault passes it at once: an import never fails the weight check.
constexpr float kAsModelled = -1.0f; // the calculation scale of a product as modelled
} // namespace

std::string ImportedRunFault(const AppState &state, const std::vector<ElementRec> &elements,
                             int count, int numberOffset) {
  return RunFaultOf(state, elements, count, kAsModelled, numberOffset);
}

std::string EditedRunFault(const AppState &state, const std::vector<ElementRec> &elements) {
  return EditedRunFault(state, elements, state.Doc.ScaleFactor);
}

std::string EditedRunFault(const AppState &state, const std::vector<ElementRec> &elements,
                           float scale) {
  return RunFaultOf(state, elements, state.Doc.ElementCount, scale, 0);
}

std::string RunEditRefusalText(const AppState &state, const std::string &fault) {
  return Text(state, kEditRefusal) + "\r\n" + fault + "\r\n" + Text(state, kNothingChanged);
}

std::string EditedProductRefusal(const AppState &state, const std::vector<ElementRec> &elements) {
  return EditedProductRefusal(state, elements, state.Doc.ScaleFactor);
}

std::string EditedProductRefusal(const AppState &state, const std::vector<ElementRec> &elements,
                                 float scale) {
  // The mesh check comes first; the run check is asked only of slots that would open again.
  if (const std::string fault = EditedMeshFault(state, elements); !fault.empty())
    return MeshEditRefusalText(state, fault);
  if (const std::string fault = EditedRunFault(state, elements, scale); !fault.empty())
    return RunEditRefusalText(state, fault);
  return std::string();
}

double EngineModelWeight(const AppState &state, const std::vector<float> &volumes) {
  return EngineModelWeight(state, state.Doc.Element, volumes);
}

double EngineModelWeight(const AppState &state, const std::vector<ElementRec> &elements,
                         const std::vector<float> &volumes) {
  const Documents &doc = state.Doc;
  // A component count outside 0..kMaxComponents is clamped, so the cache is searched only in its
  // valid slots.
  const int slots = std::clamp<int>(doc.NComponents, 0, kMaxComponents);
  const std::size_t n = std::min({static_cast<std::size_t>(UsableElementCount(doc.ElementCount)),
                                  volumes.size(), elements.size()});
  double sum = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const ComponentPropsRec *c = nullptr;
    for (int j = 1; j <= slots && c == nullptr; ++j)
      if (doc.ComponentProps[static_cast<std::size_t>(j)].Code == elements[k].Component)
        c = &doc.ComponentProps[static_cast<std::size_t>(j)];
    // An element whose component sits in no cache slot adds no weight.
    if (c == nullptr) continue;
    // The water split of the engine's element set-up: below the freezing point a share of the
    // water is ice, the liquid share Tf / T0 kept within 0..1.
    const double volume = static_cast<double>(volumes[k]) * 1e-6;
    const double t0 = c->BEGINTEMP;
    const double w = c->WATERGEH;
    const double tf = c->INITVRPUNT;
    double liquid = w, ice = 0.0;
    if (t0 < tf) {
      double fraction = tf / t0;
      // A negative share (Tf positive, T0 negative) or a NaN becomes 0, all water ice; a T0 of 0
      // gives an infinite share, clamped to 1.
      if (!(fraction >= 0.0)) fraction = 0.0;
      if (fraction > 1.0) fraction = 1.0;
      ice = w * (1.0 - fraction);
      liquid = w - ice;
    }
    const double dry =
        (1.0 - static_cast<double>(c->POROSITEIT)) * static_cast<double>(c->SOORTGEW) * volume;
    sum += dry * (1.0 + liquid + ice);
  }
  return sum;
}

namespace {
// The engine's test of a target weight in grams (stored as a float) for a model of `modelWeight`
// kg.
bool WeightTaken(double grams, double modelWeight) {
  // The grams pass through float as the stored value does; zero is refused, and the ratio must lie
  // between the least share and the most multiple.
  const double kg = static_cast<double>(static_cast<float>(grams)) / 1000.0;
  const double ratio = kg / modelWeight;
  return kg != 0.0 && !(ratio > kMostWeightMultiple) && ratio >= kLeastWeightShare;
}
} // namespace

std::optional<WeightRange> TakenWeightRange(double modelWeight) {
  // The least and the most such weight the engine takes.
  const double grams = modelWeight * 1000.0;
  // Example: a 2 kg model gives 2000 g, least floor(13320) / 100 = 133.2 g and most 30000 g. Each
  // bound is then moved inward by at most four hundredths of a gram until the engine's test
  // accepts it, absorbing float rounding at the edges.
  double least = std::floor(grams * kLeastWeightShare * 100.0) / 100.0;
  double most = std::ceil(grams * kMostWeightMultiple * 100.0) / 100.0;
  for (int step = 0; step < 4 && !WeightTaken(least, modelWeight); ++step)
    least = (std::round(least * 100.0) + 1.0) / 100.0;
  for (int step = 0; step < 4 && !WeightTaken(most, modelWeight); ++step)
    most = (std::round(most * 100.0) - 1.0) / 100.0;
  // A model without positive weight, or bounds that crossed while moving inward, gives no range.
  if (!(modelWeight > 0.0) || !(most >= least)) return std::nullopt;
  return WeightRange{least, most};
}

std::string FixedWeightFault(const AppState &state, float stored, double modelWeight) {
  // A negative stored scale is a factor, not a weight, and passes.
  if (stored < 0.0f || WeightTaken(stored, modelWeight)) return std::string(); // or a factor
  const double grams = modelWeight * 1000.0;
  // Without a range the message names 0 to 0; the model's own weight is shown in grams with one
  // decimal.
  const WeightRange range = TakenWeightRange(modelWeight).value_or(WeightRange{});
  return FillIn(Text(state, kFixedWeightOutside),
                {Number(state, stored), Number(state, range.least), Number(state, range.most),
                 LimitValueText(state, grams, 1)});
}

} // namespace caldon
