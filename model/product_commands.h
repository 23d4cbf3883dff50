#pragma once
// The product commands of the product page: a new product from a base product, opening a
// product from the data folder or the authorised folder, saving, saving under a new name and
// reading the product file again; the symmetry rule, the product's name and description as
// typed, and when the jar editions ask for the filling data.
//
// New, open, save and save as go through the document sequence with the product as its part:
// they ask and choose files through the prompts, change the records, and have the windows show
// the result (the product views, the other pages, the status bar). A command is refused with a
// message while a calculation runs: the run's colour map is built from the product. Each says
// whether it was carried out.
#include <cstdint>
#include <string>

namespace caldon {

struct AppState;
struct ProductRec;

// File filters of the product dialogs.
inline constexpr const char *kBaseProductFilter = "ASCII base products (*.asc)|*.asc";
inline constexpr const char *kPackagingFilter = "KEL packaging (*.pck)|*.pck";
inline constexpr const char *kAuthProductFilter = "KEL products (*.pdx)|*.pdx";
inline constexpr const char *kAuthProductFullFilter =
    "KEL products (*.pdx)|*.pdx|ASCII base products (*.asc)|*.asc";
inline constexpr const char *kOpenProductFilter =
    "KEL products (*.pdx)|*.pdx|Binary products (*.ele)|*.ele";
inline constexpr const char *kSaveProductFilter = "KEL products (*.pdx)|*.pdx";

// What a product put in place of the current one (new, opened) resets: the project names
// another product and counts as changed, the product counts as unchanged, a paused run and
// final results no longer belong to it. Run before the pages show the product, so that the
// colour map shows its start and not where the last run ended.
void MarkProductReplaced(AppState &state);
// What a saved product resets: the report is built anew when the product had changed, and the
// product counts as unchanged.
void MarkProductSaved(AppState &state);

// A new product from an ASCII base product in the data folder's product folder.
bool Newproduct(AppState &state);
// A packaging file (true) or a product file (false) from the authorised folder; saved later
// into the data folder under the same name with the extension ".pdx".
bool OpenAuthProd(AppState &state, bool packaging);
// A product file (keyed or binary) from the data folder's product folder.
bool OpenProduct(AppState &state);
// The Mopkel edition's open command: asks whether to open an authorised product (Yes) or one
// of the user's own (No); Cancel opens nothing.
bool OpenProductAsked(AppState &state);
// The product into its file in the data folder (asking before replacing it) and into the
// project file.
bool SaveProduct(AppState &state);
// The product under a name chosen in the save dialog, in the data folder's product folder.
bool SaveAsProduct(AppState &state);
// Reads the product file again, dropping the changes made since.
bool RestoreProduct(AppState &state);

// The symmetry rule: the sector angle of a circularly symmetric model from the product's
// extents, in whole degrees (halves to even): atan(Zlen / Xlen) for layers along y
// (LayerOrient "2"), else atan(Ylen / Xlen). 0 for a product without extent along x.
std::int16_t SymmetryAngle(const ProductRec &product);
// The symmetry box ticked (the angle from the extents) or cleared (0). Sets no change flag.
void ApplySymmetryRule(AppState &state, bool ticked);

// The name and description as typed on the page, fitted to their widths; the product counts
// as changed.
void SetProductTexts(AppState &state, const std::string &name, const std::string &description);

// Jar editions: true once for each product read whose filling temperature has not been given
// (0); the question is then marked as asked.
bool FillingDataDue(AppState &state);

} // namespace caldon
