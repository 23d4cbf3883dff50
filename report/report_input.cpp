// The input section of the report: project, product, process and calculation settings.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>

#include "model/app_state.h"
#include "model/date_text.h"
#include "model/helpers.h"
#include "model/number_format.h"
#include "model/paths.h"
#include "model/product_scaling.h"
#include "model/program_version.h"
#include "model/project_file.h"
#include "model/text_util.h"
#include "report/report_sections.h"
#include "report/section_lines.h"

namespace caldon {

using namespace report_lines;

// Only the date, time and version are set here; the other fields keep the values a default
// ReportContext gives them.
ReportContext ReportContext::Now(int language, std::time_t when) {
  ReportContext c;
  std::tm tm{};
  localtime_r(&when, &tm);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  c.dateText = ShortDateText(when, language);
  c.timeText = time;
  const ProgramVersion version = CurrentProgramVersion();
  c.versionMajor = version.major;
  c.versionMinor = version.minor;
  c.versionRevision = version.revision;
  return c;
}

namespace {

// The system the program runs on, as the report's version line names it.
#if defined(_WIN32)
constexpr const char *kPlatformName = "Windows";
#elif defined(__APPLE__)
constexpr const char *kPlatformName = "macOS";
#else
constexpr const char *kPlatformName = "Linux";
#endif

// Two texts of the language file as one phrase: trailing and leading blanks of the two meet in
// one blank, and an empty second text adds nothing.
std::string JoinWords(std::string_view first, std::string_view second) {
  const std::string_view a = TrimRightBlanks(first);
  const std::string_view b = TrimLeftBlanks(second);
  if (b.empty()) return std::string(a);
  return std::string(a) + " " + std::string(b);
}

// Writes the input section into the document as a fixed sequence of line groups and tables. It
// holds references only, so it lives just for the one Write call in WriteReportInput.
class InputWriter {
public:
  InputWriter(const AppState &state, const ReportContext &context, ReportDocument &doc)
      : s_(state), c_(context), doc_(doc), label_(state.Program.Lang.Label),
        button_(state.Program.Lang.Button), jar_(EditionOf(state.Program.Edition).hasJarProcess) {}

  // Jar editions add the filling and process-settings groups; every edition ends with the phase
  // table and the calculation settings, in this order.
  void Write() {
    Header();
    Product();
    if (jar_) Filling();
    Geometry();
    Scaling();
    Process();
    if (jar_) ProcessSettings();
    Line(kBlank);
    PhaseTable();
    CalcSettings();
  }

private:
  // Goes through AddReportLine, so the first line written on an empty document follows the empty
  // first line.
  void Line(std::string_view text) { doc_.AddReportLine(text); }
  std::string L(int n) const { return label_[n]; }
  std::string Number(double value, std::string_view pattern) const {
    // Numbers use the context's decimal mark, unlike the phase grid, which always uses '.'.
    return FormatNumber(value, pattern, c_.decimalMark);
  }
  std::string Number(float value, std::string_view pattern) const {
    return FormatNumber(value, pattern, c_.decimalMark);
  }

  void Header() {
    const ProjectRec &p = s_.Doc.Project;
    // Name, date and time are TAB-separated, giving a header line of three columns.
    Line(UpperText(L(96) + " " + L(176) + " " + button_[1] + " " + p.Name + "\t" + c_.dateText +
                   "\t" + c_.timeText));
    Line(kBlank);
    Line(UpperText(button_[1]) + "INFO");
    Line(s_.Program.Lang.Caption[1] + " : " + s_.Program.Edition + " for " + kPlatformName +
         ", version " + std::to_string(c_.versionMajor) + "." + std::to_string(c_.versionMinor) +
         std::to_string(c_.versionRevision));
    Line(L(1) + " : " + p.Name);
    Line(L(5) + " : " + p.Description);
    Line(L(7) + " : " + p.Editor);
    Line(L(4) + " : " + p.Date);
    Line(L(9) + " : " + p.Remarks);
    Line(kBlank);
  }

