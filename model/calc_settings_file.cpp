#include "model/calc_settings_file.h"

#include <filesystem>

#include <string>
#include <type_traits>

#include "model/app_state.h"
#include "model/calc_settings_rules.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/text_util.h"

namespace caldon {

void ResetCalcSettingsRecord(Documents &doc) {
  CalcSettingsRec &c = doc.CalcSettings;
  c.Stepsize = 0;
  c.Animation = 1;
  c.Criter = {0, 1, 1, 1};
  c.OutputFrequency = 1;
  c.CritVal = 0;
  c.StopCriteria = false;
  c.Labels = true;
  for (int i = 1; i <= kMonitorPoints; ++i) {
    doc.MonT[static_cast<std::size_t>(i)] = 0;
    doc.MonX[static_cast<std::size_t>(i)] = 0;
  }
}

bool ReadCalcSettings(AppState &state, std::string_view path) {
  return ReadDataFile(state, path, ReadCalcSettings);
}

bool ReadCalcSettings(AppState &state, std::string_view path, const KeyedFileReader &reader) {
  // Read whole into a copy: a value that cannot be read, or that the calculation page would
  // not take, leaves the record as it was; the message names the key and the value.
  CalcSettingsRec c = state.Doc.CalcSettings;
  std::string reason;
  auto text = [&](const char *key) { return reader.Read(kCalcSettingsSection, key); };
  auto number = [&](const char *key, auto &field) {
    if (!reason.empty()) return false;
    const std::string value = text(key);
    bool read = false;
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, float>)
      read = ReadSingle(value, field);
    else
      read = ReadInt16(value, field);
    if (!read) reason = UnusableValueReason(state, key, value);
    return read;
  };
  // A key the file does not hold reads as 0, as it always has; a value the file holds must be
  // one the page takes.
  auto range = [&](const char *key, bool fits, const std::string &span) {
    const std::string value = text(key);
    if (reason.empty() && !fits && value != "leeg")
      reason = OutOfRangeReason(state, key, value, span);
  };
  float stopCriteria = 0, labels = 0;
  number("Stepsize", c.Stepsize);
  range("Stepsize", StepsizeFits(c.Stepsize),
        "-5, 0, -0.2 " + Say(state, "of", "or") + " 1 - " + std::to_string(kLongestFixedStep));
  number("OutputFrequency", c.OutputFrequency);
  range("OutputFrequency", c.OutputFrequency >= 1 && c.OutputFrequency <= kLongestOutputInterval,
        "1 - " + std::to_string(kLongestOutputInterval));
  number("Animation", c.Animation);
  number("Stopcriteria", stopCriteria);
  number("Criter1", c.Criter[1]);
  number("Criter2", c.Criter[2]);
  number("Criter3", c.Criter[3]);
  number("CritVal", c.CritVal);
  {
    const int position = c.Criter[2] - 1;
    const std::optional<CriterionQuantity> q = CriterionQuantityAt(state.Program.Edition, position);
    std::string span;
    if (q)
      span = (q->lowest ? SingleToText(static_cast<float>(*q->lowest)) : std::string("...")) +
             " - " + (q->highest ? SingleToText(static_cast<float>(*q->highest)) : "...");
    range("CritVal", ThresholdInRange(state.Program.Edition, position, c.CritVal), span);
  }
  number("Labels", labels);
  if (!reason.empty()) {
    ShowFileMessage(state, 48, path, reason);
    return false;
  }
  c.StopCriteria = stopCriteria == 1.0f;
  c.Labels = labels == 1.0f;
  state.Doc.CalcSettings = c;
  return true;
}

namespace {
// The nine keys of the section, in the order written.
void WriteSection(const AppState &state, KeyedFileWriter &w) {
  const CalcSettingsRec &c = state.Doc.CalcSettings;
  w.Write(kCalcSettingsSection, "Animation", std::to_string(c.Animation));
  w.Write(kCalcSettingsSection, "Stepsize", SingleToText(c.Stepsize));
  w.Write(kCalcSettingsSection, "OutputFrequency", std::to_string(c.OutputFrequency));
  w.Write(kCalcSettingsSection, "StopCriteria", c.StopCriteria ? "1" : "0");
  w.Write(kCalcSettingsSection, "Labels", c.Labels ? "1" : "0");
  w.Write(kCalcSettingsSection, "Criter1", std::to_string(c.Criter[1]));
  w.Write(kCalcSettingsSection, "Criter2", std::to_string(c.Criter[2]));
  w.Write(kCalcSettingsSection, "Criter3", std::to_string(c.Criter[3]));
  w.Write(kCalcSettingsSection, "CritVal", SingleToText(c.CritVal));
}

// The active layer goes with the product, but only into a keyed product file that exists and
// is not the shared default product: a binary product file is never written into, and no
// product file is made for the layer number alone.
bool LayerGoesToProductFile(const AppState &state) {
  return IsKeyedProductFile(state.Paths.ProductFile) && FileExists(state.Paths.ProductFile) &&
         !EqualsNoCase(FileTitleOf(state.Paths.ProductFile), kDefaultProductName);
}
} // namespace

void WriteCalcSettingsSections(const AppState &state, FileBatch &batch, std::string_view path) {
  if (LayerGoesToProductFile(state))
    batch.For(state.Paths.ProductFile)
        .Write("Product", "ActiveLayerNr", std::to_string(state.Doc.Product.ActiveLayerNr));
  WriteSection(state, batch.For(path));
}

bool WriteCalcSettings(AppState &state, std::string_view path) {
  if (!HaveProjectFile(state)) return false;
  return SaveProjectPart(state, "SettingsName", state.Doc.Project.SettingsName,
                         [&](FileBatch &batch) { WriteCalcSettingsSections(state, batch, path); });
}

CalcSettingsPlace PlaceCalcSettings(const AppState &state, std::string_view chosenPath) {
  namespace fs = std::filesystem;
  CalcSettingsPlace place;
  place.name = fs::path(NativePath(chosenPath)).filename().string();
  place.path = DataFilePath(state.Paths.Datapath, kCalcFolder, place.name);
  std::error_code e1, e2;
  const fs::path chosenFolder =
      fs::weakly_canonical(fs::path(NativePath(chosenPath)).parent_path(), e1);
  const fs::path calcFolder =
      fs::weakly_canonical(fs::path(NativePath(place.path)).parent_path(), e2);
  place.elsewhere = e1 || e2 ? fs::path(NativePath(chosenPath)).parent_path().lexically_normal() !=
                                   fs::path(NativePath(place.path)).parent_path().lexically_normal()
                             : chosenFolder.lexically_normal() != calcFolder.lexically_normal();
  return place;
}

std::string SettingsPlacedInCalcText(const AppState &state, std::string_view path) {
  return Say(state, "De rekeninstellingen zijn opgeslagen in de map Calc van de gegevensmap: ",
             "The calculation settings were saved in the Calc folder of the data folder: ") +
         std::string(path);
}

bool SaveCalcSettings(AppState &state) {
  if (!HaveProjectFile(state)) return false;
  return SaveProjectPart(state, "SettingsName", state.Doc.Project.SettingsName,
                         [&](FileBatch &batch) {
                           WriteCalcSettingsSections(state, batch, state.Paths.SettingsFile);
                           WriteCalcSettingsSections(state, batch, state.Paths.ProjectFile);
                         });
}

} // namespace caldon
