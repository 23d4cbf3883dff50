/*
 * Implements the record checks declared with the records: the monitor-flag test, the range checks
 * for element counts and face neighbours, and the cleaning of a component row's two texts.
 */
#include "model/product_records.h"

#include <algorithm>

#include "model/helpers.h"

namespace caldon {

bool IsMonitorFlag(const FixedText<1> &flag) { return flag.str() != "N" && flag.str() != "n"; }

bool IsValidElementCount(int count) { return count >= 0 && count <= kMaxElements; }

bool IsValidNeighbour(int neighbour, int elementCount) {
  // Negative values are boundaries limited to -1..-kMaxBoundaryType. Indices must lie below the
  // clamped count: count 5 takes 0..4, count 900 still stops at 799, and a negative count takes no
  // index.
  if (neighbour < 0) return neighbour >= -kMaxBoundaryType;
  return neighbour < UsableElementCount(elementCount);
}

int UsableElementCount(int elementCount) { return std::clamp(elementCount, 0, kMaxElements); }

ComponentRec CleanComponentRow(const ComponentRec &row) {
  ComponentRec r = row;
  std::string descript = row.Descript.str();
  StripNulls(descript);
  r.Descript = ReplaceChars(descript, ",.");
  std::string name = row.ShortName.str();
  StripNulls(name);
  r.ShortName = ReplaceChars(name, ",.");
  return r;
}

} // namespace caldon
