#pragma once
// What start-up, the end of the program and the data-folder command ask of the data model's
// settings and folder services.
#include <QString>

#include <string>

namespace caldon {

struct AppState;

// Reads the program settings of the edition (data folder, authorised folder, language, last
// project); false when the program ended while the user was asked for a folder.
bool LoadSettings(AppState &state);
// Writes the program settings of state.Edition.
void SaveSettings(AppState &state);
// First run: the data folder becomes "<edition> Data" in the documents folder (the program's own
// Data folder when there is no documents folder), is made, and receives a copy of the program's
// Data tree. A fault is shown; the start-up goes on.
void CreateUserDataFolder(AppState &state, const QString &documentsDir);
// Copies the folder tree `source` into `target` (both ending with a separator), asking before a
// file is replaced.
void CopyTree(AppState &state, const std::string &source, const std::string &target);

// The project record and its files: a new project, reading and writing a project file, and
// the project record as last opened or saved.
void NewProjectRecord(AppState &state);
void ReadProjectFile(AppState &state, const std::string &path);
// True when the whole project was written.
bool WriteProjectFile(AppState &state, const std::string &path);
void RestoreProjectRecord(AppState &state);

}  // namespace caldon
