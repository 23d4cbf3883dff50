/*
 * Applies the user's edits to the process record and keeps the change flags and report in step
 * with them. Each accepted edit calls MarkProcessChanged, while a replaced or saved process resets
 * the flags through MarkProcessReplaced or MarkProcessSaved. Typed numbers pass AcceptTypedNumber
 * with a rule and its range text. Loading a file first copies the process and component data so
 * that a refused file can be undone.
 */
#include "model/process_edit.h"

#include <algorithm>
#include <string>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/paths.h"
#include "model/phase_grid.h"
#include "model/process_file.h"

namespace caldon {

namespace {
// The start-time rule and range text, shared by the typed check and the check of a stored value.
const NumberRule &kStartRule = ProcesStartRule().rule;
const char *const kStartRange = ProcesStartRule().range;
} // namespace

void EditProcesDescript(AppState &state, const std::string &text) {
  state.Doc.Process.ProcesDescript = text;
  MarkProcessChanged(state);
}

bool EditProcesStart(AppState &state, const std::string &text) {
  std::string typed = text;
  if (!AcceptTypedNumber(state, typed, kStartRule, kStartRange, false)) return false;
  state.Doc.Process.ProcesStart = RoundToInt16(LeadingNumber(typed));
  MarkProcessChanged(state);
  return true;
}

bool CheckStoredProcesStart(AppState &state) {
  const std::int16_t start = state.Doc.Process.ProcesStart;
  if (start >= kStartRule.low && start <= kStartRule.high) return true;
  RefuseInput(state, kStartRange, false);
  // A value from a file outside the rule's bounds becomes 0 without marking the process changed.
  state.Doc.Process.ProcesStart = 0;
  return false;
}

bool CheckF0Box(AppState &state, int index, std::string &text, const std::string &shown) {
  if (index != 1 && index != 2) return true;
  JarInfoRec &j = state.Doc.Process.JarInfo;
  float &stored = index == 1 ? j.TempF0 : j.ZF0;
  // Text the page itself put in the box is not judged, so leaving an untouched box never refuses
  // or changes anything.
  if (text == shown) return true;
  // The z value divides in the F0 sum: it must exceed 0.
  const NumberRule rule =
      index == 1 ? NumberRule{false, 2, 25, 200, false} : NumberRule{false, 2, 0, 100, true};
  if (!AcceptTypedNumber(state, text, rule, index == 1 ? " 25 / 200 dgC " : " > 0 / 100 dgC ",
                         true)) {
    // A refused text is put back to the stored value, so the box shows what is stored.
    text = SingleToText(stored);
    return false;
  }
  const auto value = static_cast<float>(LeadingNumber(text));
  // An accepted value equal to the stored one leaves the change flag alone.
  if (value == stored) return true;
  stored = value;
  MarkProcessChanged(state);
  return true;
}

bool ChangePhaseCount(AppState &state, GridText &grid, int count) {
  const int before = state.Doc.Process.nFasen;
  if (count < before &&
      state.Windows.Prompt().Ask(state.Program.Lang.Message[5], state.Program.Lang.Caption[12],
                                 MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
    return false;
  SetGridPhaseCount(state, grid, count);
  // Compared after the reshape, which keeps the count within the edition's table: a request beyond
  // the table that leaves nFasen as it was marks nothing.
  if (state.Doc.Process.nFasen != before) MarkProcessChanged(state);
  return true;
}

std::string ProcessCountProblem(const AppState &state) {
  const ProcessState &pr = state.Doc.Process;
  if (PhaseLayoutOf(state) == PhaseLayout::Scans) {
    // Needs at least one scan and one more entry in the vector than nTrackScans counts, the spare
    // entry GetTrackFases appends.
    if (pr.nTrackScans >= 1 && static_cast<int>(pr.TrackScans.size()) > pr.nTrackScans) return {};
    return Say(state, "Het meetprofiel bevat geen metingen.",
               "The measured profile holds no scans.");
  }
  const int max = MaxPhases(state.Program.Edition);
  if (pr.nFasen >= 1 && pr.nFasen <= max) return {};
  const std::string n = std::to_string(pr.nFasen), m = std::to_string(max);
  return Say(state, "Het aantal fasen (" + n + ") ligt niet tussen 1 en " + m + ".",
             "The number of phases (" + n + ") does not lie between 1 and " + m + ".");
}

void MarkProcessReplaced(AppState &state, bool keepsChangeFlag) {
  ProgramState &p = state.Program;
  p.ProjectChanged = true;
  p.CalcPaused = false;
  if (!keepsChangeFlag) p.ProcesChanged = false;
  p.ResultsFinal = false;
  state.Windows.Report().NewReport();
}

void MarkProcessSaved(AppState &state) {
  // Tested before the flag is cleared, so saving an unchanged process keeps the report.
  if (state.Program.ProcesChanged) state.Windows.Report().NewReport();
  state.Program.ProcesChanged = false;
}

bool LoadProcessFile(AppState &state, std::string_view path) {
  // Reading a process also sets the begin temperatures of the jar editions' components.
  const ProcessState process = state.Doc.Process;
  const auto props = state.Doc.ComponentProps;
  const auto components = state.Doc.Product.Component;
  ReplacedBeginTemps replaced;
  auto restore = [&] {
    state.Doc.Process = process;
    state.Doc.ComponentProps = props;
    state.Doc.Product.Component = components;
    CalcElementStartTemps(state);
    return false;
  };
  // A missing file is refused before anything is read, so there is nothing to restore.
  if (!FileExists(path)) {
    ShowFileMessage(state, 48, path,
                    Say(state, "Het bestand bestaat niet.", "The file does not exist."));
    return false;
  }
  if (!ReadProcess(state, path, &replaced)) return restore();
  const std::string problem = ProcessCountProblem(state);
  if (problem.empty()) {
    SayReplacedBeginTemps(state, replaced);
    return true;
  }
  // A file that reads but fails the count check is undone too, then reported with
  // ProcessCountProblem's reason.
  restore();
  ShowFileMessage(state, 48, path, problem);
  return false;
}

} // namespace caldon
