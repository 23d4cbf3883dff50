#include "model/phase_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/grid_text.h"
#include "model/helpers.h"
#include "model/number_format.h"

namespace caldon {

namespace {

constexpr int kCoolingRows = 12; // header row and fields 1..11
constexpr int kSoilRows = 15;    // and the soil's fields 12..14
constexpr int kJarCols = 9;      // phase number, fields 1..7 and the end time
constexpr int kScanCols = 9;
constexpr double kFieldColumnWidth = 2100; // twips: the field names of the cooling layouts
constexpr const char *kOneDecimal = "###0.0";

// Widths of the jar layout's columns and of the scan grid's columns, twips.
constexpr double kJarWidths[kJarCols] = {500, 1700, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
constexpr double kScanWidths[kScanCols] = {750, 500, 1800, 1000, 1000, 1000, 1150, 1000, 1000};

// A number as the grid shows it: the short form, never as an exponent, so that a cell takes back
// what it shows ("10000000", where the short form writes 1E+07).
std::string Gen(float value) { return SingleToPlainText(value); }
float Num(const std::string &text) { return static_cast<float>(LeadingNumber(text)); }

const std::string &Label(const AppState &s, int n) { return s.Program.Lang.Label[n]; }

std::string PhaseHeader(const AppState &s, int phase) {
  return Label(s, 43) + std::to_string(phase);
}

std::string MediumHeader(const AppState &s) { return Label(s, 84) + " " + Label(s, 85); }

int TableSize(const AppState &s) { return MaxPhases(s.Program.Edition); }

// nFasen held to what the edition's table and the grid can show.
int ShownPhases(const AppState &s) {
  return std::clamp<int>(s.Doc.Process.nFasen, 0, TableSize(s));
}

// The records of the cooling and soil layouts: a cooling phase is the start of a soil phase.
FaseRec &CoolingRecord(AppState &s, int phase) {
  const auto i = static_cast<std::size_t>(phase - 1);
  return PhaseLayoutOf(s) == PhaseLayout::Soil ? s.Doc.Process.SoilFases[i]
                                               : s.Doc.Process.Fases[i];
}
const FaseRec &CoolingRecord(const AppState &s, int phase) {
  return CoolingRecord(const_cast<AppState &>(s), phase);
}

void FieldHeaders(const AppState &s, GridText &grid) {
  static constexpr int kLabels[] = {27, 28, 29, 30, 31, 34, 33, 32, 35, 36, 37, 40, 41, 42};
  grid.SetTextMatrix(0, 0, Label(s, 44));
  for (int row = 1; row < grid.Rows() && row <= 14; ++row) {
    std::string text = Label(s, kLabels[row - 1]);
    if (row == 9) text += " [W/m2K]";
    grid.SetTextMatrix(row, 0, text);
  }
}

// Width of a phase column of the cooling layouts: a quarter of what the field column leaves.
double PhaseColumnWidth(const GridText &grid) {
  return std::nearbyint(std::fabs((grid.WidthTwips() - 2200) / 4));
}

void PhaseColumnHeader(const AppState &s, GridText &grid, int phase) {
  grid.SetTextMatrix(0, phase, PhaseHeader(s, phase));
  if (grid.WidthTwips() > 0) grid.SetColWidth(phase, PhaseColumnWidth(grid));
}

void JarRowNumber(GridText &grid, int phase) {
  grid.SetTextMatrix(phase, 0, std::to_string(phase));
}

void SetCell(GridText &grid, int row, int col, const std::string &text) {
  grid.SetTextMatrix(row, col, text);
  grid.SetEdited(row, col, false);
}

} // namespace

PhaseLayout PhaseLayoutOf(const AppState &state) {
  const EditionInfo &e = EditionOf(state.Program.Edition);
  if (e.phaseTable == PhaseTableKind::Cooling) return PhaseLayout::Cooling;
  if (e.phaseTable == PhaseTableKind::Jar)
    return e.importsMeasuredProfile && state.Doc.Process.JarInfo.ProcesType == 3
               ? PhaseLayout::Scans
               : PhaseLayout::Jar;
  return PhaseLayout::Soil;
}

int GridPhaseCount(const AppState &state, const GridText &grid) {
  switch (PhaseLayoutOf(state)) {
    case PhaseLayout::Cooling:
    case PhaseLayout::Soil: return std::max(grid.Cols() - 1, 0);
    case PhaseLayout::Jar: return std::max(grid.Rows() - 1, 0);
    case PhaseLayout::Scans: break;
  }
  return 0;
}

void ShowPhase(const AppState &s, GridText &grid, int phase) {
  if (phase < 1 || phase > TableSize(s)) return;
  const auto i = static_cast<std::size_t>(phase - 1);
  const std::string &na = Label(s, 119);
  switch (PhaseLayoutOf(s)) {
    case PhaseLayout::Cooling:
    case PhaseLayout::Soil: {
      const FaseRec &f = CoolingRecord(s, phase);
      const bool fixed = IsFixedCoefficient(f.Medium);
      SetCell(grid, 1, phase, f.ProcName.Trimmed());
      SetCell(grid, 2, phase, Gen(f.Time));
      SetCell(grid, 3, phase, Gen(f.TempS));
      SetCell(grid, 4, phase, Gen(f.TempE));
      SetCell(grid, 5, phase, Gen(f.Vocht));
      SetCell(grid, 6, phase, Gen(f.Medium));
      SetCell(grid, 7, phase, fixed ? na : Gen(f.Snelheid));
      SetCell(grid, 8, phase, fixed ? na : Gen(f.Afstand));
      SetCell(grid, 9, phase, fixed ? Gen(f.WO_coef) : na);
      SetCell(grid, 10, phase, Gen(f.SO_coef));
      SetCell(grid, 11, phase, Gen(f.Zicht));
      if (PhaseLayoutOf(s) == PhaseLayout::Soil) {
        const SoilFaseRec &soil = s.Doc.Process.SoilFases[i];
        SetCell(grid, 12, phase, Gen(soil.Straling));
        SetCell(grid, 13, phase, Gen(soil.Grondwater));
        SetCell(grid, 14, phase, Gen(soil.K_waarde));
      }
      return;
    }
    case PhaseLayout::Jar: {
      const JarFaseRec &f = s.Doc.Process.JarFases[i];
      JarRowNumber(grid, phase);
      SetCell(grid, phase, 1, f.ProcName.Trimmed());
      SetCell(grid, phase, 2, Gen(f.TempS));
      SetCell(grid, phase, 3, Gen(f.TempE));
      SetCell(grid, phase, 4, f.Medium.str());
      SetCell(grid, phase, 5, Gen(f.DrukS));
      SetCell(grid, phase, 6, Gen(f.DrukE));
      SetCell(grid, phase, 7, FormatNumber(f.Time, kOneDecimal, '.'));
      return;
    }
    case PhaseLayout::Scans: return;
  }
}

void ShowEndTimes(const AppState &s, GridText &grid) {
  if (PhaseLayoutOf(s) != PhaseLayout::Jar) return;
  const int phases = std::min(GridPhaseCount(s, grid), TableSize(s));
  for (int r = 1; r <= phases; ++r) {
    const float time = s.Doc.Process.JarFases[static_cast<std::size_t>(r - 1)].Time;
    std::string text;
    if (r == 1)
      text = Gen(static_cast<float>(s.Doc.Process.ProcesStart) + time);
    else
      text = FormatNumber(LeadingNumber(grid.TextMatrix(r - 1, 8)) + static_cast<double>(time),
                          kOneDecimal, '.');
    SetCell(grid, r, 8, text);
  }
}

void FillPhaseGrid(const AppState &s, GridText &grid) {
  const int phases = ShownPhases(s);
  switch (PhaseLayoutOf(s)) {
    case PhaseLayout::Cooling:
    case PhaseLayout::Soil:
      grid.SetCols(phases + 1);
      grid.SetRows(PhaseLayoutOf(s) == PhaseLayout::Soil ? kSoilRows : kCoolingRows);
      for (int c = 1; c <= phases; ++c) PhaseColumnHeader(s, grid, c);
      grid.SetColWidth(0, kFieldColumnWidth);
      FieldHeaders(s, grid);
      break;
    case PhaseLayout::Jar: {
      grid.SetRows(phases + 1);
      grid.SetCols(kJarCols);
      for (int r = 1; r <= phases; ++r) JarRowNumber(grid, r);
      const int headers[kJarCols] = {43, 27, 29, 30, 0, 38, 39, 162, 163};
      for (int c = 0; c < kJarCols; ++c) {
        grid.SetTextMatrix(0, c, c == 4 ? MediumHeader(s) : Label(s, headers[c]));
        grid.SetColWidth(c, kJarWidths[c]);
      }
      break;
    }
    case PhaseLayout::Scans: return;
  }
  for (int phase = 1; phase <= phases; ++phase) ShowPhase(s, grid, phase);
  ShowEndTimes(s, grid);
}

void GetActProc(AppState &s, const GridText &grid, int count) {
  const PhaseLayout layout = PhaseLayoutOf(s);
  if (layout == PhaseLayout::Scans) return;
  count = std::clamp(count, 0, std::min(GridPhaseCount(s, grid), TableSize(s)));
  auto name = [](const std::string &text) { return std::string(TrimRightBlanks(text)); };
  for (int phase = 1; phase <= count; ++phase) {
    const auto i = static_cast<std::size_t>(phase - 1);
    if (layout == PhaseLayout::Jar) {
      JarFaseRec &f = s.Doc.Process.JarFases[i];
      const int r = phase;
      f.ProcName = name(grid.TextMatrix(r, 1));
      f.TempS = Num(grid.TextMatrix(r, 2));
      f.TempE = Num(grid.TextMatrix(r, 3));
      f.Medium = grid.TextMatrix(r, 4);
      f.DrukS = Num(grid.TextMatrix(r, 5));
      f.DrukE = Num(grid.TextMatrix(r, 6));
      // The time is shown rounded to one decimal: the cell speaks for the record only once the
      // user has typed into it, or when it no longer shows the record's time.
      const std::string time = grid.TextMatrix(r, 7);
      if (grid.Edited(r, 7) || time != FormatNumber(f.Time, kOneDecimal, '.')) f.Time = Num(time);
      continue;
    }
    FaseRec &f = CoolingRecord(s, phase);
    const int c = phase;
    f.ProcName = name(grid.TextMatrix(1, c));
    f.Time = Num(grid.TextMatrix(2, c));
    f.TempS = Num(grid.TextMatrix(3, c));
    f.TempE = Num(grid.TextMatrix(4, c));
    f.Vocht = Num(grid.TextMatrix(5, c));
    f.Medium = Num(grid.TextMatrix(6, c));
    if (IsFixedCoefficient(f.Medium)) {
      f.Snelheid = 0;
      f.Afstand = 0;
      f.WO_coef = Num(grid.TextMatrix(9, c));
    } else {
      f.Snelheid = Num(grid.TextMatrix(7, c));
      f.Afstand = Num(grid.TextMatrix(8, c));
      f.WO_coef = 0;
    }
    f.SO_coef = Num(grid.TextMatrix(10, c));
    f.Zicht = Num(grid.TextMatrix(11, c));
    if (layout == PhaseLayout::Soil) {
      SoilFaseRec &soil = s.Doc.Process.SoilFases[i];
      soil.Straling = Num(grid.TextMatrix(12, c));
      soil.Grondwater = Num(grid.TextMatrix(13, c));
      soil.K_waarde = Num(grid.TextMatrix(14, c));
    }
  }
}

void SetGridPhaseCount(AppState &s, GridText &grid, int count) {
  const PhaseLayout layout = PhaseLayoutOf(s);
  if (layout == PhaseLayout::Scans) return;
  count = std::clamp(count, 1, TableSize(s));
  const int before = std::min(GridPhaseCount(s, grid), TableSize(s));
  // The records hold what the grid shows before it is reshaped.
  GetActProc(s, grid, before);
  ProcessState &pr = s.Doc.Process;
  pr.nFasen = static_cast<std::int16_t>(count);
  if (layout == PhaseLayout::Jar)
    grid.SetRows(count + 1);
  else
    grid.SetCols(count + 1);
  for (int phase = before + 1; phase <= count; ++phase) {
    const auto i = static_cast<std::size_t>(phase - 1);
    if (before >= 1) {
      const auto last = static_cast<std::size_t>(before - 1);
      switch (layout) {
        case PhaseLayout::Cooling: pr.Fases[i] = pr.Fases[last]; break;
        case PhaseLayout::Soil: pr.SoilFases[i] = pr.SoilFases[last]; break;
        case PhaseLayout::Jar: pr.JarFases[i] = pr.JarFases[last]; break;
        case PhaseLayout::Scans: break;
      }
    }
    if (layout != PhaseLayout::Jar) PhaseColumnHeader(s, grid, phase);
    ShowPhase(s, grid, phase);
  }
  ShowEndTimes(s, grid);
}

void FillScanGrid(AppState &s, GridText &grid) {
  ProcessState &pr = s.Doc.Process;
  const int scans = std::clamp<int>(pr.nTrackScans, 0,
                                    std::max<int>(static_cast<int>(pr.TrackScans.size()) - 1, 0));
  grid.SetRows(scans + 1);
  grid.SetCols(kScanCols);
  const std::string headers[kScanCols] = {"ScanNr",     Label(s, 43),    Label(s, 27),
                                          Label(s, 74), MediumHeader(s), Label(s, 38),
                                          Label(s, 4),  Label(s, 47),    Label(s, 163)};
  for (int c = 0; c < kScanCols; ++c) {
    grid.SetTextMatrix(0, c, headers[c]);
    grid.SetColWidth(c, kScanWidths[c]);
  }
  for (int r = 1; r <= scans; ++r) {
    const TrackScanRec &scan = pr.TrackScans[static_cast<std::size_t>(r - 1)];
    grid.SetTextMatrix(r, 0, std::to_string(r));
    SetCell(grid, r, 1, std::to_string(scan.FaseNr));
    SetCell(grid, r, 2, std::string(TrimRightBlanks(scan.FaseName)));
    SetCell(grid, r, 3, FormatNumber(scan.Temp, "####.00", '.'));
    SetCell(grid, r, 4, scan.Medium);
    SetCell(grid, r, 5, FormatNumber(scan.Pres, "###.0000", '.'));
    SetCell(grid, r, 6, scan.DateText);
    SetCell(grid, r, 7, scan.TimeText);
    SetCell(grid, r, 8, FormatNumber(scan.TimeMin, "####.0", '.'));
  }
  pr.nFasen = scans > 0 ? pr.TrackScans[static_cast<std::size_t>(scans - 1)].FaseNr : 0;
}

} // namespace caldon
