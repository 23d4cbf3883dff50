#pragma once
// What the calculation engine refuses of the model it is handed at set-up, checked by the
// program first, so that the user reads why in the program's words and never only the engine's:
// an edit of the product whose result the engine would refuse is refused, naming the element
// and the limit, and Calculate checks the whole project before the engine is called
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
// The same for the connections of the first `count` element slots (MeshConnections); the
// product imports ask this of the product they would make.
std::string MeshRunFault(const AppState &state, const std::vector<ElementRec> &elements, int count,
                         int numberOffset = 0);
// The same for the element slots an edit would leave (the product's elements in use): every
// edit that moves corners or changes faces asks this of its result before it changes anything.
std::string EditedRunFault(const AppState &state, const std::vector<ElementRec> &elements);
// The refusal of such an edit: that the product could not be calculated, the fault, and that
// nothing has been changed.
std::string RunEditRefusalText(const AppState &state, const std::string &fault);
// The refusal of an edit that would leave these element slots, in the language of the state:
// the product would not open again (EditedMeshFault, in the words of MeshEditRefusalText) or
// could not be calculated (EditedRunFault, in the words of RunEditRefusalText). Empty when the
// edit may be made.
std::string EditedProductRefusal(const AppState &state, const std::vector<ElementRec> &elements);

// The model's weight in kg as the engine computes it when it is handed the product's elements
// with these volumes (cm3, one per element in use): each element of a component of the
// product's cache (the first slot holding its code; an element of no slot adds nothing), its
// dry mass times one plus its water.
double EngineModelWeight(const AppState &state, const std::vector<float> &volumes);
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
