#include "calc/engine_messages.h"

#include <array>
#include <string_view>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/edition.h"
#include "model/engine_limits.h"
#include "model/text_util.h"

namespace caldon {

namespace {

struct EngineMessage {
  std::string_view text; // without its trailing blanks
  int width;             // characters of the text with its trailing blanks (0: none)
};

constexpr EngineMessage kFiller{"Not used", 9};
constexpr EngineMessage kEmpty{"", 0};

constexpr std::array<EngineMessage, 101> BuildTable() {
  std::array<EngineMessage, 101> t{};
  for (auto &m : t) m = kFiller;
  t[0] = kEmpty;
  t[100] = kEmpty;
  t[1] = {"Invalid command", 15};
  t[2] = {"Error reading input device", 27};
  t[3] = {"Error while reading file:", 26};
  t[4] = {"Error opening file:", 20};
  t[5] = {"Error during file find/inquire:", 32};
  t[6] = {"Abort due to missing file:", 27};
  t[7] = {"End of file reading input device", 33};
  t[9] = {"Not used", 8};
  t[10] = {"End of file while reading file:", 32};
  t[11] = {"Invalid connection specification.", 34};
  t[12] = {"Connection with non-specified mass element.", 51};
  t[13] = {"Distance centre to surface > 1.00 m.", 37};
  t[14] = {"Number of mass + surface elements too large.", 51};
  t[15] = {"Number of connections to one element > 6", 41};
  t[16] = {"Saturation vapor press. calculation for T > 200øC", 51};
  t[17] = {"Saturation vapor press. calculation for T < -41øC", 51};
  t[18] = {"Surface temperature not approx. in 100 iterations.", 51};
  t[20] = {"Specified ending time before or equal current time.", 51};
  t[21] = {"Step size negative.", 51};
  t[22] = {"Distance surface to meas. velocity must be > 0.", 51};
  t[23] = {"Supplied alfa-value must be larger than zero", 44};
  t[24] = {"Secondary file cannot be called from secondary file", 51};
  t[26] = {"O-R connections not properly arranged.", 47};
  t[27] = {"Error from approximation routine of surface temp.", 51};
  t[29] = {"Assigning Int. void parameters; no void defined.", 51};
  t[31] = {"Supply connector data before running ADV.", 51};
  t[32] = {"Step size change larger than factor 5 (limitation).", 51};
  t[33] = {"Description of location for T output not recognized", 51};
  t[34] = {"Number of connector values exceeds maximum.", 51};
  t[35] = {"Negative à value supplied, physically incorrect.", 51};
  t[36] = {"Zero surface area supplied, physically incorrect.", 51};
  t[37] = {"Connection not between two elements.", 51};
  t[38] = {"WARNING: unrealistic high roughness height supplied", 51};
  t[39] = {"Supply element data (ELE) before giving connections", 51};
  t[40] = {"Error during file-read instruction.", 51};
  t[41] = {"Not Used", 8};
  t[42] = {"Not Used", 8};
  t[43] = {"Element number out of valid range (array size).", 51};
  t[44] = {"Element volume cannot be negative!", 51};
  t[45] = {"Element volume larger than 1 cubic metre.", 51};
  t[46] = {"Component type out of range (range )= 1..50)", 51};
  t[47] = {"Number of sub-steps in one interval exceeds 32767.", 0};
  t[48] = {"Heat capacity of an element is zero or negative.", 0};
  t[49] = {"Calculation unstable: temperature or water not a number.", 0};
  t[50] = {"Water content of an element below zero.", 0};
  t[52] = {"Wateractivity surface l.t. zero, physical incorrect", 51};
  t[53] = {"Wateractivity is less than zero, physical incorrect", 51};
  t[54] = {"Wateractivity is less than zero or larger than one.", 51};
  t[55] = {"No liquid transport and no vapour transport", 51};
  t[56] = {"Vapour transport: (æ.d)/D for connection is zero.", 51};
  t[57] = {"Air temperature must be higher than -60øC", 51};
  t[60] = {"Component data file setup incorrect (//MODELN//.CMP)", 52};
  t[61] = {"Specified component not found in comp. data file.", 51};
  t[62] = {"Specified weight too high (> model weight * 15).", 51};
  t[63] = {"Specified weight too low  (< model weight / 15).", 51};
  t[64] = {"Calculated air fraction (labda calc.) < 0", 51};
  t[65] = {"Scaling can only be done before doing calculations.", 51};
  t[66] = {"Water content in Aw calculation out of range (low)", 51};
  t[67] = {"Water content in Aw calculation out of range (high)", 51};
  t[68] = {"Number of components exceeds 20 (maximum).", 51};
  t[69] = {"Specified volume too high (> 10 times model volume)", 51};
  t[70] = {"Specified volume too low  (< 10 times model volume)", 51};
  t[71] = {"Calculated head volume (Mopkel - expand) < 0 cm3", 51};
  t[76] = {"Command can only be used in KIMRAKEL version.", 51};
  t[77] = {"KIMRAKEL error in model: singular pipe element", 51};
  t[78] = {"KIMRAKEL error in model: pipe elements adjacent.", 51};
  t[79] = {"KIMRAKEL error in model: pipe not surr. by 4 elem.", 51};
  t[80] = {"KIMRAKEL error in model: pipe vertical conn. <> 2", 51};
  t[81] = {"KIMRAKEL error in model: pipe vertical conn. <  2", 51};
  t[82] = {"KIMRAKEL error in model: pipe vertical conn.  > 2", 51};
  t[83] = {"KIMRAKEL error; element too small for GSHX.", 51};
  t[84] = {"Jar wall not found: the model has no boundary connection.", 0};
  t[85] = {"No product element outside the jar material.", 0};
  t[86] = {"No product element faces the headspace (types -7 to -9).", 0};
  t[87] = {"Product expansion needs temperatures above 0 °C.", 0};
  t[88] = {"z-value of the F0 calculation must be larger than zero.", 0};
  t[89] = {"Pipe code of a component is not a ground-loop slot in use.", 0};
  t[93] = {"No ground-loop temperature set.", 0};
  t[94] = {"Heat capacity of the room must be larger than zero.", 0};
  t[90] = {"No error; time specification.", 51};
  t[91] = {"Intro text not found (File: //)", 31};
  t[92] = {"Commands ELE & CON not valid with keyboard input.", 49};
  t[99] = {"Error code of the engine's run-time library.", 51};
  return t;
}

constexpr std::array<EngineMessage, 101> kTable = BuildTable();

} // namespace

namespace {

// Statuses of the engine that the driver words by their cause.
constexpr int kPsatHigh = 16;
constexpr int kPsatLow = 17;
constexpr int kSurfaceTooCold = 57;
constexpr int kHeadVolumeNotPositive = 71;
constexpr int kExpansionBelowZero = 87;

// A temperature outside the range of the saturation pressure.
bool TemperatureRangeStatus(int status) {
  return status == kPsatHigh || status == kPsatLow || status == kSurfaceTooCold;
}

// The Message entry that gives the cause of a failure on an element's state.
std::optional<int> ComponentFailureCause(int status) {
  if (TemperatureRangeStatus(status)) return 90; // outside the range of the saturation pressure
  switch (status) {
    case 50: return 88; // water below zero
    case 49: return 89; // no number
    case 48: return 91; // heat capacity
    case 56: return 92; // no vapour resistance
    case 18:
    case 52: return 93; // the surface
    default: return std::nullopt;
  }
}

} // namespace

std::optional<std::string> ComponentFailureText(const AppState &state, int status, int element) {
  const std::optional<int> cause = ComponentFailureCause(status);
  const Documents &doc = state.Doc;
  if (!cause || element < 0 || element >= doc.ElementCount ||
      static_cast<std::size_t>(element) >= doc.Element.size())
    return std::nullopt;
  const std::int16_t code = doc.Element[static_cast<std::size_t>(element)].Component;
  const ComponentRec *component = nullptr;
  for (int i = 1; i <= doc.NComponents && i < static_cast<int>(doc.Product.Component.size()); ++i)
    if (doc.Product.Component[static_cast<std::size_t>(i)].Code == code) {
      component = &doc.Product.Component[static_cast<std::size_t>(i)];
      break;
    }
  if (component == nullptr) return std::nullopt;
  const TextTable &message = state.Program.Lang.Message;
  const std::string name(TrimBlanks(component->ShortName.str()));
  const std::string codeText = message[86] + " " + std::to_string(code);
  return message[87] + (name.empty() ? codeText : name + " (" + codeText + ")") + ".\n" +
         message[*cause] + "\n" + message[94];
}

namespace {

// The range of temperatures the calculation handles (its saturation pressure), degrees C.
constexpr double kLowestTemperature = -81.0;
constexpr double kHighestTemperature = 200.0;

// Messages of the language file.
constexpr int kHeadspaceOutgrown = 147;
constexpr int kHeadspaceAdvice = 148;
constexpr int kContentsAtZero = 149;
constexpr int kSurroundingsDrove = 150;
constexpr int kSurroundingsValues = 151;
constexpr int kSurroundingsAdvice = 152;

std::string Minutes(const AppState &state, double seconds) {
  return LimitValueText(state, seconds / 60.0, 1);
}

const std::string &Label(const AppState &state, int n) { return state.Program.Lang.Label[n]; }

// "label: value" pairs, "; " between them.
struct ValueList {
  const AppState &state;
  std::string text;
  void Add(const std::string &label, double value) { Add(label, LimitValueText(state, value, 4)); }
  void Add(const std::string &label, const std::string &value) {
    if (!text.empty()) text += "; ";
    text += std::string(TrimBlanks(label)) + ": " + value;
  }
};

bool IsProfileRun(const AppState &state) {
  return EditionOf(state.Program.Edition).importsMeasuredProfile &&
         state.Doc.Process.JarInfo.ProcesType == 3;
}

// The phase the run was in ("Phase 2 (Koelen)") and its surroundings, as the phase grid names
// them.
void DescribePhase(const AppState &state, std::string &phase, ValueList &values) {
  const RunState &run = state.Results.Run;
  const ProcessState &process = state.Doc.Process;
  const std::string medium = Label(state, 84) + " " + Label(state, 85);
  auto name = [&](int number, std::string_view text) {
    phase = Label(state, 43) + std::to_string(number);
    if (const std::string_view n = TrimBlanks(text); !n.empty())
      phase += " (" + std::string(n) + ")";
  };
  if (IsProfileRun(state)) {
    const auto k = static_cast<std::size_t>(std::max<int>(run.ActScan, 0));
    if (k >= process.TrackScans.size()) return;
    const TrackScanRec &scan = process.TrackScans[k];
    name(scan.FaseNr, scan.FaseName);
    values.Add(Label(state, 74) + " [°C]", scan.Temp);
    values.Add(Label(state, 82) + " [bara]", scan.Pres);
    values.Add(medium, std::string(TrimBlanks(scan.Medium)));
    return;
  }
  const int i = run.ActFase - 1;
  switch (EditionOf(state.Program.Edition).phaseTable) {
    case PhaseTableKind::Jar: {
      if (i < 0 || i >= kMaxJarFases) return;
      const JarFaseRec &f = process.JarFases[static_cast<std::size_t>(i)];
      name(i + 1, f.ProcName.str());
      values.Add(Label(state, 29), f.TempS);
      values.Add(Label(state, 30), f.TempE);
      values.Add(Label(state, 38), f.DrukS);
      values.Add(Label(state, 39), f.DrukE);
      values.Add(medium, std::string(TrimBlanks(f.Medium.str())));
      return;
    }
    case PhaseTableKind::Cooling:
    case PhaseTableKind::Soil: {
      if (i < 0 || i >= kMaxFases) return;
      const bool soil = EditionOf(state.Program.Edition).phaseTable == PhaseTableKind::Soil;
      const auto x = static_cast<std::size_t>(i);
      const FaseRec &f = soil ? process.SoilFases[x] : process.Fases[x];
      name(i + 1, f.ProcName.str());
      values.Add(Label(state, 29), f.TempS);
      values.Add(Label(state, 30), f.TempE);
      values.Add(Label(state, 31), f.Vocht);
      if (f.Medium == 0) {
        values.Add(Label(state, 33), f.Snelheid);
        values.Add(Label(state, 32), f.Afstand);
      } else {
        values.Add(Label(state, 35) + " [W/m2K]", f.WO_coef);
      }
      if (soil) values.Add(Label(state, 40), process.SoilFases[x].Straling);
      return;
    }
    case PhaseTableKind::None: return;
  }
}

// An element of the first product component, in slot order, whose begin temperature (as the
// engine is handed it) lies outside the range the calculation handles; -1 when none does.
int ElementStartingOutOfRange(const AppState &state) {
  const Documents &doc = state.Doc;
  const int slots = std::clamp<int>(doc.NComponents, 0, kMaxComponents);
  const int n =
      std::min<int>(UsableElementCount(doc.ElementCount), static_cast<int>(doc.Element.size()));
  for (int j = 1; j <= slots; ++j) {
    const ComponentPropsRec &c = doc.ComponentProps[static_cast<std::size_t>(j)];
    const double t = c.BEGINTEMP;
    if (t >= kLowestTemperature && t <= kHighestTemperature) continue;
    for (int e = 0; e < n; ++e)
      if (doc.Element[static_cast<std::size_t>(e)].Component == c.Code) return e;
  }
  return -1;
}

std::string HeadspaceOutgrownText(const AppState &state, const RunFailure &f) {
  const TextTable &message = state.Program.Lang.Message;
  // The contents' expansion in per cent of their volume: the headspace at the start less what
  // is left of it.
  const double headspace = state.Doc.Vkop;
  const double expansion = headspace * (1.0 - f.headspaceLeft / 100.0);
  // Enough decimals to show that the expansion exceeds the headspace.
  int decimals = 2;
  while (decimals < 4 &&
         LimitValueText(state, expansion, decimals) == LimitValueText(state, headspace, decimals))
    ++decimals;
  return FillIn(message[kHeadspaceOutgrown], {Minutes(state, f.seconds), Minutes(state, f.until),
                                              LimitValueText(state, f.highestTemperature, 1),
                                              LimitValueText(state, expansion, decimals),
                                              LimitValueText(state, headspace, decimals)}) +
         "\n" + message[kHeadspaceAdvice];
}

std::string SurroundingsText(const AppState &state, const RunFailure &f) {
  const TextTable &message = state.Program.Lang.Message;
  std::string phase;
  ValueList values{state, {}};
  DescribePhase(state, phase, values);
  std::string text = FillIn(message[kSurroundingsDrove],
                            {phase, Minutes(state, f.seconds), Minutes(state, f.until)});
  if (!values.text.empty()) text += "\n" + FillIn(message[kSurroundingsValues], {values.text});
  return text + "\n" + message[kSurroundingsAdvice];
}

} // namespace

bool FailureNeedsHeadspace(int status) { return status == kHeadVolumeNotPositive; }

std::optional<std::string> RunFailureText(const AppState &state, const RunFailure &failure) {
  const int status = failure.status;
  if (status == kHeadVolumeNotPositive) return HeadspaceOutgrownText(state, failure);
  if (status == kExpansionBelowZero)
    return FillIn(state.Program.Lang.Message[kContentsAtZero],
                  {Minutes(state, failure.seconds), Minutes(state, failure.until)});
  if (TemperatureRangeStatus(status)) {
    // A component that starts outside the range is the cause; else the surroundings drove it.
    const int start = ElementStartingOutOfRange(state);
    if (start < 0) return SurroundingsText(state, failure);
    return ComponentFailureText(state, status, start);
  }
  return ComponentFailureText(state, status, failure.element);
}

std::string EngineMessageText(int status, int /*language*/) {
  if (status < 0 || status > 100) {
    return "Unknown status number of the engine: " + std::to_string(status);
  }
  const EngineMessage &m = kTable[static_cast<std::size_t>(status)];
  // The texts keep their trailing blanks up to their fixed width.
  const std::size_t chars = Utf8Length(m.text);
  std::string text(m.text);
  if (chars < static_cast<std::size_t>(m.width))
    text.append(static_cast<std::size_t>(m.width) - chars, ' ');
  return text;
}

} // namespace caldon
