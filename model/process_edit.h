#pragma once
// Edits of the process as a whole: its description, start time and phase count, the jar
// editions' F0 values, and the reading of a process file in place of the current process.
#include <string>
#include <string_view>

#include "model/input_check.h"

namespace caldon {

struct AppState;
class GridText;

// The description as the user types it; the process is marked changed.
void EditProcesDescript(AppState &state, const std::string &text);

// The start time box as the user types it, judged at every change: a number with an optional
// minus and at most 2 decimals from -60 to 0 becomes ProcesStart (rounded to a whole minute,
// halves to even; a lone "-" or "." counts as 0) and the process is marked changed. Anything
// else is refused with the range message and changes nothing: false then, and the box is to
// show again what it held before the change.
bool EditProcesStart(AppState &state, const std::string &text);
// A start time from a file outside -60..0: the range message, and ProcesStart becomes 0. No flag
// changes. False when it was refused.
bool CheckStoredProcesStart(AppState &state);

// The jar editions' F0 boxes (1 reference temperature, 2 z value), checked when left. A valid
// value that differs from the stored one is stored and marks the process changed; an invalid
// one sounds a beep, shows the range message and the box gets the stored value back. A text
// equal to `shown` (what the page put there) is not judged. False when refused.
bool CheckF0Box(AppState &state, int index, std::string &text, const std::string &shown);

// The phase count from the slider. Fewer phases than nFasen asks first (Message(5), Yes/No); No
// changes nothing and gives false. Otherwise the grid is reshaped (added phases take the values
// of the last phase) and, when the count changed, the process is marked changed.
bool ChangePhaseCount(AppState &state, GridText &grid, int count);

// Whether a phase count fits the edition's table (1 to 10, jar editions 1 to 20); a measured
// profile needs scans instead. The reason in words when it does not.
std::string ProcessCountProblem(const AppState &state);

// What a process put in place of the current one (new, opened) resets: the project names
// another process and counts as changed, a paused run and final results no longer belong to
// it, and the report is built anew. The process counts as unchanged, unless
// `keepsChangeFlag` (a jar process begun from a template or a measured profile, which was
// marked changed as it was begun).
void MarkProcessReplaced(AppState &state, bool keepsChangeFlag = false);
// What a saved process resets: the report is built anew when the process had changed since it
// was last saved, and the process counts as unchanged.
void MarkProcessSaved(AppState &state);

// Reads a process file in place of the current process. A file that cannot be read, or whose
// phase count (or scan count) does not fit, is refused with Message(48), the path and the reason,
// and the process stays as it was: false then.
bool LoadProcessFile(AppState &state, std::string_view path);

} // namespace caldon
