#include "model/calc_settings_file.h"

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
  CalcSettingsRec &c = state.Doc.CalcSettings;
  auto number = [&](const char *key) {
    return LeadingNumber(reader.Read(kCalcSettingsSection, key));
  };
  auto integer = [&](const char *key, std::int16_t &field) {
    std::int16_t v = 0;
    if (!ToInt16(number(key), v)) return false;
    field = v;
    return true;
  };
  // Each field is stored as soon as its key is read; a value that does not fit stops here.
  c.Stepsize = static_cast<float>(number("Stepsize"));
  bool ok = integer("OutputFrequency", c.OutputFrequency) && integer("Animation", c.Animation);
  if (ok) {
    c.StopCriteria = number("Stopcriteria") == 1.0;
    ok = integer("Criter1", c.Criter[1]) && integer("Criter2", c.Criter[2]) &&
         integer("Criter3", c.Criter[3]);
  }
  if (ok) {
    c.CritVal = static_cast<float>(number("CritVal"));
    c.Labels = number("Labels") == 1.0;
    return true;
  }
  ShowFileMessage(state, 48, path);
  return false;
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

bool WriteCalcSettings(AppState &state, std::string_view path) {
  if (!HaveProjectFile(state)) return false;
  return SaveProjectPart(
      state, "SettingsName", state.Doc.Project.SettingsName, [&](FileBatch &batch) {
        if (LayerGoesToProductFile(state))
          batch.For(state.Paths.ProductFile)
              .Write("Product", "ActiveLayerNr", std::to_string(state.Doc.Product.ActiveLayerNr));
        WriteSection(state, batch.For(path));
      });
}

bool SaveCalcSettings(AppState &state) {
  if (!HaveProjectFile(state)) return false;
  bool ok = WriteIniValue(state, state.Paths.ProjectFile, kProjectSection, "SettingsName",
                          state.Doc.Project.SettingsName);
  ok = WriteCalcSettings(state, state.Paths.SettingsFile) && ok;
  ok = WriteCalcSettings(state, state.Paths.ProjectFile) && ok;
  return ok;
}

} // namespace caldon
