#pragma once
// The process page's grids as texts: the phase grid in the layout of the edition and the grid of
// a measured profile's scans, filled from the process records, and the phase grid read back into
// the phase records.
//
// Layouts of the phase grid:
//   Cooling, Soil  phases are columns 1..nFasen, fields are rows (11 rows; soil 14)
//   Jar            phases are rows 1..nFasen, fields are columns 1..7, column 8 the end time
//   Scans          a measured profile of the jar editions: the scan grid holds the process
#include <string>

namespace caldon {

struct AppState;
class GridText;

enum class PhaseLayout { Cooling, Soil, Jar, Scans };
// The layout of the state's edition and process type.
PhaseLayout PhaseLayoutOf(const AppState &state);

// A phase whose Medium is exactly 1 has a fixed heat-transfer coefficient; every other value
// (normally 0) means air flow, described by speed and distance.
inline bool IsFixedCoefficient(float medium) { return medium == 1.0f; }

// Number of phases the grid holds in its layout (columns or rows beyond the fixed ones).
int GridPhaseCount(const AppState &state, const GridText &grid);

// The phase grid from the records: size, headers, column widths and the cells of phases
// 1..nFasen (a count outside the edition's table shows the phases the table holds). Nothing for
// a measured profile. Every cell is left unedited.
void FillPhaseGrid(const AppState &state, GridText &grid);
// The cells of phase `phase` (1-based) from its record; the cells are left unedited.
void ShowPhase(const AppState &state, GridText &grid, int phase);
// Jar layout: column 8, the end of each phase on the process clock. Row 1 is ProcesStart plus
// the first phase's time in the general form; each later row the number shown in the row above
// plus its own phase time, with one decimal, so the rounding carries down the column.
void ShowEndTimes(const AppState &state, GridText &grid);

// Copies phases 1..count of the grid into the phase records of the edition (nothing for a
// measured profile); records beyond the count keep their values. Numbers are read by the leading
// number rule, names cut to their record width. A jar phase time shown with one decimal is taken
// from the cell only when the user has edited that cell, so a stored 12.26 stays 12.26.
void GetActProc(AppState &state, const GridText &grid, int count);

// Reshapes the grid for `count` phases (within the edition's table) and sets nFasen. Phases
// added take the values of the last phase there was, in the records and in the grid; cut phases
// drop their cells, their records keep their values.
void SetGridPhaseCount(AppState &state, GridText &grid, int count);

// The grid of a measured profile: one row per scan (phase number, name, temperature, medium,
// pressure, date, time and minutes) under the headers. nFasen becomes the phase number of the
// last scan (0 without scans).
void FillScanGrid(AppState &state, GridText &grid);

} // namespace caldon
