#include "model/derived_data.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/mesh.h"

namespace caldon {

namespace {
// Element slots that form the mesh; a count read from a file beyond the table is cut to it.
int MeshElements(const AppState &state) { return UsableElementCount(state.Doc.ElementCount); }
} // namespace

void CalcElementVolumes(AppState &state) {
  // Every edit of the corners passes here: the colour map drawn before it shows the old shape.
  state.Mesh.AnimationShapesOutdated = true;
  state.Mesh.TotalVolume = 0;
  state.Mesh.TotalMass = 0;
  const int n = MeshElements(state);
  if (n == 0) {
    state.Mesh.EleVolume.assign(2, 0.0f);
    return;
  }
  state.Mesh.EleVolume.assign(static_cast<std::size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    const float v = static_cast<float>(ElementVolume(state.Doc, i));
    state.Mesh.EleVolume[static_cast<std::size_t>(i)] = v;
    state.Mesh.TotalVolume += v;
    state.Mesh.TotalMass +=
        ElementMass(state.Doc, v, state.Doc.Element[static_cast<std::size_t>(i)].Component);
  }
}

float ElementMass(const Documents &doc, float volume, int componentCode) {
  const int slots = std::clamp<int>(doc.NComponents, 0, kMaxComponents);
  for (int s = slots; s >= 1; --s) {
    const ComponentPropsRec &c = doc.ComponentProps[static_cast<std::size_t>(s)];
    if (c.Code == componentCode)
      return (c.WATERGEH + 1.0f) * ((1.0f - c.POROSITEIT) * (c.SOORTGEW * volume)) / 1000.0f;
  }
  return 0.0f;
}

void CalcElementStartTemps(AppState &state) {
  // The colour map shows the begin temperatures until a run shows its own: drawn before this, it
  // shows the old ones.
  state.Mesh.AnimationShapesOutdated = true;
  const int n = MeshElements(state);
  if (n == 0) {
    state.Mesh.EleStartTemp.assign(1, 0.0f);
    return;
  }
  state.Mesh.EleStartTemp.assign(static_cast<std::size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i)
    state.Mesh.EleStartTemp[static_cast<std::size_t>(i)] =
        ComponentStartTemp(state.Doc, state.Doc.Element[static_cast<std::size_t>(i)].Component);
}

float ComponentStartTemp(const Documents &doc, int componentCode) {
  for (int s = kMaxComponents; s >= 1; --s)
    if (doc.Product.Component[static_cast<std::size_t>(s)].Code == componentCode)
      return doc.Product.Component[static_cast<std::size_t>(s)].BeginTemp;
  return 0.0f;
}

int CalcConnections(AppState &state) {
  int invalid = 0;
  const std::vector<MeshConnection> connections =
      MeshConnections(state.Doc.Element, MeshElements(state), &invalid);
  MeshData &m = state.Mesh;
  m.ConnectionCount = 0;
  for (const MeshConnection &c : connections) {
    const auto k = static_cast<std::size_t>(m.ConnectionCount);
    m.ConElement[k] = c.element;
    m.ConNeighbour[k] = c.neighbour;
    m.ConFace[k] = c.face;
    m.ConArea[k] = c.area;
    m.ConDistElement[k] = c.distElement;
    m.ConDistNeighbour[k] = c.distNeighbour;
    ++m.ConnectionCount;
  }
  return invalid;
}

void CalcProductExtents(AppState &state) {
  ProductRec &p = state.Doc.Product;
  const int n = MeshElements(state);
  if (n == 0) {
    p.Xlen = p.Ylen = p.Zlen = 0;
    return;
  }
  const PointRec &first = state.Doc.Element[0].Corner[0];
  int minX = first.X, maxX = first.X, minY = first.Y, maxY = first.Y, minZ = first.Z,
      maxZ = first.Z;
  for (int e = 0; e < n; ++e) {
    for (const PointRec &c : state.Doc.Element[static_cast<std::size_t>(e)].Corner) {
      minX = std::min<int>(minX, c.X);
      maxX = std::max<int>(maxX, c.X);
      minY = std::min<int>(minY, c.Y);
      maxY = std::max<int>(maxY, c.Y);
      minZ = std::min<int>(minZ, c.Z);
      maxZ = std::max<int>(maxZ, c.Z);
    }
  }
  // An extent beyond the 16-bit range is held at its largest value.
  auto fit = [](int v) { return static_cast<std::int16_t>(std::min(v, 32767)); };
  p.Xlen = fit(maxX - minX);
  p.Ylen = fit(maxY - minY);
  p.Zlen = fit(maxZ - minZ);
}

} // namespace caldon
