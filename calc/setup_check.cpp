#include "calc/setup_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/engine_calls.h"
#include "model/app_state.h"
#include "model/component_db.h"
#include "model/component_limits.h"
#include "model/core_texts.h"
#include "model/edition.h"
#include "model/engine_limits.h"

namespace caldon {

namespace {

// Messages of the language file.
constexpr int kCannotStart = 95;
constexpr int kElementOfNoComponent = 104;
constexpr int kNoSorptionValues = 105;
constexpr int kPhaseAirDistance = 107;
constexpr int kJarAirDistance = 108;
constexpr int kZValue = 109;
constexpr int kNoElements = 110;
constexpr int kNoHeadspace = 142;
constexpr int kContentsAtOrBelowZero = 143;

const std::string &Text(const AppState &state, int message) {
  return state.Program.Lang.Message[message];
}

std::string Number(const AppState &state, double value) { return LimitValueText(state, value, 6); }

// The engine refuses a distance to the measured air speed below its least.
bool AirDistanceRefused(float distance) {
  return !(static_cast<double>(distance) >= kLeastAirSpeedDistance);
}

// The name of the product's component i.
std::string ComponentName(const AppState &state, int i) {
  std::string name = state.Doc.Product.Component[static_cast<std::size_t>(i)].ShortName.Trimmed();
  if (name.empty()) name = state.Doc.ComponentProps[static_cast<std::size_t>(i)].SHORTNAME;
  return name;
}

// The components: each sorption text splits into ten values (a record without them never came
// from the database), and each value is one the calculation can compute with
// (model/component_limits): the numbers in the order the engine is handed them, then the
// sorption lists.
std::string ComponentFault(const AppState &state) {
  const int n = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  for (int i = 1; i <= n; ++i) {
    const ComponentPropsRec &c = state.Doc.ComponentProps[static_cast<std::size_t>(i)];
    if (!HoldsComponentValues(c))
      return FillIn(Text(state, kNoSorptionValues),
                    {std::to_string(c.Code), ComponentName(state, i)});
    std::optional<ComponentValueFault> fault = ComponentNumbersFault(c);
    if (!fault) fault = ComponentSorptionFault(c);
    if (fault) return ComponentDatabaseFaultText(state, c.Code, ComponentName(state, i), *fault);
  }
  return std::string();
}

// The elements: each of a component the engine is handed (else the engine leaves it undefined
// and refuses its connections).
std::string ElementFault(const AppState &state) {
  const int slots = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  const int n = UsableElementCount(state.Doc.ElementCount);
  for (int e = 0; e < n; ++e) {
    const std::int16_t code = state.Doc.Element[static_cast<std::size_t>(e)].Component;
    bool known = false;
    for (int j = 1; j <= slots && !known; ++j)
      known = state.Doc.ComponentProps[static_cast<std::size_t>(j)].Code == code;
    if (!known)
      return FillIn(Text(state, kElementOfNoComponent), {std::to_string(e), std::to_string(code)});
  }
  return std::string();
}

// The connections as they are handed over.
std::vector<MeshConnection> HandedConnections(const MeshData &mesh) {
  const auto n = static_cast<std::size_t>(std::clamp<int>(
      mesh.ConnectionCount, 0,
      static_cast<int>(std::min({mesh.ConElement.size(), mesh.ConNeighbour.size(),
                                 mesh.ConFace.size(), mesh.ConArea.size(),
                                 mesh.ConDistElement.size(), mesh.ConDistNeighbour.size()}))));
  std::vector<MeshConnection> connections(n);
  for (std::size_t k = 0; k < n; ++k)
    connections[k] = {mesh.ConElement[k], mesh.ConNeighbour[k],   mesh.ConFace[k],
                      mesh.ConArea[k],    mesh.ConDistElement[k], mesh.ConDistNeighbour[k]};
  return connections;
}

// The jar's headspace and the expansion of its contents into it: the headspace takes a share of
// the contents' volume above 0, and the contents' expansion is counted from their begin
// temperatures, which must be above 0 degrees.
std::string HeadspaceFault(const AppState &state, const std::vector<MeshConnection> &connections) {
  const Documents &doc = state.Doc;
  const int jar = JarMaterialCode(doc.Element, connections);
  const int slots = std::clamp<int>(doc.NComponents, 0, kMaxComponents);
  const int n = UsableElementCount(doc.ElementCount);
  for (int e = 0; e < n; ++e) {
    const std::int16_t code = doc.Element[static_cast<std::size_t>(e)].Component;
    if (code == jar) continue;
    for (int j = 1; j <= slots; ++j) {
      const ComponentPropsRec &c = doc.ComponentProps[static_cast<std::size_t>(j)];
      if (c.Code != code) continue;
      if (static_cast<double>(c.BEGINTEMP) > 0.0) break;
      return FillIn(Text(state, kContentsAtOrBelowZero),
                    {std::to_string(c.Code), ComponentName(state, j), Number(state, c.BEGINTEMP)});
    }
  }
  if (!(static_cast<double>(doc.Vkop) > 0.0) || !std::isfinite(doc.Vkop))
    return FillIn(Text(state, kNoHeadspace), {Number(state, doc.Vkop)});
  return std::string();
}

// The distance to the measured air speed that the phases' surroundings hand the engine.
std::string SurroundingsFault(const AppState &state) {
  const EditionInfo &edition = EditionOf(state.Program.Edition);
  const ProcessState &process = state.Doc.Process;
  const std::string least = Number(state, kLeastAirSpeedDistance);
  if (edition.phaseTable == PhaseTableKind::Jar) {
    bool air = false;
    if (edition.importsMeasuredProfile && process.JarInfo.ProcesType == 3) {
      const int n = std::min<int>(process.nTrackScans, static_cast<int>(process.TrackScans.size()));
      for (int k = 1; k < n; ++k)
        air = air || IsAirMedium(process.TrackScans[static_cast<std::size_t>(k)].Medium);
    } else {
      const int n = std::clamp<int>(process.nFasen, 0, kMaxJarFases);
      for (int i = 0; i < n; ++i)
        air = air || IsAirMedium(process.JarFases[static_cast<std::size_t>(i)].Medium.str());
    }
    if (air && AirDistanceRefused(process.JarInfo.Afstand))
      return FillIn(Text(state, kJarAirDistance), {Number(state, process.JarInfo.Afstand), least});
    return std::string();
  }
  if (edition.phaseTable != PhaseTableKind::Cooling && edition.phaseTable != PhaseTableKind::Soil)
    return std::string();
  const bool soil = edition.phaseTable == PhaseTableKind::Soil;
  const int n = std::clamp<int>(process.nFasen, 0, kMaxFases);
  for (int i = 0; i < n; ++i) {
    const auto x = static_cast<std::size_t>(i);
    const FaseRec &f = soil ? process.SoilFases[x] : process.Fases[x];
    if (f.Medium == 0 && AirDistanceRefused(f.Afstand))
      return FillIn(Text(state, kPhaseAirDistance),
                    {std::to_string(i + 1), Number(state, f.Afstand), least});
  }
  return std::string();
}

} // namespace

std::string SetupFault(const AppState &state) {
  if (state.Doc.ElementCount <= 0) return Text(state, kNoElements);
  if (std::string fault = ComponentFault(state); !fault.empty()) return fault;
  if (std::string fault = ElementFault(state); !fault.empty()) return fault;
  // What the product itself tells, as every edit of it asks it.
  const std::vector<MeshConnection> connections = HandedConnections(state.Mesh);
  if (std::string fault =
          ProductRunFault(state, {state.Doc.Element, state.Doc.ElementCount, connections,
                                  state.Mesh.EleVolume, state.Doc.ScaleFactor});
      !fault.empty())
    return fault;
  if (EditionOf(state.Program.Edition).hasJarProcess) {
    const float z = state.Doc.Process.JarInfo.ZF0;
    if (!(static_cast<double>(z) > 0.0) || !std::isfinite(z))
      return FillIn(Text(state, kZValue), {Number(state, z)});
    if (std::string fault = HeadspaceFault(state, connections); !fault.empty()) return fault;
  }
  return SurroundingsFault(state);
}

std::string SetupRefusalText(const AppState &state, const std::string &fault) {
  return Text(state, kCannotStart) + "\r\n" + fault;
}

} // namespace caldon
