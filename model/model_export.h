#pragma once
// The model export file (".Mod"): the calculation model of the product as plain text, the
// element volumes and components and every connection, as the engine receives them.
#include <string>

namespace caldon {

struct AppState;

// The export path: ProductFile without its extension, followed by ".Mod".
std::string ModFilePath(const AppState &state);
// A number with exactly four decimals ("0.0000"), "." as decimal separator.
std::string FourDecimals(double value);
// An integer with at least three digits, a minus sign before them ("005", "-003").
std::string ThreeDigits(long value);

// Writes the export file from the derived data as last computed (it rebuilds nothing): the
// product's name, description and base geometry at their full widths, the date, "ELE", one
// line per element (index, volume in cm3, component code), "CON", one line per connection
// (element, neighbour, area in cm2, both distances in cm). Items are separated by one blank;
// lines end with CR LF. A fault shows Message(27) followed by the path; false then.
bool ExportModFile(AppState &state);

} // namespace caldon
