#pragma once
// The corners of one element as the corner dialog edits them: the check of a typed coordinate,
// and OK, which moves the element's corners and, so that the mesh stays closed, every corner
// of the other elements that lay at a changed corner's old place.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/product_records.h"

namespace caldon {

struct AppState;
struct Documents;

// The range of a corner coordinate, as the refusal of a typed value names it.
inline constexpr const char *kCornerRangeText = " -32768 - 32767 ";

enum class CornerEntry {
  Accepted,
  NotAWholeNumber, // refused without a message
  OutOfRange       // a whole number beyond the 16-bit range
};
// A typed coordinate: a whole number, a minus sign allowed, no decimals.
CornerEntry CheckCornerEntry(std::string_view text, std::int16_t &value);

using ElementCorners = std::array<PointRec, 8>;

// Moves the corners of the other elements in use (slots 0..count-1) that lay within one unit
// (0.1 mm) on each axis of a changed corner's old place in `before` to that corner's new place
// in `after`. The changed corners are taken in corner order; the coincidence is judged on the
// mesh as it was before any move, so a corner that was moved never drags others along, and
// each corner moves at most once. The element's own corners are set to `after`. Returns every
// element that changed (the element itself first).
std::vector<int> MoveCoincidentCorners(std::vector<ElementRec> &elements, int count, int element,
                                       const ElementCorners &before, const ElementCorners &after);

// The element slots as OK would leave them: the element takes the corners, the coinciding
// corners follow and the centres of the changed elements are computed again.
std::vector<ElementRec> ElementsWithCorners(const AppState &state, int element,
                                            const ElementCorners &corners);
// Why OK must refuse the corners: the product they make would not open again or could not be
// calculated (EditedProductRefusal). Empty when OK may take them, and for an element not in use.
std::string CornerEditRefusal(const AppState &state, int element, const ElementCorners &corners);

// OK of the corner dialog: the element takes the corners, the coinciding corners follow, the
// centres of the changed elements, the volumes, the connections and the product's extents are
// computed again. The
// change flags are the caller's. False (nothing done) for an element not in use and for corners
// that CornerEditRefusal refuses.
bool ApplyElementCorners(AppState &state, int element, const ElementCorners &corners);

} // namespace caldon
