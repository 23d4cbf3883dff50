#pragma once
// The product edited at the scope of one element, the active layer or the whole product: the
// scope itself, the change flags of an edit, and the rebuild of the product's component table
// from the elements after every component change.
#include <cstdint>

namespace caldon {

struct AppState;

enum class EditScope : std::int16_t { None = 0, Element = 1, Layer = 2, Product = 3 };

// Component code of the jar itself: the layer commands, and the jar editions' filling of the
// whole product, leave elements of this code alone.
inline constexpr std::int16_t kJarComponentCode = 69;

// The product counts as changed: ProductChanged set, CalcPaused and ResultsFinal cleared.
void MarkProductChanged(AppState &state);

// Rebuilds the component table from the elements: the distinct codes in the order of their
// first element, each slot read from the component database (a code the database lacks keeps
// the product's former row for it, with a message). Begin temperatures become the database's.
void Wijzig_ComponentArray(AppState &state);

// True when giving `code` to the elements of the scope (the element, the active layer or all
// elements; with `keepJar` elements of the jar's code excepted) leaves at most 20 distinct
// component codes.
bool ComponentCodeFits(const AppState &state, EditScope scope, int element, int code, bool keepJar);

} // namespace caldon
