#include "model/calc_settings_file.h"

#include <filesystem>

#include <string>

#include "model/app_state.h"
#include "model/file_common.h"
#include "model/helpers.h"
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
  // Read whole into a copy: a value that cannot be read leaves the record as it was.
  CalcSettingsRec c = state.Doc.CalcSettings;
  auto text = [&](const char *key) { return reader.Read(kCalcSettingsSection, key); };
  float stopCriteria = 0, labels = 0;
  const bool ok =
      ReadSingle(text("Stepsize"), c.Stepsize) &&
      ReadInt16(text("OutputFrequency"), c.OutputFrequency) &&
      ReadInt16(text("Animation"), c.Animation) && ReadSingle(text("Stopcriteria"), stopCriteria) &&
      ReadInt16(text("Criter1"), c.Criter[1]) && ReadInt16(text("Criter2"), c.Criter[2]) &&
      ReadInt16(text("Criter3"), c.Criter[3]) && ReadSingle(text("CritVal"), c.CritVal) &&
      ReadSingle(text("Labels"), labels);
  if (!ok) {
    ShowFileMessage(state, 48, path);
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
