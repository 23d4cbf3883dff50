#pragma once
// The product in keyed files: sections [Product], [AfVul] (jar editions), [Monitor] and
// [Elements] of product files (".pdx"), packaging files (".pck") and project files; the opener
// of every product kind and the product's save.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/begin_temps.h"
#include "model/product_records.h"

namespace caldon {

struct AppState;
class KeyedFileReader;
class KeyedFileWriter;

// The counts and indices of a keyed product checked before anything is read: layers at most
// 50, elements at most 800, components at most 20 (each a whole number that fits), the active
// layer one of the product's layers (or 0), the sector angle 0 to 360, the elements as the
// mesh check of every product reader holds them (MeshFault: layers, component codes of the
// table, volume, face neighbours), every monitor entry -1, 0 or an element of the product. The
// reason in words when the file breaks them.
std::optional<std::string> CheckProductFile(const AppState &state, const KeyedFileReader &reader);

// Reads the product sections of a keyed file into the product records and rebuilds the
// derived data. A file that breaks the counts is refused as a whole (Message(48), the path and
// the reason). A value that cannot be read (no number, a number outside its field's range, a
// value spelled "nan" or "inf") or that the editor refuses (ScaleFactor, a begin temperature)
// gives Message(48) naming the key and the value; element lines out of order give Message(9),
// other element faults Message(27). False after any of these, and the loaded product, its
// monitor points and its derived data are as they were before the read.
// Each component takes the begin temperature the file gives it (SetBeginTemp): in a jar the
// one its filling values give, and the read says which it replaced (Message(116)).
bool ReadProductFile(AppState &state, std::string_view path);
// The same through a reader of a file that holds other parts as well; the begin temperatures
// the jar rule replaced are noted in `replaced` for the caller to say.
bool ReadProductFile(AppState &state, std::string_view path, const KeyedFileReader &reader,
                     ReplacedBeginTemps &replaced);
// The element lines of the file's [Elements] section into slots 0..ElementCount-1.
bool ReadElementsSection(AppState &state, std::string_view path,
                         const std::vector<std::string> &lines);

// The monitor lists from the element flags: the first ten elements of slots 0..ElementCount-1
// whose flag is not "N" or "n", for each list. Element 0 is left out (a monitor list ends at
// an entry 0), with a message naming the file when its flag was set on purpose. With
// `nameEntries` (binary imports) a taken entry is named "MonT"/"MonX" and its element and the
// entries not taken become 0 named after their key; otherwise names and untaken entries stay.
void MonitorsFromFlags(AppState &state, std::string_view path, bool nameEntries);

// Writes the product sections of the current product into the file, replacing it once; false
// when it failed (Message(27) with the path and why).
bool WriteProductFile(AppState &state, std::string_view path);
// The same through a writer that other sections of the file go through as well.
void WriteProductSections(const AppState &state, KeyedFileWriter &writer);
// [Elements] replaced: removed and appended at the end, one line per element.
void WriteElementsSection(const AppState &state, KeyedFileWriter &writer);

// True when the project file holds another product than the current one: its product
// sections differ from those the current product would write into it. False for a project
// file that does not exist or cannot be read (it holds no product to differ from).
bool ProjectFileHoldsOtherProduct(AppState &state, std::string_view projectPath);

// Saves the product into the project file and into ProductFile (a product imported from a
// binary or ASCII file is saved as a keyed ".pdx" file of the same name). Without a project
// file the project's save-as runs first; false when it was cancelled (nothing is written) or a
// write failed.
bool StoreProduct(AppState &state);

} // namespace caldon
