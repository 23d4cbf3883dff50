/*
 * Maps boundary types to the rows and captions of the chooser, and edits the six face neighbours
 * of one element. The faces dialog works on a FaceNeighbours copy taken by FaceNeighboursOf and
 * changed by SetFaceBoundary. CommitFaceNeighbours applies that copy to a copy of the element list
 * and checks it with EditedProductRefusal. Only when the check passes does it replace the
 * document's elements, mark the product changed and rebuild the connections.
 */
#include "model/boundary_edits.h"

#include "model/app_state.h"
#include "model/derived_data.h"
#include "model/engine_limits.h"
#include "model/product_dialog_texts.h"

namespace caldon {

std::string BoundaryChooserCaption(const LanguageTables &lang, EditScope scope) {
  if (scope == EditScope::None) return "Definitie Grensvlak";
  return lang.Menu[31] + " " + ScopeWord(lang, scope);
}

std::string ElementFacesCaption(const LanguageTables &lang) {
  return lang.Menu[31] + lang.Menu[36];
}

// Boundary types are negative: type -3 gives row 3, while 0, any element index or -11 gives row 1.
int BoundaryChooserRow(int type) { return type <= -1 && type >= -kMaxBoundaryType ? -type : 1; }

std::int16_t BoundaryOfChooserRow(int row) {
  // The same mapping is run backwards: row 4 gives -4, and a row outside 1..10 gives -1.
  return static_cast<std::int16_t>(-BoundaryChooserRow(-row));
}

std::string BoundaryRowHeading(const LanguageTables &lang, int row) {
  return lang.Label[104] + " " + std::to_string(BoundaryOfChooserRow(row));
}

FaceNeighbours FaceNeighboursOf(const ElementRec &element) {
  FaceNeighbours f{};
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = element.Face[i].Neighbour;
  return f;
}

// A negative neighbour marks a boundary face; a face index outside 0..5 never counts as one.
bool IsBoundaryFace(const FaceNeighbours &faces, int face) {
  return face >= 0 && face < 6 && faces[static_cast<std::size_t>(face)] < 0;
}

bool SetFaceBoundary(FaceNeighbours &faces, int face, int type) {
  if (!IsBoundaryFace(faces, face) || type > -1 || type < -kMaxBoundaryType) return false;
  faces[static_cast<std::size_t>(face)] = static_cast<std::int16_t>(type);
  return true;
}

bool CommitFaceNeighbours(AppState &state, int element, const FaceNeighbours &faces) {
  if (element < 0 || element >= UsableElementCount(state.Doc.ElementCount)) return false;
  // Changes go into a copy, so a refused edit leaves the document's elements as they were.
  std::vector<ElementRec> elements = state.Doc.Element;
  ElementRec &e = elements[static_cast<std::size_t>(element)];
  bool changed = false;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    // Only a boundary face takes another boundary type.
    if (e.Face[f].Neighbour == faces[f] || e.Face[f].Neighbour >= 0 || faces[f] >= 0 ||
        faces[f] < -kMaxBoundaryType)
      continue;
    e.Face[f].Neighbour = faces[f];
    changed = true;
  }
  if (!changed) return false;
  // Faces of other boundary types share no connection slot of the engine, and a jar needs a
  // face towards its headspace.
  if (const std::string refusal = EditedProductRefusal(state, elements); !refusal.empty()) {
    state.Windows.Prompt().ShowMessage(refusal, state.Program.Lang.Caption[15],
                                       MsgIcon::Exclamation);
    return false;
  }
  state.Doc.Element = std::move(elements);
  MarkProductChanged(state);
  // A run takes the connections as they stand: they follow the new boundary types at once.
  CalcConnections(state);
  return true;
}

} // namespace caldon