  void Product() {
    const ProductRec &prod = s_.Doc.Product;
    Line(UpperText(L(2)) + "INFO");
    Line(L(63) + " : " + s_.Doc.Project.ProductName);
    Line(L(4) + " : " + FileDateText(s_.Paths.ProductFile));
    Line(L(12) + " : " + prod.ProdName.str());
    Line(L(8) + " : " + prod.ProdDescript.str());
    Line(L(56) + " : " + prod.BaseGeometrie.str());
    Line(L(58) + " : " + General(long{prod.NrElements}) + " " + L(66) + " " +
         General(long{prod.NrLayers}) + " " + L(67));
    Line(kBlank);
  }

  void Filling() {
    const Documents &d = s_.Doc;
    Line("AFVULPARAMETERS");
    // The quantity and the word for the headspace are two texts; one blank between them.
    const auto headspace = [this](int quantity) { return JoinWords(L(quantity), L(86)); };
    Line(headspace(81) + ": " + General(d.Tkop) +
         " [\xC2\xB0"
         "C]");
    Line(headspace(82) + ": " + General(d.Pkop) + " [Bara] ");
    Line(headspace(83) + ": " + General(d.Vkop) + " [Vol%]");
    Line("VulTemp : " + General(d.VulTemp) +
         " [\xC2\xB0"
         "C]");
    Line("Pottemp : " + General(d.PotTemp) +
         " [\xC2\xB0"
         "C]");
    Line(kBlank);
  }

  // The dimension line with the linear factor f: lengths in 0.1 mm.
  void DimensionLine(double f, bool unscaled) {
    const ProductRec &prod = s_.Doc.Product;
    // Unscaled lengths are printed as the stored integers; scaled ones are multiplied by f and
    // printed without decimals, e.g. Xlen 120 with f = 2 gives "240".
    auto length = [&](std::int16_t v) {
      return unscaled ? General(long{v}) : Number(v * f, "#########");
    };
    const std::string b = button_[2];
    Line(b + " " + L(68) + "= " + length(prod.Xlen) + ", " + b + " " + L(69) + "= " +
         length(prod.Ylen) + ", " + b + " " + L(70) + "= " + length(prod.Zlen));
  }

  // The mass or volume line with the content factor r.
  void ContentLine(int label, int wholeLabel, float total, float r, const char *unit) {
    const float value = total * r;
    std::string line = L(label) + ": " + Number(value, "#######.0") + " [" + unit + "]";
    const std::int16_t sector = s_.Doc.CircSym;
    // With a nonzero CircSym the whole-product value is added, scaled up by 360 / sector: 50 g
    // with sector 90 gives 200 g. Zero writes no second value.
    if (sector != 0) {
      line += "  " + L(wholeLabel) + ": " +
              Number(value * 360.0f / static_cast<float>(sector), "#####.0") + " [" + unit + "]";
    }
    Line(line);
  }

  void Geometry() {
    Line(UpperText(L(160) + " " + L(2)));
    DimensionLine(1, true);
    ContentLine(153, 181, s_.Mesh.TotalMass, 1, "g");
    ContentLine(154, 182, s_.Mesh.TotalVolume, 1, "cm3");
    Line(kBlank);
  }

  // Shown when the product is scaled: a target weight in grams (positive) or a factor
  // (negative). A target weight for a product without mass has no factor: then only the
  // heading and the given value are written.
  void Scaling() {
    const CalcScale scale(s_.Doc.ScaleFactor);
    // Nothing is written when the product is used as modelled.
    if (scale.IsAsModelled()) return;
    Line(UpperText(L(2) + " " + L(161)));
    Line(L(22) + ": " + General(scale.Stored()));
    const std::optional<float> r = scale.FactorFor(s_.Mesh.TotalMass);
    // No factor comes back for a target weight without a product mass; the heading and the stored
    // value stay and the scaled lines are left out.
    if (!r) return;
    // Lengths scale with the cube root of the content factor: r = 8 gives f = 2.
    DimensionLine(Power(*r, 1.0 / 3.0), false);
    ContentLine(153, 181, s_.Mesh.TotalMass, *r, "g");
    ContentLine(154, 182, s_.Mesh.TotalVolume, *r, "cm3");
  }

