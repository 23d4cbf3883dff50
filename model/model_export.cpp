/*
 * Writes the .Mod export next to the product file. It first writes the product's header texts and
 * the date, then the ELE section from the cached element volumes and component codes, then the CON
 * section from the cached connection arrays. All lines are gathered first and written in one
 * atomic write. If a cached array runs short, its section stops early and the CON section is
 * skipped after an ELE shortage. The collected lines are still written, and the fault is shown as
 * message 27 with the path.
 */
#include "model/model_export.h"
#include "model/date_text.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <string>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/save_batch.h"
#include "model/save_target.h"
#include "model/text_util.h"

namespace caldon {

std::string ModFilePath(const AppState &state) {
  return StripExtension(state.Paths.ProductFile) + ".Mod";
}

std::string FourDecimals(double value) {
  if (!std::isfinite(value)) value = 0;
  const double rounded = std::round(value * 10000.0) / 10000.0;
  if (rounded == 0.0) return "0.0000"; // no "-0.0000"
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 4);
  return std::string(buf, res.ptr);
}

// Pads the magnitude and then adds the sign: -3 gives "-003", and 1234 stays "1234".
std::string ThreeDigits(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

bool ExportModFile(AppState &state) {
  const std::string path = ModFilePath(state);
  const ProductRec &p = state.Doc.Product;
  std::vector<std::string> lines;
  lines.push_back(p.ProdName.str());
  lines.push_back(p.ProdDescript.str());
  lines.push_back(p.BaseGeometrie.str());
  lines.push_back(LongDateText(std::time(nullptr), state.Program.Language));
  lines.push_back("ELE");
  bool ok = true;
  for (int i = 0; i < p.NrElements; ++i) {
    if (i >= kMaxElements || static_cast<std::size_t>(i) >= state.Mesh.EleVolume.size()) {
      ok = false; // an element without a volume: the lines so far are written
      break;
    }
    const auto slot = static_cast<std::size_t>(i);
    lines.push_back(std::to_string(i) + " " + FourDecimals(state.Mesh.EleVolume[slot]) + " " +
                    ThreeDigits(state.Doc.Element[slot].Component));
  }
  if (ok) {
    lines.push_back("CON");
    // Only ConElement's length is checked, and each line reads entry c of all five connection
    // arrays.
    for (int i = 0; i < state.Mesh.ConnectionCount; ++i) {
      const auto c = static_cast<std::size_t>(i);
      if (c >= state.Mesh.ConElement.size()) {
        ok = false;
        break;
      }
      lines.push_back(ThreeDigits(state.Mesh.ConElement[c]) + " " +
                      ThreeDigits(state.Mesh.ConNeighbour[c]) + " " +
                      FourDecimals(state.Mesh.ConArea[c]) + " " +
                      FourDecimals(state.Mesh.ConDistElement[c]) + " " +
                      FourDecimals(state.Mesh.ConDistNeighbour[c]));
    }
  }
  // The file belongs in the data folder: a link to elsewhere is not written through. An
  // existing file of the name is replaced, also when it is read-only, and kept until the new
  // one is written whole.
  WriteError error = WriteError::None;
  // The file is written only when a target inside the data folder is resolved. Otherwise nothing
  // is written and the outcome rests on error.
  if (const auto real = ResolveSaveTarget(state.Paths.Datapath, path, error))
    error = WriteFileAtomic(*real, JoinLinesCrLf(lines), LinkRule::Replace, true);
  if (error != WriteError::None) ok = false;
  if (!ok) ShowFileMessage(state, 27, path, WriteFaultReason(state, error));
  return ok;
}

} // namespace caldon
