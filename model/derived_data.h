#pragma once
// Derived model data: element volumes, product totals, start temperatures, the connections
// handed to the engine and the product's extents. Rebuilt only when a caller asks.
#include <cstdint>

namespace caldon {

struct AppState;
struct Documents;

// Rebuilds EleVolume, TotalVolume and TotalMass. Every change of the elements' corners (a
// product read, imported, scaled, its corners, layer thickness or a node moved) runs it, and it
// marks the colour map's shapes outdated (MeshData::AnimationShapesOutdated).
void CalcElementVolumes(AppState &state);
// Mass in g of a volume in cm3 of the component with that code (the last cache slot 1..
// NComponents holding the code decides); 0 for a code in no slot.
float ElementMass(const Documents &doc, float volume, int componentCode);
// Rebuilds EleStartTemp from the product components' begin temperatures. Every change of a
// begin temperature or of the elements' components runs it, and it marks the colour map's
// shapes outdated, as the map shows the begin temperatures before a run.
void CalcElementStartTemps(AppState &state);
// Begin temperature of the product component with that code (the last of the 20 slots
// holding it); 0 when none does.
float ComponentStartTemp(const Documents &doc, int componentCode);
// Rebuilds the connection arrays: one connection per face with an area above 1e-8 cm2, in
// element order and face order. A face whose neighbour is neither an element in use nor a
// boundary -1..-10 gives no connection; the number of such faces is returned.
int CalcConnections(AppState &state);
// Sets Product.Xlen, Ylen and Zlen from the corners of the elements in use.
void CalcProductExtents(AppState &state);

} // namespace caldon
