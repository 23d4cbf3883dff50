#pragma once
// What the calculation engine refuses of the model it is handed at set-up or at its first step,
// checked by the program first, so that the user reads why in the program's words and never only
// the engine's: an edit of the product whose result the engine would refuse is refused, naming the
// element and the limit, and Calculate checks the whole project before the engine is called
// (calc/setup_check). Each check makes the engine's comparison on the values as the engine
// receives them.
#include <optional>
#include <string>
#include <vector>

#include "model/mesh.h"

namespace caldon {

struct AppState;

// The engine's limits.
inline constexpr int kEngineConnectionSlots = 3500;      // connection slots of the engine
inline constexpr float kMostCentreFaceDistance = 100.0f; // cm, from a centre to a face
// A fixed product weight is taken from this share of the model's weight up to this multiple.
inline constexpr double kLeastWeightShare = 0.0666;
inline constexpr double kMostWeightMultiple = 15.0;
// m, the least distance between the surface and the point where the air speed is measured.
inline constexpr double kLeastAirSpeedDistance = 0.001;

// A value as these messages name it: rounded to at most `decimals` decimals, without trailing
// zeros, with the decimal mark of the state's language ("100", "0,0005" in Dutch).
std::string LimitValueText(const AppState &state, double value, int decimals);

// The engine's connection slots these connections take: one per pair of elements (a face
// between two elements comes from both sides), and one per element, boundary type and depth of
// its boundary faces (faces within 2.5 % of the same depth share one, as the engine merges
// them); a face of boundary type -2 takes none.
int EngineConnectionSlots(const std::vector<MeshConnection> &connections);

// Why the engine would refuse these connections, in the language of the state, naming the
// element and face and the limit: a distance of 0 from a centre to a face, a distance above
// kMostCentreFaceDistance, an element that is its own neighbour, more slots than the engine
// holds. Empty when it takes them. `numberOffset` is added to every element number the message
// names (1 for a file that numbers its elements from 1).
std::string ConnectionsRunFault(const AppState &state,
                                const std::vector<MeshConnection> &connections,
                                int numberOffset = 0);

// The boundary types of the faces towards a jar's headspace: -9 up to -7.
inline constexpr int kLowestHeadspaceType = -9;
inline constexpr int kHighestHeadspaceType = -7;
// In the editions with a jar process, why the engine's jar model could not compute the
// product of these element slots (the first `count` in use) with these connections: it takes
// the component of the element of the first outer face as the jar's own material and the
// elements of every other component as the contents, and needs a face of a headspace type.
// Named: no outer face at all, no element outside the jar's material, no face towards the
// headspace. Empty when it can, and in every other edition.
std::string JarFacesFault(const AppState &state, const std::vector<ElementRec> &elements, int count,
                          const std::vector<MeshConnection> &connections);
// The code of the component the engine takes as the jar's own material: that of the element of
// the first outer face among these connections (a face of type -2 is none); -1 when there is none.
int JarMaterialCode(const std::vector<ElementRec> &elements,
                    const std::vector<MeshConnection> &connections);

// The product as it would be handed to the engine.
struct HandedProduct {
  const std::vector<ElementRec> &elements; // the element slots, the first `count` in use
  int count;
  const std::vector<MeshConnection> &connections; // the connections of their faces
  const std::vector<float> &volumes;              // cm3, one per element in use
  float scale;                                    // the stored calculation scale (ScaleFactor)
};
// The one check of what the engine would refuse of a product that the product itself tells,
// so that an edit can know it: its connections (ConnectionsRunFault), a fixed weight
// (FixedWeightFault) and the faces of a jar (JarFacesFault), the first fault named. Every edit
// of the product's geometry or faces asks it of its result, an import of the product it would
// make, and Calculate of the product as it stands (SetupFault, calc/setup_check). Empty when
// the engine takes it.
std::string ProductRunFault(const AppState &state, const HandedProduct &product,
                            int numberOffset = 0);
// The same for the product an import would make of the first `count` of these element slots:
// an import takes no fixed weight (its product starts with the scale of the product as
// modelled).
std::string ImportedRunFault(const AppState &state, const std::vector<ElementRec> &elements,
                             int count, int numberOffset = 0);
// The same for the element slots an edit would leave (the product's elements in use), with the
// calculation scale the edit leaves (the stored one where it is not given): every edit that
// moves corners or changes faces asks this of its result before it changes anything.
std::string EditedRunFault(const AppState &state, const std::vector<ElementRec> &elements);
std::string EditedRunFault(const AppState &state, const std::vector<ElementRec> &elements,
                           float scale);
// The refusal of such an edit: that the product could not be calculated, the fault, and that
// nothing has been changed.
std::string RunEditRefusalText(const AppState &state, const std::string &fault);
// The refusal of an edit that would leave these element slots, in the language of the state:
// the product would not open again (EditedMeshFault, in the words of MeshEditRefusalText) or
// could not be calculated (EditedRunFault, in the words of RunEditRefusalText). Empty when the
// edit may be made. `scale` is the calculation scale the edit leaves, the stored one where it
// is not given.
std::string EditedProductRefusal(const AppState &state, const std::vector<ElementRec> &elements);
std::string EditedProductRefusal(const AppState &state, const std::vector<ElementRec> &elements,
                                 float scale);

// The model's weight in kg as the engine computes it when it is handed the product's elements
// with these volumes (cm3, one per element in use): each element of a component of the
// product's cache (the first slot holding its code; an element of no slot adds nothing), its
// dry mass times one plus its water.
double EngineModelWeight(const AppState &state, const std::vector<float> &volumes);
// The same for these element slots (their components) in place of the product's.
double EngineModelWeight(const AppState &state, const std::vector<ElementRec> &elements,
                         const std::vector<float> &volumes);
// The fixed weights in grams the engine takes for a model of `modelWeight` kg, in hundredths of
// a gram as the weight box takes them: from `least` to `most`. Nothing for a model without
// weight, which takes none.
struct WeightRange {
  double least = 0;
  double most = 0;
};
std::optional<WeightRange> TakenWeightRange(double modelWeight);
// Why the engine would refuse the stored calculation scale for a model of `modelWeight` kg: a
// fixed weight (0 or more) outside kLeastWeightShare to kMostWeightMultiple times the model's
// weight, named with the range in grams. Empty for a factor or a weight it takes.
std::string FixedWeightFault(const AppState &state, float stored, double modelWeight);

} // namespace caldon
