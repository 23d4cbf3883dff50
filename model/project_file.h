#pragma once
// The project file (".kel"): section [Projectsettings] with the project record, next to full
// copies of the product, the process and the calculation settings; and the project operations
// of the project commands: new, open, save, restore.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "model/project_records.h"

namespace caldon {

struct AppState;
class FileBatch;
class KeyedFileReader;
class KeyedFileWriter;

inline constexpr const char *kProjectSection = "Projectsettings";
// Names of a new project's parts. The product is a keyed product file.
inline constexpr const char *kDefaultProductName = "default.pdx";
inline constexpr const char *kDefaultProcessName = "default.prx";
inline constexpr const char *kDefaultSettingsName = "default.cax";
inline constexpr const char *kDefaultReportName = "default.rtf";
inline constexpr const char *kProjectFilter = "Caldon project (*.kel)|*.kel";

// Dates in the program's language (1, or 0, is Dutch; the others take the English forms), in
// local time: the long form "3 maart 2025" (English "3 March 2025") and the short form
// "03-03-2025" (English "03/03/25", month first).
std::string LongDateText(std::time_t when, int language);
std::string ShortDateText(std::time_t when, int language);
// Project.Date := today's date in the long form; the windows show it with the file dates.
void UpdateProjectDate(AppState &state);

// True when the project has a file; a project without one is first saved through save-as
// (false after Cancel there).
bool HaveProjectFile(AppState &state);

// Saves one part of the project in one pass: Project.Date (the one from before this save) and
// the part's name under `nameKey` into the project file, then what `writePart` writes through
// the batch; Project.Date is then brought up to today. False when a file failed (shown).
bool SaveProjectPart(AppState &state, const char *nameKey, const std::string &name,
                     const std::function<void(FileBatch &)> &writePart);

// The report's file name for a project file name: the file name (without folder) up to its
// first point, followed by ".rtf" ("Default.kel" gives "Default.rtf", "a.b.kel" gives
// "a.rtf"). A project without a name gets "default.rtf".
std::string ReportNameFor(std::string_view projectName);
// The full path of a report file of that name in the data folder's report folder (folder and
// file found in any letter case when they exist).
std::string ReportPathFor(std::string_view datapath, std::string_view reportName);
// Project.ReportName := the report's name for the project's name, and ReportFile built from it.
void NameReportAfterProject(AppState &state);

// ProductFile, ProcesFile and SettingsFile (and ReportFile when asked) from the data folder and
// the project's part names.
void BuildProjectPaths(AppState &state, bool withReport);

// Makes the current project a new, empty one (Project.Name and ProjectFile are left alone).
void InitNewProject(AppState &state);

// Reads the whole project from the project file: the record, the product, the process and the
// calculation settings, and loads the report when its file exists. A file whose counts or
// indices do not fit the tables is refused as a whole: Message(48), the path and the reason,
// and nothing loaded changes; false then. A part that cannot be read (its reader shows why)
// fails the whole project in the same way. A part name that is not a bare file name is
// refused with a message and that part gets its default name.
bool OpenProjectFile(AppState &state, std::string_view path);

// Writes the whole project into the project file and the process and calculation settings into
// their own files, each file's content built once and all saved as one (see FileBatch). A
// process or settings file still named after the shared default file is first given a name of
// its own through the save dialog; Cancel there stops the save before anything is written.
// True when every file was written: the change flags are then cleared and SavedProject :=
// Project. After a failed save (one message says which files were saved) the flags stay set.
bool SaveProjectFile(AppState &state, std::string_view path);

// target := source; the part paths built anew; ProjectChanged cleared; the report loaded when
// its file exists.
void SelectProjectRecord(AppState &state, ProjectRec &target, const ProjectRec &source);

// [Projectsettings] into Project (names checked as in OpenProjectFile); false after a fault.
bool ReadProjectSettings(AppState &state, std::string_view path);
bool ReadProjectSettings(AppState &state, std::string_view path, const KeyedFileReader &reader);
// Project into [Projectsettings]; false when the write failed (Message(27), shown).
bool WriteProjectSettings(AppState &state, std::string_view path);
// The same through a writer that other sections of the file go through as well.
void WriteProjectSettings(const AppState &state, KeyedFileWriter &writer);

} // namespace caldon
