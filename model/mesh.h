#pragma once
// Geometry of the hexahedral element mesh: faces, centres, volumes, face areas and the
// distances from element centres to a face. Coordinates are integers in 0.1 mm; the low-level
// routines work in mesh units, ElementVolume and FaceGeometry convert to cm3, cm2 and cm.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/product_records.h"

namespace caldon {

struct AppState;
struct Documents;

// Why elements 0..count-1 cannot make a product of `layers` layers with the component codes of
// `table` (rows 1..20, code 0 a free row); empty when they can. Every product reader holds its
// elements to this: each element in a layer 1..layers, of a component code the table holds
// (none negative), with a volume above 0, and each face neighbour an element of the product or
// a boundary -1 to -10. The first fault found is named, in the language's words.
// `numberOffset` is added to every element number and face neighbour a message names: 0 for
// the element slots of the program's own files, 1 for a file that numbers its elements from 1
// and its boundaries from 0 down (the ASCII base product).
std::string MeshFault(const AppState &state, const std::vector<ElementRec> &elements, int count,
                      int layers, const std::array<ComponentRec, kMaxComponents + 1> &table,
                      int numberOffset = 0);

// Why the product would be refused when it is read again with `elements` as its element
// slots: MeshFault with the product's element count, its layers and the component table its
// file holds. Empty when it would open again. Every edit that moves corners asks this of its
// result before it changes anything.
std::string EditedMeshFault(const AppState &state, const std::vector<ElementRec> &elements);
// The refusal of such an edit in the language of the state: the fault, and that nothing has
// been changed.
std::string MeshEditRefusalText(const AppState &state, const std::string &fault);

// A point with real coordinates (mesh units), for midpoints that fall between grid points.
struct Vec3 {
  double x = 0, y = 0, z = 0;
};
Vec3 ToVec3(const PointRec &p);

// The four corners of face 0..5, in the order used for areas, distances and chart shapes.
const std::array<int, 4> &FaceCorners(int face);

double PointDistance(const Vec3 &a, const Vec3 &b);
double PointDistance(const PointRec &a, const PointRec &b);
double TriangleArea(const Vec3 &p, const Vec3 &q, const Vec3 &r);
// Mean of the two triangulations of p-q-r-s.
double QuadArea(const Vec3 &p, const Vec3 &q, const Vec3 &r, const Vec3 &s);
// Distance from p to the plane through u, v, w (never negative), with the fall-backs for
// coinciding points; 0 for three distinct points on one line.
double PointPlaneDistance(const PointRec &p, const PointRec &u, const PointRec &v,
                          const PointRec &w);
// Height of the apex over a (possibly warped) base a-b-c-d.
double PyramidHeight(const PointRec &apex, const PointRec &a, const PointRec &b, const PointRec &c,
                     const PointRec &d);
double PyramidVolume(const PointRec &apex, const PointRec &a, const PointRec &b, const PointRec &c,
                     const PointRec &d);
// Six pyramids from the centre, one on each face (cubic mesh units).
double HexahedronVolume(const PointRec &centre, const std::array<PointRec, 8> &corners);

// Volume of the element in cm3, with its stored centre as apex.
double ElementVolume(const ElementRec &element);
double ElementVolume(const Documents &doc, int element);
// The volumes (cm3) of element slots 0..count-1 (as far as `elements` holds them), one per
// element in use, as the product's volumes are made.
std::vector<float> ElementVolumes(const std::vector<ElementRec> &elements, int count);
// Sets the element's centre: the mean of its corners, rounded half-even per axis.
void ElementCentre(ElementRec &element);
void ElementCentre(Documents &doc, int element);

struct FaceGeometryResult {
  double area = 0;            // cm2
  double distElement = 0;     // cm, from the element's centre to the face
  double distNeighbour = 0;   // cm, from the neighbour's centre to the face; 0 at a boundary
  bool validNeighbour = true; // false when the neighbour is neither an element nor a boundary
};
// Face f of element e. The neighbour's distance is measured to this element's face. A
// neighbour outside the elements in use and outside -1..-10 is reported as not valid (its
// distance then is 0). Distances are measured from an element's stored centre, except for an
// element whose stored centre lies on one of its own faces that give a connection (one 0.1 mm
// thick, whose rounded centre lies on a face): its distances are measured from the exact mean
// of its corners, so that no face of it is at distance 0.
FaceGeometryResult FaceGeometry(const Documents &doc, int element, int face);
// The same for element slots `elements`, of which the first `count` are in use.
FaceGeometryResult FaceGeometry(const std::vector<ElementRec> &elements, int count, int element,
                                int face);

// One connection as the engine receives it: a face of an element with an area above 1e-8 cm2,
// towards the neighbour element or the boundary type (negative).
struct MeshConnection {
  std::int16_t element = 0;
  std::int16_t neighbour = 0;
  std::int8_t face = 0;
  float area = 0;          // cm2
  float distElement = 0;   // cm
  float distNeighbour = 0; // cm; 0 at a boundary
};
// The connections of the first `count` element slots, in element order and face order. A face
// whose neighbour is neither an element in use nor a boundary -1..-10 gives none; `invalid`
// (when given) receives the number of such faces.
std::vector<MeshConnection> MeshConnections(const std::vector<ElementRec> &elements, int count,
                                            int *invalid = nullptr);

} // namespace caldon