  void Process() {
    const ProcessState &pr = s_.Doc.Process;
    // The placeholder line stands where the builder later puts a picture, or takes the line out
    // when none is made.
    AddPlaceholder(doc_, "[Wiregraph]");
    Line(UpperText(L(3)) + "INFO");
    Line(L(63) + " : " + s_.Doc.Project.ProcesName);
    Line(L(4) + " : " + FileDateText(s_.Paths.ProcesFile));
    Line(L(24) + " : " + pr.ProcesDescript);
    Line(L(25) + " : " + General(long{pr.ProcesStart}) + " [min]");
    Line(L(26) + " : " + General(long{pr.nFasen}));
  }

  void ProcessSettings() {
    const JarInfoRec &j = s_.Doc.Process.JarInfo;
    Line(kBlank);
    Line("PROCESINSTELLINGEN");
    Line("Referentie Temp F0: " + General(j.TempF0) +
         " [\xC2\xB0"
         "C]");
    Line("Referentie ZF0: " + General(j.ZF0) +
         " [\xC2\xB0"
         "C]");
    Line("Luchtsnelheid : " + General(j.Vlucht) + " [m/s]");
    Line("Afstand  : " + General(j.Afstand) + " [m]");
    Line("WO sproeisecties : " + General(j.WOsproei) + " [W/m2K]");
    Line("WO watersecties : " + General(j.WOwater) + " [W/m2K]");
    // Types 1 and 3 add their own lines; a value outside 0..3 writes no type line at all.
    switch (j.ProcesType) {
      case 0: Line("Type proces : Vrije opgave"); break;
      case 1:
        Line("Type proces : Sterilisatietoren");
        Line("Druk 1e been: " + General(j.Pres1) + " [bara]");
        Line("Druk 2e been: " + General(j.Pres2) + " [bara]");
        Line("Tijd steriliseren: " + General(j.TijdSteri) + " [min]");
        break;
      case 2: Line("Type proces : Bandpasteur"); break;
      case 3:
        Line("Type proces : Tarvo meetfile import ");
        Line("Naam Tarvo bestand: " + j.TrackSense);
        break;
      default: break;
    }
    Line(kBlank);
  }

  void PhaseTable() {
    // Non-jar editions get the row-per-field table. Jar editions get the phase grid, except type 3
    // (named a file import in ProcessSettings), which gets scan rows only when ReportTables is set
    // and otherwise no table.
    if (!jar_)
      PhaseRows();
    else if (s_.Doc.Process.JarInfo.ProcesType != 3)
      PhaseGridRows();
    else if (s_.Doc.Project.ReportTables)
      ScanRows();
  }

