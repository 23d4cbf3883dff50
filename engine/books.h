// The heat books of the elements (ELE_BX_Q): how the heat a boundary face gives
// to its surroundings enters them. The three-level element update takes a
// sub-step's flows over two sub-steps, from the level one sub-step back; the heat
// a face books in a sub-step enters its element's books by the same rule, in the
// element update (advance.cpp, update_elements), so that the books follow what
// the element holds however the sub-step changes. The soil faces' heat is the
// ground loop's: it enters the books as it is booked, one sub-step at a time, as
// the loop's hour and day totals count it.
#pragma once

#include "engine/boundary.h"
#include "engine/state.h"

namespace caldon::engine {

// Whether the heat a face of this type books enters the books with the element
// update: every face but the soil faces.
inline bool books_with_update(int type) { return !boundary::is_soil(type); }

// The conductance sum G of element e as the element update takes it, with the
// heat capacity of the water it gained (W/K).
inline double update_conductance(const Elements& el, int e, double dt) {
  return el.cond[e] + kCpWater * el.wgain[e] / dt;
}

// After a boundary face of this type has added to element e's sums: what it added
// to G since 'before', counted where its heat enters the books with the update,
// which takes that conductance at the mean of the levels it spans.
inline void count_face_conductance(Elements& el, int e, int type, double dt, double before) {
  if (books_with_update(type)) el.bx_g_sub[e] += update_conductance(el, e, dt) - before;
}

} // namespace caldon::engine
