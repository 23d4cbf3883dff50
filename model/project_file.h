#pragma once
// The project file (".kel"): section [Projectsettings] with the project record, next to full
// copies of the product, the process and the calculation settings; and the project operations
// of the project commands: new, open, save, restore.
#include <string>
#include <string_view>

#include "model/project_records.h"

namespace caldon {

struct AppState;
class FileBatch;
class KeyedFileReader;
class KeyedFileWriter;

inline constexpr const char *kProjectFilter = "Caldon project (*.kel)|*.kel";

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