  // Cooling, bakery and soil editions: one row per phase field, one column per phase.
  void PhaseRows() {
    const ProcessState &pr = s_.Doc.Process;
    const bool soil = EditionOf(s_.Program.Edition).phaseTable == PhaseTableKind::Soil;
    // The phase count is kept within 0..kMaxFases before it indexes the phase arrays.
    const int phases = std::clamp<int>(pr.nFasen, 0, kMaxFases);
    auto phase = [&](int i) -> const FaseRec & {
      // Soil phases are read through their FaseRec part, so the shared rows use the same fields
      // for both arrays.
      return soil ? static_cast<const FaseRec &>(pr.SoilFases[static_cast<std::size_t>(i)])
                  : pr.Fases[static_cast<std::size_t>(i)];
    };
    // The label column is fitted to 30 characters, " : " included.
    auto cell = [](const std::string &label) { return FitToWidth(label + " : ", 30); };
    TableRows rows;
    std::vector<std::string> names{cell(L(24))};
    for (int i = 0; i < phases; ++i) names.push_back(phase(i).ProcName.str());
    rows.Head(std::move(names));
    // Each call adds one row: the label cell followed by the field of every phase, passed as a
    // lambda taking the phase index.
    auto valueRow = [&](const std::string &label, auto field) {
      std::vector<std::string> cells{cell(label)};
      for (int i = 0; i < phases; ++i) cells.push_back(General(field(i)));
      rows.Row(std::move(cells));
    };
    valueRow(L(28), [&](int i) { return phase(i).Time; });
    valueRow(L(29), [&](int i) { return phase(i).TempS; });
    valueRow(L(30), [&](int i) { return phase(i).TempE; });
    valueRow(L(31), [&](int i) { return phase(i).Vocht; });
    valueRow(L(32), [&](int i) { return phase(i).Afstand; });
    valueRow(L(33), [&](int i) { return phase(i).Snelheid; });
    valueRow(L(34), [&](int i) { return phase(i).Medium; });
    valueRow(L(35) + " [W/m2K]", [&](int i) { return phase(i).WO_coef; });
    valueRow(L(36), [&](int i) { return phase(i).SO_coef; });
    valueRow(L(37), [&](int i) { return phase(i).Zicht; });
    // Soil editions add three rows read from the soil-specific fields.
    if (soil) {
      auto soilPhase = [&](int i) -> const SoilFaseRec & {
        return pr.SoilFases[static_cast<std::size_t>(i)];
      };
      valueRow(L(40), [&](int i) { return soilPhase(i).Straling; });
      valueRow(L(41), [&](int i) { return soilPhase(i).Grondwater; });
      valueRow(L(42), [&](int i) { return soilPhase(i).K_waarde; });
    }
    rows.AddTo(doc_);
  }

  // Jar editions with phases: the process page's phase grid as it shows it.
  void PhaseGridRows() {
    // Row 0 of the grid holds the grid's own labels; only its first two are used, the other head
    // cells are fixed texts.
    const auto grid = JarPhaseGridCells(s_);
    const char *deg = "[\xC2\xB0"
                      "C]";
    TableRows rows;
    rows.Head({grid[0][0], PadToWidth(15, grid[0][1]), "Tstart", "Tend", "Media", "Pstart", "Pend",
               "Time", "Cummul"});
    // A second head row carries the units, so the table has two head rows to repeat on further
    // pages.
    rows.Head({"", "", deg, deg, "[L/S/W]", "[Bara]", "[Bara]", "[min]", "[min]"});
    // Starts at 1 to skip the grid's label row; the name column is padded to 15 like its head
    // cell.
    for (std::size_t r = 1; r < grid.size(); ++r) {
      std::vector<std::string> cells = grid[r];
      cells[1] = PadToWidth(15, cells[1]);
      rows.Row(std::move(cells));
    }
    rows.AddTo(doc_);
  }

  // Jar editions with a measured profile: one row per scan.
  void ScanRows() {
    const ProcessState &pr = s_.Doc.Process;
    TableRows rows;
    rows.Head({"Scannr", L(43), L(27), L(74), L(84), L(168), L(4), L(47), L(163)});
    // The scan count is kept within 0 and the array's size, so a stored count larger than the
    // array is not read past its end.
    const int scans = std::clamp<int>(pr.nTrackScans, 0, static_cast<int>(pr.TrackScans.size()));
    for (int i = 0; i < scans; ++i) {
      const TrackScanRec &t = pr.TrackScans[static_cast<std::size_t>(i)];
      // Scan numbers are shown 1-based.
      rows.Row({General(long{i + 1}), General(long{t.FaseNr}), PadToWidth(15, t.FaseName),
                Number(t.Temp, "###.0"), t.Medium, Number(t.Pres, "0.000"), t.DateText, t.TimeText,
                Number(t.TimeMin, "000.0")});
    }
    rows.AddTo(doc_);
  }

