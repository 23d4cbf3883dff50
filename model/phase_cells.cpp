#include "model/phase_cells.h"

#include <algorithm>

#include "model/app_state.h"
#include "model/grid_text.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/phase_grid.h"
#include "model/text_util.h"

namespace caldon {

const FieldRule &PhaseFieldRule(PhaseField field) {
  // The distance must exceed 0: the range says so.
  static constexpr FieldRule kRules[] = {
      {{false, 2, 1, 3600, false}, " 1 - 3600 min "},    // Time
      {{true, 2, -60, 200, false}, " -60 / + 200 dgC "}, // Temperature
      {{false, 2, 0, 100, false}, " 0 / 100 % RH"},      // Humidity
      {{false, 2, 0, 25, false}, " 0 - 25 m/s"},         // Speed
      {{false, 2, 0, 1, true}, " > 0 - 1 m."},           // Distance
      {{false, 2, 0, 25000, false}, " 0 - 25000 W/m2K"}, // Coefficient
      {{false, 2, 0, 1, false}, " 0 - 1"},               // Evaporation
      {{false, 2, 0, 1, false}, " 0 - 1 "},              // Radiation
      {{false, 6, 0.1, 5, false}, " 0.1 / 5 bara "},     // Pressure
      {{false, 0, 1, 20, false}, " 1 / 20 "},            // ScanPhase
  };
  return kRules[static_cast<int>(field)];
}

namespace {

constexpr std::size_t kNameWidth = 21;

using Field = FieldRule;
const Field &kTime = PhaseFieldRule(PhaseField::Time);
const Field &kTemp = PhaseFieldRule(PhaseField::Temperature);
const Field &kHumidity = PhaseFieldRule(PhaseField::Humidity);
const Field &kSpeed = PhaseFieldRule(PhaseField::Speed);
const Field &kDistance = PhaseFieldRule(PhaseField::Distance);
const Field &kCoefficient = PhaseFieldRule(PhaseField::Coefficient);
const Field &kEvaporation = PhaseFieldRule(PhaseField::Evaporation);
const Field &kRadiation = PhaseFieldRule(PhaseField::Radiation);
const Field &kPressure = PhaseFieldRule(PhaseField::Pressure);
const Field &kScanPhase = PhaseFieldRule(PhaseField::ScanPhase);
// Radiation, ground water and k-value of the soil layout have no upper bound; they are not
// negative.
constexpr Field kSoilValue{{false, 2, 0, 1e30, false}, " >= 0 "};

bool Check(AppState &s, std::string &text, const Field &field, bool beep = false) {
  return AcceptTypedNumber(s, text, field.rule, field.range, beep);
}

void CutName(std::string &text) {
  if (Utf8Length(text) > kNameWidth) text = Utf8Left(text, kNameWidth);
}

const std::string &Label(const AppState &s, int n) { return s.Program.Lang.Label[n]; }

// The medium of a column of the cooling layouts, as its cell holds it.
bool FixedCoefficientInColumn(const GridText &grid, int col) {
  return IsFixedCoefficient(static_cast<float>(LeadingNumber(grid.TextMatrix(6, col))));
}

void SetOther(GridText &grid, int row, int col, const std::string &text, bool &changed) {
  if (grid.TextMatrix(row, col) != text) changed = true;
  grid.SetTextMatrix(row, col, text);
  grid.SetEdited(row, col, true);
}

} // namespace

bool CheckPhaseCell(AppState &s, GridText &grid, int row, int col, std::string &text,
                    bool *othersChanged) {
  bool others = false;
  const bool soil = PhaseLayoutOf(s) == PhaseLayout::Soil;
  bool ok = false;
  switch (row) {
    case 1:
      CutName(text);
      ok = true;
      break;
    case 2: ok = Check(s, text, kTime); break;
    case 3:
    case 4: ok = Check(s, text, kTemp); break;
    case 5: ok = Check(s, text, kHumidity); break;
    case 6: {
      double value = LeadingNumber(text);
      if (value != 0 && value != 1) value = 0;
      text = SingleToText(static_cast<float>(value));
      // Only a change between air flow and a fixed coefficient brings the defaults of the new
      // medium; passing the cell keeps the phase's own values.
      const bool fixed = IsFixedCoefficient(static_cast<float>(value));
      if (fixed != FixedCoefficientInColumn(grid, col)) {
        const std::string &na = Label(s, 119);
        SetOther(grid, 7, col, fixed ? na : "5", others);
        SetOther(grid, 8, col, fixed ? na : "1", others);
        SetOther(grid, 9, col, fixed ? "50" : na, others);
      }
      ok = true;
      break;
    }
    case 7:
    case 8:
      if (FixedCoefficientInColumn(grid, col)) {
        text = Label(s, 119);
        ok = true;
      } else {
        ok = row == 7 ? Check(s, text, kSpeed, true) : Check(s, text, kDistance);
      }
      break;
    case 9:
      if (FixedCoefficientInColumn(grid, col)) {
        ok = Check(s, text, kCoefficient);
      } else {
        text = Label(s, 119);
        ok = true;
      }
      break;
    case 10: ok = Check(s, text, kEvaporation); break;
    case 11: ok = Check(s, text, kRadiation); break;
    case 12:
    case 13:
    case 14: ok = soil && Check(s, text, kSoilValue); break;
    default: ok = false; break;
  }
  if (othersChanged) *othersChanged = others;
  return ok;
}

bool CheckJarPhaseCell(AppState &s, int row, int col, std::string &text) {
  switch (col) {
    case 1: CutName(text); return true;
    case 2:
    case 3: return Check(s, text, kTemp);
    case 4: {
      const std::string two = ToUpperAscii(Utf8Left(text, 2));
      int label = 164; // air, also for anything not recognised
      if (two == "SP")
        label = 165;
      else if (two == "ST")
        label = 174;
      else if (two == "WA")
        label = 166;
      text = Label(s, label);
      return true;
    }
    case 5:
    case 6: return Check(s, text, kPressure);
    case 7: return Check(s, text, kTime);
    default: return false;
  }
}

bool CheckScanCell(AppState &s, int col, std::string &text) {
  switch (col) {
    case 1: return Check(s, text, kScanPhase);
    case 2: CutName(text); return true;
    case 3: return Check(s, text, kTemp);
    case 4: {
      const std::string first = ToUpperAscii(Utf8Left(text, 1));
      int label = 164;
      if (first == "S")
        label = 165;
      else if (first == "W")
        label = 166;
      text = Label(s, label);
      return true;
    }
    case 5: return Check(s, text, kPressure);
    case 6:
    case 7:
    case 8:
      s.Windows.Prompt().ShowMessage(s.Program.Lang.Message[58], s.Program.Lang.Caption[15],
                                     MsgIcon::None);
      return false;
    default: return false;
  }
}

bool PhaseCellEditable(const AppState &s, const GridText &grid, int row, int col) {
  if (row < 1 || col < 1 || row >= grid.Rows() || col >= grid.Cols()) return false;
  switch (PhaseLayoutOf(s)) {
    case PhaseLayout::Cooling: return row <= 11;
    case PhaseLayout::Soil: return row <= 14;
    case PhaseLayout::Jar: return col <= 7;
    case PhaseLayout::Scans: break;
  }
  return false;
}

bool ScanCellEditable(const GridText &grid, int row, int col) {
  return row >= 1 && row < grid.Rows() && col >= 1 && col <= 5;
}

bool CommitPhaseCell(AppState &s, GridText &grid, int row, int col, std::string &text) {
  const PhaseLayout layout = PhaseLayoutOf(s);
  if (layout == PhaseLayout::Scans) return false;
  const std::string before = grid.TextMatrix(row, col);
  const bool editable = PhaseCellEditable(s, grid, row, col);
  if (editable && text == before) return true;
  bool others = false;
  const bool ok = layout == PhaseLayout::Jar ? CheckJarPhaseCell(s, row, col, text)
                                             : CheckPhaseCell(s, grid, row, col, text, &others);
  if (!ok || !editable) return false;
  grid.SetTextMatrix(row, col, text);
  grid.SetEdited(row, col, true);
  GetActProc(s, grid, s.Doc.Process.nFasen);
  ShowEndTimes(s, grid);
  if (text != before || others) MarkProcessChanged(s);
  return true;
}

bool CommitScanCell(AppState &s, GridText &grid, int row, int col, std::string &text) {
  ProcessState &pr = s.Doc.Process;
  const std::string before = grid.TextMatrix(row, col);
  const bool editable = ScanCellEditable(grid, row, col) && row <= pr.nTrackScans &&
                        row < static_cast<int>(pr.TrackScans.size());
  if (editable && text == before) return true;
  if (!CheckScanCell(s, col, text) || !editable) return false;
  grid.SetTextMatrix(row, col, text);
  grid.SetEdited(row, col, true);
  TrackScanRec &scan = pr.TrackScans[static_cast<std::size_t>(row - 1)];
  switch (col) {
    case 1: scan.FaseNr = RoundToInt16(LeadingNumber(text)); break;
    case 2: scan.FaseName = text; break;
    case 3: scan.Temp = static_cast<float>(LeadingNumber(text)); break;
    case 4: scan.Medium = text; break;
    case 5: scan.Pres = static_cast<float>(LeadingNumber(text)); break;
    default: break;
  }
  // The last scan sets the phase count, and the spare entry after it carries its phase.
  if (row == pr.nTrackScans) {
    pr.nFasen = scan.FaseNr;
    if (pr.TrackScans.size() > static_cast<std::size_t>(row)) {
      TrackScanRec &spare = pr.TrackScans[static_cast<std::size_t>(row)];
      spare.FaseNr = scan.FaseNr;
      spare.FaseName = scan.FaseName;
      spare.Medium = scan.Medium;
    }
  }
  if (text != before) MarkProcessChanged(s);
  return true;
}

} // namespace caldon
