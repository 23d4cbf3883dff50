#pragma once
// What the project file's parts share with the project file: the project section and the
// names of a new project's parts, the project date, and the saving of one part together with
// the project file, which holds a full copy of it. The part files (product, process,
// calculation settings) write through this; the project file itself builds on them.
#include <functional>
#include <string>

namespace caldon {

struct AppState;
class FileBatch;

inline constexpr const char *kProjectSection = "Projectsettings";
// Names of a new project's parts. The product is a keyed product file.
inline constexpr const char *kDefaultProductName = "default.pdx";
inline constexpr const char *kDefaultProcessName = "default.prx";
inline constexpr const char *kDefaultSettingsName = "default.cax";
inline constexpr const char *kDefaultReportName = "default.rtf";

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

} // namespace caldon
