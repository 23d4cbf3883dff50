#include "model/jar_process.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/keyed_fields.h"
#include "model/measured_profile.h"
#include "model/paths.h"
#include "model/process_edit.h"
#include "model/process_file.h"

namespace caldon {

namespace {
constexpr int kScaledPhases = 18;
constexpr double kSterilisationReference = 65.652; // min: the template's sterilisation time
constexpr double kPasteurisationReference = 11.46; // min: the template's pasteurisation time
constexpr double kMinutesPerBar = 9.98;

float Scaled(float time, double shift, float r) {
  return static_cast<float>((static_cast<double>(time) + shift) / static_cast<double>(r));
}
} // namespace

void ScaleSterilisationTemplate(ProcessState &pr) {
  const JarInfoRec &j = pr.JarInfo;
  const auto r = static_cast<float>(kSterilisationReference / NonZero(j.TijdSteri));
  const auto c = static_cast<float>(kMinutesPerBar * std::fabs(static_cast<double>(j.Pres1) - 1.0));
  const auto d = static_cast<float>(
      kMinutesPerBar * std::fabs(static_cast<double>(j.Pres2) - static_cast<double>(j.Pres1)));
  for (int phase = 1; phase <= kScaledPhases; ++phase) {
    double shift = 0;
    switch (phase) {
      case 3:
      case 13: shift = -c; break;
      case 4:
      case 12: shift = c; break;
      case 6:
      case 10: shift = -d; break;
      case 7:
      case 9: shift = d; break;
      default: break;
    }
    float &time = pr.JarFases[static_cast<std::size_t>(phase - 1)].Time;
    time = Scaled(time, shift, r);
  }
  const int phases = std::clamp<int>(pr.nFasen, 0, kMaxJarFases);
  for (int i = 0; i < phases; ++i) {
    JarFaseRec &f = pr.JarFases[static_cast<std::size_t>(i)];
    for (float *p : {&f.DrukS, &f.DrukE}) {
      const double whole = std::trunc(static_cast<double>(*p));
      if (whole == 2)
        *p = j.Pres1;
      else if (whole == 3)
        *p = j.Pres2;
    }
  }
}

void ScalePasteuriserTemplate(ProcessState &pr) {
  const auto r = static_cast<float>(kPasteurisationReference / NonZero(pr.JarInfo.TijdPast));
  const int phases = std::clamp<int>(pr.nFasen, 0, kMaxJarFases);
  for (int i = 0; i < phases; ++i) {
    float &time = pr.JarFases[static_cast<std::size_t>(i)].Time;
    time = Scaled(time, 0, r);
  }
}

std::optional<int> FirstNegativePhase(const ProcessState &pr) {
  const int phases = std::clamp<int>(pr.nFasen, 0, kMaxJarFases);
  for (int i = 0; i < phases; ++i)
    if (pr.JarFases[static_cast<std::size_t>(i)].Time < 0) return i + 1;
  return std::nullopt;
}

namespace {

// What a new jar process may change, to be put back when none is begun: the process, its name
// and file, the flags, and the begin temperatures that reading a template sets.
struct Snapshot {
  ProcessState process;
  std::string procesName, procesFile;
  bool procesChanged, calcPaused, resultsFinal;
  decltype(Documents::ComponentProps) props;
  decltype(ProductRec::Component) components;

