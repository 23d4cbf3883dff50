#pragma once
// The user's own folders on this system: the program's configuration folder, the documents
// folder and the folder of the save journals, found from the environment and the user
// database. The settings file and the save machinery both stand on these.
#include <cstdint>
#include <string>

namespace caldon {

inline constexpr const char *kConfigFolderName = "caldon"; // the program's own configuration folder
inline constexpr int kDocumentsFolder = 5; // the special-folder number of the documents folder

// A folder named without its trailing separators (one "/" stays), and one with a trailing
// separator (an empty name stays empty).
std::string WithoutTrailingSeparator(std::string p);
std::string WithTrailingSeparator(std::string p);

// The user's home folder (~ below), without a trailing separator: $HOME when it is an absolute
// path, else the home that the user database gives this user (HOME may be unset or empty) when
// that folder stands; empty when neither is known. The settings, documents and journal folders
// all stand on it.
std::string UserHome();
// The home that the user database names for this user while HOME gives none, when that folder
// is not there (so that UserHome knows none); empty otherwise.
std::string MissingUserHome();

// The folder of the settings file, without a trailing separator: "caldon" in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config). 1, or 0 with an empty path when
// neither is known.
std::int32_t GetWindowsFolder(std::string &path);
// The file-system path of a special folder, without a trailing separator. Number 5, the user's
// documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of the desktop's
// user-dirs file, else ~/Documents. Other numbers are unknown.
void GetSpecialFolderPath(int number, std::string &path, bool &success);

// The user's own folder of save journals, without a trailing separator: "caldon" in the
// user's state folder ($XDG_STATE_HOME, else ~/.local/state); the settings folder's "journals"
// when neither is known, empty when that is not known either.
std::string SaveJournalFolder();

} // namespace caldon
