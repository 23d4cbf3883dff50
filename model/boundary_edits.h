#pragma once
// Boundary types in the product dialogs: the boundary type chooser's rows and caption, and the
// faces of one element as the faces dialog edits them (a boundary face may take another
// boundary type; a face towards another element never changes there).
#include <array>
#include <cstdint>
#include <string>

#include "model/product_edit.h"
#include "model/text_tables.h"

namespace caldon {

struct AppState;
struct ElementRec;

// Caption of the boundary type chooser: Menu(31), a blank and the scope's word; without a
// scope the design caption "Definitie Grensvlak".
std::string BoundaryChooserCaption(const LanguageTables &lang, EditScope scope);
// Caption of the element faces dialog: Menu(31) directly followed by Menu(36), no blank.
std::string ElementFacesCaption(const LanguageTables &lang);
// Row 1..10 of the chooser stands for boundary type -1..-10; a type outside starts on row 1.
int BoundaryChooserRow(int type);
std::int16_t BoundaryOfChooserRow(int row);
// The row heading: Label(104), a blank and the type ("-1" .. "-10").
std::string BoundaryRowHeading(const LanguageTables &lang, int row);

// The six face neighbours of an element.
using FaceNeighbours = std::array<std::int16_t, 6>;
FaceNeighbours FaceNeighboursOf(const ElementRec &element);

// Whether the faces dialog may give face `face` another boundary type: only a face that lies
// on a boundary (negative neighbour).
bool IsBoundaryFace(const FaceNeighbours &faces, int face);
// A new boundary type for a boundary face; false (nothing changed) for an interior face or a
// type outside -1..-10.
bool SetFaceBoundary(FaceNeighbours &faces, int face, int type);

// OK of the faces dialog: the element's faces take the dialog's neighbours. A change marks
// the product changed and rebuilds the connections; true when anything changed. A change
// whose product could not be calculated (EditedProductRefusal) is refused with its text and
// changes nothing.
bool CommitFaceNeighbours(AppState &state, int element, const FaceNeighbours &faces);

} // namespace caldon
