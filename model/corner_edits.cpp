/*
 * Checks a typed corner coordinate and applies a corner edit of one element to the mesh.
 * MoveCoincidentCorners moves the element's corners and every other corner that lay at a changed
 * corner's old place. ElementsWithCorners runs it on a copy of the slots and recentres the changed
 * elements, CornerEditRefusal judges that copy, and ApplyElementCorners stores it only when
 * nothing is refused. After storing, the volumes, the connections and the extents are rebuilt in
 * that order.
 */
#include "model/corner_edits.h"

#include <algorithm>
#include <cstdlib>

#include "model/app_state.h"
#include "model/derived_data.h"
#include "model/engine_limits.h"
#include "model/helpers.h"
#include "model/mesh.h"

namespace caldon {

CornerEntry CheckCornerEntry(std::string_view text, std::int16_t &value) {
  std::string t(text);
  // A lone minus sign is tested apart from the numeric check and refused as no whole number.
  if (!CheckNumericText(t, true, 0) || t == "-") return CornerEntry::NotAWholeNumber;
  // A whole number that ToInt16 refuses, such as 40000, becomes OutOfRange.
  if (!ToInt16(LeadingNumber(t), value)) return CornerEntry::OutOfRange;
  return CornerEntry::Accepted;
}

namespace {

// The tolerance is inclusive on each axis: (10,0,0) and (11,1,0) coincide, while (10,0,0) and
// (12,0,0) do not.
bool WithinOneUnit(const PointRec &a, const PointRec &b) {
  return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1 && std::abs(a.Z - b.Z) <= 1;
}

} // namespace

std::vector<int> MoveCoincidentCorners(std::vector<ElementRec> &elements, int count, int element,
                                       const ElementCorners &before, const ElementCorners &after) {
  std::vector<int> changed;
  // A count beyond the vector is cut to its size, so every index below n is valid in elements.
  const int n = std::min(UsableElementCount(count), static_cast<int>(elements.size()));
  if (element < 0 || element >= n) return changed;
  // The mesh as it was: the coincidence test never sees a corner that has already moved.
  std::vector<ElementCorners> original(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    original[static_cast<std::size_t>(i)] = elements[static_cast<std::size_t>(i)].Corner;
  original[static_cast<std::size_t>(element)] = before;
  std::vector<std::array<bool, 8>> moved(static_cast<std::size_t>(n));
  moved[static_cast<std::size_t>(element)].fill(true); // its corners are the ones typed
  elements[static_cast<std::size_t>(element)].Corner = after;
  changed.push_back(element);

  for (int c = 0; c < 8; ++c) {
    const PointRec &from = before[static_cast<std::size_t>(c)];
    const PointRec &to = after[static_cast<std::size_t>(c)];
    // An unchanged corner drags nothing, so a neighbour that shares only unchanged corners stays
    // as it was.
    if (from == to) continue;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < 8; ++j) {
        bool &done = moved[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        // For example, corner 0 moves from (10,0,0) to (20,0,0): a corner of another element at
        // (11,0,0) goes to (20,0,0), and one at (12,0,0) stays.
        if (done || !WithinOneUnit(
                        original[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], from))
          continue;
        elements[static_cast<std::size_t>(i)].Corner[static_cast<std::size_t>(j)] = to;
        done = true;
        bool listed = false;
        // The linear scan keeps changed free of duplicates, with the element first and the others
        // in the order they first moved.
        for (int e : changed) listed = listed || e == i;
        if (!listed) changed.push_back(i);
      }
    }
  }
  return changed;
}

std::vector<ElementRec> ElementsWithCorners(const AppState &state, int element,
                                            const ElementCorners &corners) {
  std::vector<ElementRec> elements = state.Doc.Element;
  if (element < 0 || element >= UsableElementCount(state.Doc.ElementCount)) return elements;
  const ElementCorners before = elements[static_cast<std::size_t>(element)].Corner;
  for (int e : MoveCoincidentCorners(elements, state.Doc.ElementCount, element, before, corners))
    ElementCentre(elements[static_cast<std::size_t>(e)]);
  return elements;
}

std::string CornerEditRefusal(const AppState &state, int element, const ElementCorners &corners) {
  if (element < 0 || element >= UsableElementCount(state.Doc.ElementCount)) return std::string();
  return EditedProductRefusal(state, ElementsWithCorners(state, element, corners));
}

bool ApplyElementCorners(AppState &state, int element, const ElementCorners &corners) {
  if (element < 0 || element >= UsableElementCount(state.Doc.ElementCount)) return false;
  // The refusal is judged on a copy, so a refused edit leaves the state untouched.
  if (!CornerEditRefusal(state, element, corners).empty()) return false;
  state.Doc.Element = ElementsWithCorners(state, element, corners);
  CalcElementVolumes(state);
  CalcConnections(state);
  // A corner moved beyond the product's faces makes it longer, wider or higher.
  CalcProductExtents(state);
  return true;
}

} // namespace caldon