  explicit Snapshot(const AppState &s)
      : process(s.Doc.Process), procesName(s.Doc.Project.ProcesName),
        procesFile(s.Paths.ProcesFile), procesChanged(s.Program.ProcesChanged),
        calcPaused(s.Program.CalcPaused), resultsFinal(s.Program.ResultsFinal),
        props(s.Doc.ComponentProps), components(s.Doc.Product.Component) {}
  void Restore(AppState &s) const {
    s.Doc.Process = process;
    s.Doc.Project.ProcesName = procesName;
    s.Paths.ProcesFile = procesFile;
    s.Program.ProcesChanged = procesChanged;
    s.Program.CalcPaused = calcPaused;
    s.Program.ResultsFinal = resultsFinal;
    s.Doc.ComponentProps = props;
    s.Doc.Product.Component = components;
  }
};

// Reads a template into the process and names the new process; false (with the message of a
// missing template) when it cannot be read.
bool BeginFromTemplate(AppState &state, const char *templateName, const char *processName) {
  const std::string templatePath = DataFilePath(state.Paths.Datapath, kProcesFolder, templateName);
  const std::string processPath = DataFilePath(state.Paths.Datapath, kProcesFolder, processName);
  if (!FileExists(templatePath)) {
    ShowFileMessage(state, 45, processPath);
    return false;
  }
  if (!LoadProcessFile(state, templatePath)) return false;
  state.Doc.Project.ProcesName = processName;
  state.Paths.ProcesFile = processPath;
  return true;
}

// Why the scaled template may not be begun: a phase time below zero, or a value the process's
// reader would refuse once it is saved (a phase shorter than a minute, or longer than the longest
// phase). Empty when it may.
std::string ScaledTemplateRefusal(const AppState &state) {
  const std::string &outside = state.Program.Lang.Message[47];
  if (const std::optional<int> phase = FirstNegativePhase(state.Doc.Process)) {
    const std::string n = std::to_string(*phase);
    const std::string t =
        SingleToText(state.Doc.Process.JarFases[static_cast<std::size_t>(*phase - 1)].Time);
    return outside + " " +
           Say(state,
               "fase " + n + " krijgt een negatieve tijd (" + t +
                   " min). Kies lagere drukken of een langere sterilisatietijd.",
               "phase " + n + " gets a negative time (" + t +
                   " min). Choose lower pressures or a longer sterilisation time.");
  }
  if (const std::optional<FieldRefusal> refusal = ProcessRefusal(state, state.Doc.Process))
    return outside + " " + FieldRefusalReason(state, *refusal);
  return std::string();
}

// A template read into the process and scaled to the chosen pressures and times; false when it
// could not be read (said by its reader) or the scaled process is refused (`refusal` says why).
bool BeginScaledTemplate(AppState &state, const char *templateName, const char *processName,
                         void (*scale)(ProcessState &), std::string &refusal) {
  if (!BeginFromTemplate(state, templateName, processName)) return false;
  scale(state.Doc.Process);
  refusal = ScaledTemplateRefusal(state);
  return refusal.empty();
}

// The template, the new process's name and the scaling of a choice that begins from a template.
struct TemplateBegin {
  const char *templateName;
  const char *processName;
  void (*scale)(ProcessState &);
};
std::optional<TemplateBegin> TemplateBeginOf(int procesType) {
  switch (procesType) {
    case 1:
      return TemplateBegin{kSterilisationTemplate, kSterilisationProcess,
                           ScaleSterilisationTemplate};
    case 2:
      return TemplateBegin{kPasteuriserTemplate, kPasteuriserProcess, ScalePasteuriserTemplate};
    default: return std::nullopt;
  }
}

// Begins the process from the template of the choice's kind; false, with the refusal said, when
// it cannot be.
bool BeginChosenTemplate(AppState &state, const TemplateBegin &begin) {
  std::string refusal;
  if (BeginScaledTemplate(state, begin.templateName, begin.processName, begin.scale, refusal))
    return true;
  if (!refusal.empty())
    state.Windows.Prompt().ShowMessage(refusal, state.Program.Lang.Caption[15],
                                       MsgIcon::Exclamation);
  return false;
}

} // namespace

bool CheckJarChoice(AppState &state, const JarProcessChoice &choice) {
  const std::optional<TemplateBegin> begin = TemplateBeginOf(choice.ProcesType);
  if (!begin) return true;
  const Snapshot before(state);
  ApplyJarProcessChoice(choice, state.Doc.Process);
  const bool begun = BeginChosenTemplate(state, *begin);
  before.Restore(state);
  return begun;
}

void ApplyJarProcessChoice(const JarProcessChoice &choice, ProcessState &process) {
  JarInfoRec &j = process.JarInfo;
  j.ProcesType = choice.ProcesType;
  j.TijdSteri = choice.TijdSteri;
  j.TijdPast = choice.TijdPast;
  j.Pres1 = choice.Pres1;
  j.Pres2 = choice.Pres2;
  process.ScanFrom = choice.ScanFrom;
  process.ScanTo = choice.ScanTo;
}

bool OpenJarProcess(AppState &state) {
  const Snapshot before(state);
  const std::optional<JarProcessChoice> choice = state.Windows.Process().ShowOpenMopProc();
  auto giveUp = [&] {
    before.Restore(state);
    return false;
  };
  if (!choice) return giveUp();
  ApplyJarProcessChoice(*choice, state.Doc.Process);
  JarInfoRec &j = state.Doc.Process.JarInfo;
  switch (j.ProcesType) {
    case 0:
      // A process chosen in the authorised folder; Cancel there leaves everything as it was.
      if (!state.Windows.Process().OpenProces(true)) return giveUp();
      return true;
    case 1:
      if (!BeginChosenTemplate(state, *TemplateBeginOf(1))) return giveUp();
      break;
    case 2:
      if (!BeginChosenTemplate(state, *TemplateBeginOf(2))) return giveUp();
      j.TempF0 = 95;
      j.ZF0 = 10;
      // The heat-transfer values are the user's to accept or leave; the process stands either way.
      state.Windows.Process().ShowWOInfo();
      break;
    case 3:
      if (!ChooseTrackSenseFile(state) || !state.Windows.Process().ShowTrackGraph())
        return giveUp();
      state.Doc.Project.ProcesName = kMeasuredProcess;
      state.Paths.ProcesFile = DataFilePath(state.Paths.Datapath, kProcesFolder, kMeasuredProcess);
      j.TempF0 = 120;
      j.ZF0 = 10;
      break;
    default: return true;
  }
  state.Program.ProcesChanged = true;
  state.Program.CalcPaused = false;
  return true;
}

} // namespace caldon
