#include "model/calc_settings_file.h"

#include <filesystem>

#include <string>
#include <type_traits>

#include "model/app_state.h"
#include "model/calc_settings_rules.h"
#include "model/core_texts.h"
#include "model/document_sequence.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_fields.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/project_part.h"
#include "model/save_batch.h"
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

namespace {

// The nine fields of the section, in the order written. A key the file does not hold reads as 0,
// as it always has; a value the file holds must be one the calculation page takes.
template <class Rec, class Visit>
void CalcSettingsFields(const AppState &state, Rec &c, Visit &&field) {
  auto held = [](std::string_view text) { return text != "leeg"; };
  field(KeyedField(kCalcSettingsSection, "Animation"), c.Animation);
  field(KeyedField(kCalcSettingsSection, "Stepsize")
            .Range([&](std::string_view text, double value) -> std::optional<std::string> {
              if (!held(text) || StepsizeFits(static_cast<float>(value))) return std::nullopt;
              return "-5, 0, -0.2 " + Say(state, "of", "or") + " 1 - " +
                     std::to_string(kLongestFixedStep);
            }),
        c.Stepsize);
  field(KeyedField(kCalcSettingsSection, "OutputFrequency")
            .Range([&](std::string_view text, double value) -> std::optional<std::string> {
              if (!held(text) || OutputIntervalFits(value)) return std::nullopt;
              return OutputIntervalRange();
            }),
        c.OutputFrequency);
  field(KeyedField(kCalcSettingsSection, "StopCriteria").ReadAs("Stopcriteria"), c.StopCriteria);
  field(KeyedField(kCalcSettingsSection, "Labels"), c.Labels);
  field(KeyedField(kCalcSettingsSection, "Criter1"), c.Criter[1]);
  field(KeyedField(kCalcSettingsSection, "Criter2"), c.Criter[2]);
  field(KeyedField(kCalcSettingsSection, "Criter3"), c.Criter[3]);
  // The threshold's range is that of the quantity chosen in Criter2, read before it.
  field(KeyedField(kCalcSettingsSection, "CritVal")
            .Range([&](std::string_view text, double value) -> std::optional<std::string> {
              const int position = c.Criter[2] - 1;
              if (!held(text) || ThresholdInRange(state.Program.Edition, position, value))
                return std::nullopt;
              return ThresholdRangeText(state.Program.Edition, position);
            }),
        c.CritVal);
}

} // namespace

bool ReadCalcSettings(AppState &state, std::string_view path, const KeyedFileReader &reader) {
  // Read whole into a copy: a value that cannot be read, or that the calculation page would
  // not take, leaves the record as it was; the message names the key and the value. Of several
  // such values the first in the order the reader has always checked them is named.
  CalcSettingsRec c = state.Doc.CalcSettings;
  FieldReader read(state, reader,
                   {"Stepsize", "OutputFrequency", "Animation", "Stopcriteria", "Criter1",
                    "Criter2", "Criter3", "CritVal", "Labels"});
  CalcSettingsFields(state, c, read);
  if (!read.Ok()) {
    ShowFileMessage(state, 48, path, read.Reason());
    return false;
  }
  state.Doc.CalcSettings = c;
  return true;
}

std::optional<FieldRefusal> CalcSettingsRefusal(const AppState &state,
                                                const CalcSettingsRec &settings) {
  FieldChecker check;
  CalcSettingsFields(state, settings, check);
  return check.Refusal();
}

namespace {
void WriteSection(const AppState &state, KeyedFileWriter &w) {
  CalcSettingsFields(state, state.Doc.CalcSettings, FieldWriter(w));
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
  place.elsewhere = !SameFolder(FolderOf(chosenPath), FolderOf(place.path));
  return place;
}

std::string SettingsPlacedInCalcText(const AppState &state, std::string_view path) {
  return Say(state, "De rekeninstellingen zijn opgeslagen in de map Calc van de gegevensmap: ",
             "The calculation settings were saved in the Calc folder of the data folder: ") +
         std::string(path);
}

std::string SettingsReadFromCalcText(const AppState &state, std::string_view path) {
  return Say(state, "De rekeninstellingen worden gelezen uit de map Calc van de gegevensmap: ",
             "The calculation settings are read from the Calc folder of the data folder: ") +
         std::string(path);
}

bool OpenCalcSettings(AppState &state, std::string_view chosenPath) {
  const CalcSettingsPlace place = PlaceCalcSettings(state, chosenPath);
  // Nothing is read from a file that is not there: the settings stay as they are.
  if (!OwnFolderFileThere(state, place.path, place.elsewhere,
                          SettingsReadFromCalcText(state, place.path),
                          state.Program.Lang.Button[24]))
    return false;
  const CalcSettingsRec before = state.Doc.CalcSettings;
  if (!ReadCalcSettings(state, place.path)) return false;
  // A file without the output interval reads it as 0, which the page does not take.
  const int frequency = state.Doc.CalcSettings.OutputFrequency;
  if (!OutputIntervalFits(frequency)) {
    state.Doc.CalcSettings = before;
    ShowFileMessage(state, 48, place.path,
                    OutOfRangeReason(state, "OutputFrequency", std::to_string(frequency),
                                     OutputIntervalRange()));
    return false;
  }
  state.Doc.Project.SettingsName = place.name;
  state.Paths.SettingsFile = place.path;
  return true;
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
