#pragma once
// The calculation settings in files: the section [CalcSettings] of a settings file (".cax")
// and of the project file, and the reset of the settings record.
#include <optional>
#include <string>
#include <string_view>

namespace caldon {

struct AppState;
struct CalcSettingsRec;
class FileBatch;
struct Documents;
struct FieldRefusal;
class KeyedFileReader;

inline constexpr const char *kCalcSettingsSection = "CalcSettings";
inline constexpr const char *kSettingsFilter = "KEL settings (*.cax)|*.cax";

// The record part of a reset: Stepsize 0, OutputFrequency 1, no stop criterion, Criter 1, 1, 1,
// CritVal 0, Animation 1, Labels on, and every monitor entry 0 (the names keep their text).
// The calculation page's step controls and the result arrays are the driver's part.
void ResetCalcSettingsRecord(Documents &doc);

// Where a settings file chosen in the open or save dialog lives: settings files live in the
// data folder's Calc folder, so whatever folder the dialog showed, the file is the chosen name
// in that folder. `elsewhere` says the dialog showed another folder (the save then tells the
// user where the file went, with SettingsPlacedInCalcText).
struct CalcSettingsPlace {
  std::string name; // the bare file name the project stores
  std::string path; // the data folder's Calc folder and the name
  bool elsewhere = false;
};
CalcSettingsPlace PlaceCalcSettings(const AppState &state, std::string_view chosenPath);
std::string SettingsPlacedInCalcText(const AppState &state, std::string_view path);
// The same note for the open: the settings are read from the Calc folder.
std::string SettingsReadFromCalcText(const AppState &state, std::string_view path);

// The open command's read of the file chosen in the open dialog: the file of that name in the
// Calc folder. A file chosen in another folder is told first (SettingsReadFromCalcText, titled
// Button(24)). When Calc holds no file of that name (Message(2) and its path), or the file is
// refused (ReadCalcSettings), or it holds no output interval the page takes (a missing key
// reads as 0), nothing changes: false, and the settings keep their values and their name.
// Otherwise the project names the file and true.
bool OpenCalcSettings(AppState &state, std::string_view chosenPath);

// Reads the nine keys of [CalcSettings] from the file; a missing file or key reads as 0. A
// value that does not fit its field (or is spelled "nan" or "inf"), or that the calculation
// page does not take (a step its controls cannot show, an output interval outside 1 to the
// longest, a threshold outside its quantity's range), refuses the file with Message(48), the
// path, the key and the value: false then, and the settings stay as they were.
bool ReadCalcSettings(AppState &state, std::string_view path);
bool ReadCalcSettings(AppState &state, std::string_view path, const KeyedFileReader &reader);

// Why the reader would refuse the settings once written, by the rows it reads them with (a step
// the controls cannot show, an output interval outside its range, a threshold outside the range
// of the chosen quantity): the first value refused in the order written; nothing when every value
// is taken.
std::optional<FieldRefusal> CalcSettingsRefusal(const AppState &state,
                                                const CalcSettingsRec &settings);

// Writes the section into the file, the project's date and settings name into the project
// file and the active layer into the product file, all saved as one (see FileBatch). Without a
// project file the project's save-as runs first; false when it was cancelled (nothing is
// written) or the save failed (shown once).
bool WriteCalcSettings(AppState &state, std::string_view path);

// The settings' own save: the project's date and settings name, and the section into the
// settings file and into the project file, saved as one. False as WriteCalcSettings.
bool SaveCalcSettings(AppState &state);

// The section into the file at `path` through the batch, and the active layer into the product
// file when it goes there (a keyed product file that exists and is not the shared default).
void WriteCalcSettingsSections(const AppState &state, FileBatch &batch, std::string_view path);

} // namespace caldon
