#pragma once
// The process in files: section [Proces] with the phases of the edition's layout, [SteriInfo]
// with the jar process settings and, for a measured profile, [Tracksense]. Process files
// (".prx"), templates (".psx") and project files hold the same sections.
#include <optional>
#include <string>
#include <string_view>

#include "model/begin_temps.h"

namespace caldon {

struct AppState;
struct FieldRefusal;
struct FieldRule;
struct ProcessState;
class KeyedFileReader;
class KeyedFileWriter;

inline constexpr const char *kProcessFilter = "KEL process (*.prx)|*.prx";

// The rule of the process start box (minutes before time 0), which a file's value is held to
// as well.
const FieldRule &ProcesStartRule();

// True for a template path: its last three characters are "psx" in any letter case.
bool IsProcessTemplate(std::string_view path);

// The counts of a process file checked before anything is read: the phase count against the
// edition's table and, for a measured profile, the scan count. The reason in words when the
// file breaks them.
std::optional<std::string> CheckProcessFile(const AppState &state, const KeyedFileReader &reader);

// Reads a process, template or project file into the process records. A file that breaks the
// counts is refused as a whole (Message(48), path and reason); a value that does not fit its
// field (or is spelled "nan" or "inf"), or that the editor refuses (the start, and a phase's
// time, temperatures, humidity and pressures by the phase grid's rules; a phase never filled
// in holds 0, which is kept), gives Message(48) naming the key and the value, a damaged
// [Tracksense] section the messages of its reader. False in each case, and the loaded records are
// as they were. A missing file, section or key reads as its default without a message.
// In the jar editions the product's begin temperatures follow its filling values
// (FollowFillingValues); those it replaced are noted in `replaced`, or said (Message(116)) when
// the caller gives no list.
bool ReadProcess(AppState &state, std::string_view path, ReplacedBeginTemps *replaced = nullptr);
bool ReadProcess(AppState &state, std::string_view path, const KeyedFileReader &reader,
                 ReplacedBeginTemps &replaced);

// Why the reader would refuse the process once written, by the rows it is read with: the first
// value refused, in the order written; nothing when every value is taken. A measured profile's
// scans are not judged here.
std::optional<FieldRefusal> ProcessRefusal(const AppState &state, const ProcessState &process);

// Writes the process into the file, and the project's date and process name into the project
// file, both saved as one (see FileBatch). Without a project file the project's save-as runs
// first; false when it was cancelled (nothing is written) or the save failed (shown once).
bool WriteProcess(AppState &state, std::string_view path);

// The process's own save: the project's date and process name, and the process into its own
// file and into the project file, saved as one. False as WriteProcess.
bool StoreProcess(AppState &state);

// The process sections ([Proces], and [SteriInfo] with [Tracksense] in the jar editions)
// through a writer that other sections of the file go through as well.
void WriteProcessSections(const AppState &state, KeyedFileWriter &writer);

} // namespace caldon
