#pragma once
// The checks of a value typed into a cell of the phase grid or the scan grid, and the commit
// that stores an accepted value: into the cell, into the process records, and into the change
// flags when something changed.
#include <string>

#include "model/input_check.h"

namespace caldon {

struct AppState;
class GridText;

// The fields of the phase and scan grids that have a number rule, and their rules; a value read
// from a file for one of these fields is held to the same rule.
enum class PhaseField {
  Time,
  Temperature,
  Humidity,
  Speed,
  Distance,
  Coefficient,
  Evaporation,
  Radiation,
  Pressure,
  ScanPhase
};
const FieldRule &PhaseFieldRule(PhaseField field);

// The cooling and soil layouts (fields are rows). May rewrite the text (a name cut to 21
// characters, a medium made 0 or 1, a cell that does not apply to the medium made Label(119)).
// A change of the medium between air flow and a fixed coefficient puts that phase's speed,
// distance and coefficient cells to their defaults (5 m/s, 1 m, 50 W/m2K); `othersChanged` says
// so. A refusal shows the field's range message (speed with a beep). No flag changes here.
bool CheckPhaseCell(AppState &state, GridText &grid, int row, int col, std::string &text,
                    bool *othersChanged = nullptr);
// The jar layout (fields are columns). The medium becomes one of the medium names; the end-time
// column refuses every value silently.
bool CheckJarPhaseCell(AppState &state, int row, int col, std::string &text);
// The scan grid. Date, time and minutes refuse every value with Message(58).
bool CheckScanCell(AppState &state, int col, std::string &text);

// The commit of the editor's text into a cell: true when the text (as the check left it) stands
// in the cell. A text equal to the cell's is accepted as it is, without a check and without a
// flag. Otherwise the layout's check runs; an accepted value is stored in the cell (marked
// edited), the phases are copied into the records, the end times follow, and the process is
// marked changed.
bool CommitPhaseCell(AppState &state, GridText &grid, int row, int col, std::string &text);
// The same for the scan grid: an accepted value goes into the scan's record (phase number,
// name, temperature, medium or pressure); nFasen follows the last scan's phase number.
bool CommitScanCell(AppState &state, GridText &grid, int row, int col, std::string &text);

// Cells the editor opens on: the fields of the phases (not the jar end time), the editable
// columns of the scan grid (1 to 5).
bool PhaseCellEditable(const AppState &state, const GridText &grid, int row, int col);
bool ScanCellEditable(const GridText &grid, int row, int col);

} // namespace caldon
