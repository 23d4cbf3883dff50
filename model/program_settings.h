#pragma once
// The program settings and the data folder: the settings file of the edition in the user's
// configuration folder, the user's documents folder, the folder choosers, the copy of a folder
// tree and the first-run set-up of a new user's data folder.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/save_file_replace.h"

namespace caldon {

struct AppState;

inline constexpr const char *kSettingsSection = "Caldon settings";

// The messages of the start-up's folders: the home that the user database names is not there
// (followed by it); the data folder is a link to where no folder stands ("%1": where it leads).
inline constexpr int kMessageMissingHome = 117;
inline constexpr int kMessageDataFolderLinkToNothing = 118;
inline constexpr const char *kAuthorisedFolder = "Authorised"; // in a jar edition's data tree

// The settings file: WinDir + Edition + ".ini".
std::string SettingsFilePath(const AppState &state);
// WinDir := the folder of the settings files (GetWindowsFolder) with a trailing separator.
// False when it is not known, as the user has no home folder: the user is told so (in
// language 1), WinDir is empty, and the program has nowhere to write anything of its own.
bool FindSettingsFolder(AppState &state);
// Tells the user that there is no home folder, so no place for the settings and the data, and
// names the home that the user database gives when that folder is not there
// (kMessageMissingHome).
void TellNoHomeFolder(AppState &state);
// True when the settings folder (WinDir) is this user's: the folder, or while it is not there the
// nearest folder above it that is (where it would be made), belongs to this user, its links
// followed; that folder above may also be a shared one (sticky, and this user may make folders
// in it, as /tmp). Otherwise (HOME or XDG_CONFIG_HOME names another user's home, or the folder
// cannot be looked at) the user is told so, in language 1: Message(114) with the folder, and
// Message(115). Nothing is made or written.
bool SettingsFolderIsOwn(AppState &state);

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
// with a separator), making the folders as needed and asking before a file is replaced; each
// file is written whole or not at all, and a fault names the file and why. A
// target equal to the source or inside it is refused with Message(16). False when a fault was
// shown (a No or a Cancel of the user is none).
bool CopyFolderTree(AppState &state, std::string_view source, std::string_view target);
// Copies the files of one folder; 1 to go on (also for a folder without files), 0 to stop at
// the user's Cancel, -1 to stop at a fault that was shown.
std::int16_t CopyFolderFiles(AppState &state, std::string_view source, std::string_view target);

// The copies that a first start makes beside the new data folder: "." + its name + "." + the
// process id + this suffix.
inline constexpr const char *kFolderCopySuffix = ".caldon-copy";
// A fault of CopyFolderWhole: why, and the file or folder at fault (a file by its path inside
// the tree).
struct FolderCopyFault {
  WriteError error = WriteError::None;
  std::string where;
};
// Copies the source tree (as CopyFolderTree takes it) into `target`, whole or not at all. A
// target that is not there, or an empty folder, is made from a copy beside it (beside the
// folder a link leads to) under a hidden name of this process, every file written and synced
// through the save machinery, and renamed into place once every file is there; in place of an
// empty folder the copy has the modes of a new folder, less what the empty folder withheld from
// the group and others (so a read-only one becomes writable for its user, a private one stays
// private). A target that is a link to where no folder stands is left as it is: BrokenLink,
// with the link. On a fault the copy is removed and the target stays as it was. The
// copies that a process which no longer runs left beside the target (a kill) are removed first.
// A folder that holds something already (or an empty one that cannot be replaced: its parent
// may not be written to, or it is a mount point) gets the files it lacks in place, each whole,
// and on a fault what the copy made there is removed again; a file that stands there is kept.
FolderCopyFault CopyFolderWhole(std::string_view source, std::string_view target);

// The data tree the program brings for the edition: program folder, "Data", the edition name.
std::string ShippedDataFolder(const AppState &state);

// The first-run set-up: the data folder "<edition> Data" in the documents folder, filled with a
// copy of the program's data tree; Project.Name := "Default.kel"; in the Mopkel edition the
// copied authorised folder becomes AuthDatapath. A new data folder, an empty one, or one that
// holds nothing of the user's where the sample data goes (only files of it as they are, as a
// set-up cut short leaves them) is filled whole or not at all (CopyFolderWhole), without a
// question; into a folder that holds files of the user's there the files are copied one by
// one, each whole and replaced only at the user's word. False after the message of a fault (no
// documents folder, as the user has no home; a data folder that is a link to where no folder
// stands, named with where it leads and what to do; a copy that failed): nothing then stands
// that a later start would take for a data folder, and the next start sets up again. Nothing is
// ever written into the program's own data tree.
bool CreateUserDataFolder(AppState &state);
// A new user's first start, once the language texts are read: CreateUserDataFolder, then, only
// when it succeeded, SaveProgramSettings, so that a set-up that failed is made again by the
// next start. False when the set-up failed (said why).
bool SetUpNewUser(AppState &state);

} // namespace caldon
