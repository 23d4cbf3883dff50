#pragma once
// The product emptied in the program state: its records, its elements and what the product
// page draws of them.
namespace caldon {

struct AppState;

// Resets the product to an empty one (also runs ClearElements).
void ClearProduct(AppState &state);
// Resets the element table, the shape lists' entries, the corner handles and the import slots.
void ClearElements(AppState &state);

} // namespace caldon
