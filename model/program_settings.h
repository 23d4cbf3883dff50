#pragma once
// The program settings and the data folder: the settings file of the edition in the user's
// configuration folder, the user's documents folder, the folder choosers, the copy of a folder
// tree and the first-run set-up of a new user's data folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

struct AppState;

inline constexpr const char *kSettingsSection = "Caldon settings";
inline constexpr const char *kAuthorisedFolder = "Authorised"; // in a jar edition's data tree

// The settings file: WinDir + Edition + ".ini".
std::string SettingsFilePath(const AppState &state);
// WinDir := the folder of the settings files (GetWindowsFolder) with a trailing separator.
// False when it is not known, as the user has no home folder: the user is told so (in
// language 1), WinDir is empty, and the program has nowhere to write anything of its own.
bool FindSettingsFolder(AppState &state);
// Tells the user that there is no home folder, so no place for the settings and the data.
void TellNoHomeFolder(AppState &state);

// Reads Datapath, AuthDatapath (Mopkel), Language and the last project (Project.Name) from the
// settings file; a missing folder or last project is reported (in language 1) and the user
// chooses again. False when the user left a folder chooser with Cancel (the start-up ends).
bool LoadProgramSettings(AppState &state);
// Writes the settings file (and its folder when missing); false when a write failed.
bool SaveProgramSettings(AppState &state);

// Lets the user choose a data folder by a file in it; the folder must hold "Default.kel".
// Project.Name := "Default.kel". False when the user gave up (Cancel, then No).
bool ChooseDataFolder(AppState &state);
// Lets the user choose the authorised folder by its component database. False when the user
// gave up (Cancel, then Cancel again).
bool ChooseAuthFolder(AppState &state);

// Names of the ordinary files and of the sub-folders of a folder, sorted; hidden (dot) entries
// are left out and links to folders are not followed. False when the folder cannot be listed.
bool ListFolderFiles(std::string_view folder, std::vector<std::string> &names);
bool ListSubfolders(std::string_view folder, std::vector<std::string> &names);

// Copies every file of the source folder and of all its sub-folders into the target (both end
// with a separator), making the folders as needed and asking before a file is replaced. A
// target equal to the source or inside it is refused with Message(16).
void CopyFolderTree(AppState &state, std::string_view source, std::string_view target);
// Copies the files of one folder; 1 to go on (also for a folder without files), 0 to stop.
std::int16_t CopyFolderFiles(AppState &state, std::string_view source, std::string_view target);

// The data tree the program brings for the edition: program folder, "Data", the edition name.
std::string ShippedDataFolder(const AppState &state);

// The first-run set-up: the data folder "<edition> Data" in the documents folder, filled with a
// copy of the program's data tree; Project.Name := "Default.kel"; in the Mopkel edition the
// copied authorised folder becomes AuthDatapath. A fault shows "Error with creating User Data
// Directory"; false then. Without a documents folder (the user has no home) the user is told
// so and false is given: nothing is ever written into the program's own data tree.
bool CreateUserDataFolder(AppState &state);

} // namespace caldon