  // The texts the stop-criterion dialog shows for the chosen entries; empty for another value.
  std::string CriterionLine() const {
    const CalcSettingsRec &cs = s_.Doc.CalcSettings;
    auto pick = [&](int value, std::initializer_list<int> labels) {
      // The value is a 1-based index into the label list: in a jar edition Criter[2] = 2 gives
      // L(141), elsewhere L(75); 0 or a value past the list gives an empty text.
      if (value < 1 || value > static_cast<int>(labels.size())) return std::string();
      return L(*(labels.begin() + (value - 1)));
    };
    const std::string statistic = pick(cs.Criter[1], {71, 72, 73});
    const std::string quantity =
        jar_ ? pick(cs.Criter[2], {74, 141, 169, 77}) : pick(cs.Criter[2], {74, 75, 76});
    const std::string comparison = pick(cs.Criter[3], {79, 80});
    return DropLastChars(button_[29], 2) + " : " + statistic + " " + quantity + " " + comparison +
           " " + General(cs.CritVal);
  }

  void CalcSettings() {
    const CalcSettingsRec &cs = s_.Doc.CalcSettings;
    Line(kBlank);
    Line(UpperText(L(23)));
    AddPlaceholder(doc_, "[Anigraph]");
    Line(L(63) + " : " + s_.Doc.Project.SettingsName);
    Line(L(4) + " : " + FileDateText(s_.Paths.SettingsFile));
    // The layer the colour map shows in the cross-section view, and its slider names.
    Line(L(50) + " : " + General(long{s_.Doc.Product.ActiveLayerNr}));
    Line(L(156) + " : " + General(cs.Stepsize));
    // The criterion line is written only when stop criteria are switched on.
    if (cs.StopCriteria) Line(CriterionLine());
    Line(L(48) + " : " + General(long{cs.OutputFrequency}) + " " + L(51));
  }

  const AppState &s_;
  const ReportContext &c_;
  ReportDocument &doc_;
  const TextTable &label_;
  const TextTable &button_;
  const bool jar_;
};

} // namespace

// Builds the process page's phase grid as texts: a label row, then one row per jar phase with the
// phase number, name, temperatures, medium, pressures, time and cumulative end time.
std::vector<std::vector<std::string>> JarPhaseGridCells(const AppState &state) {
  const TextTable &label = state.Program.Lang.Label;
  std::vector<std::vector<std::string>> grid{{label[43], label[27], label[29], label[30],
                                              label[84] + " " + label[85], label[38], label[39],
                                              label[162], label[163]}};
  const ProcessState &p = state.Doc.Process;
  // The count is kept within 0..kMaxJarFases so the JarFases array is never indexed past that.
  const int phases = std::clamp<int>(p.nFasen, 0, kMaxJarFases);
  std::string end;
  for (int i = 0; i < phases; ++i) {
    const JarFaseRec &f = p.JarFases[static_cast<std::size_t>(i)];
    // The running end is kept as text and read back for the next row: ProcesStart 10 with times 5
    // and 7.5 gives 15 and then 22.5, so each row adds to the value as shown, rounded to one
    // decimal after the first row.
    end = i == 0 ? SingleToText(static_cast<float>(p.ProcesStart) + f.Time)
                 : FormatNumber(LeadingNumber(end) + f.Time, "###0.0", '.');
    grid.push_back({std::to_string(i + 1), f.ProcName.Trimmed(), SingleToText(f.TempS),
                    SingleToText(f.TempE), f.Medium.str(), SingleToText(f.DrukS),
                    SingleToText(f.DrukE), FormatNumber(f.Time, "###0.0", '.'), end});
  }
  return grid;
}

void WriteReportInput(const AppState &state, const ReportContext &context, ReportDocument &doc) {
  // Without a visible main window nothing is written and the document is left as it was.
  if (!context.windowVisible) return;
  InputWriter(state, context, doc).Write();
}

} // namespace caldon
