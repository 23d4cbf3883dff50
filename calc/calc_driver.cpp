#include "calc/calc_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/calc_settings.h"
#include "calc/engine_messages.h"
#include "calc/run_timer.h"
#include "calc/setup_check.h"
#include "model/app_state.h"
#include "model/component_db.h"
#include "model/edition.h"
#include "model/helpers.h"

namespace caldon {

namespace {

bool IsProfileRun(const AppState &s) {
  return EditionOf(s.Program.Edition).importsMeasuredProfile &&
         s.Doc.Process.JarInfo.ProcesType == 3;
}

// The phase fields the timeline needs, whatever the edition's layout.
struct PhaseView {
  const std::string *name = nullptr;
  float time = 0;
  float tempS = 0;
  float tempE = 0;
};

int PhaseTableSize(const AppState &s) {
  switch (EditionOf(s.Program.Edition).phaseTable) {
    case PhaseTableKind::Cooling:
    case PhaseTableKind::Soil: return kMaxFases;
    case PhaseTableKind::Jar: return kMaxJarFases;
    case PhaseTableKind::None: return 0;
  }
  return 0;
}

PhaseView Phase(const AppState &s, int i) { // i from 1, inside the edition's table
  const auto index = static_cast<std::size_t>(i - 1);
  const PhaseTableKind table = EditionOf(s.Program.Edition).phaseTable;
  if (table == PhaseTableKind::Soil) {
    const auto &p = s.Doc.Process.SoilFases[index];
    return {&p.ProcName.str(), p.Time, p.TempS, p.TempE};
  }
  if (table == PhaseTableKind::Jar) {
    const auto &p = s.Doc.Process.JarFases[index];
    return {&p.ProcName.str(), p.Time, p.TempS, p.TempE};
  }
  const auto &p = s.Doc.Process.Fases[index];
  return {&p.ProcName.str(), p.Time, p.TempS, p.TempE};
}

// a / b rounded to the nearest whole number, a half to the even neighbour (a >= 0, b > 0).
std::int64_t DivideHalfEven(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  const std::int64_t twice = 2 * (a % b);
  if (twice > b || (twice == b && (q % 2) != 0)) ++q;
  return q;
}

// Seconds as a whole number, halves to even; false when it does not fit.
bool WholeSeconds(double seconds, std::int32_t &out) { return ToInt32(seconds, out); }

// The scalar part of the run state, restored when a tick fails half-way.
struct TickSnapshot {
  std::int32_t calcTime, tickCount, profileTickCount, phaseTick, ticksPerOutput;
  std::int16_t actFase, actScan;
  float tickLength, tamb, ambPressure;

  explicit TickSnapshot(const RunState &r)
      : calcTime(r.CalcTime), tickCount(r.TickCount), profileTickCount(r.ProfileTickCount),
        phaseTick(r.PhaseTick), ticksPerOutput(r.TicksPerOutput), actFase(r.ActFase),
        actScan(r.ActScan), tickLength(r.TickLength), tamb(r.Tamb), ambPressure(r.AmbPressure) {}
  void Restore(RunState &r) const {
    r.CalcTime = calcTime;
    r.TickCount = tickCount;
    r.ProfileTickCount = profileTickCount;
    r.PhaseTick = phaseTick;
    r.TicksPerOutput = ticksPerOutput;
    r.ActFase = actFase;
    r.ActScan = actScan;
    r.TickLength = tickLength;
    r.Tamb = tamb;
    r.AmbPressure = ambPressure;
  }
  // The engine refused the tick: the run state goes back to before it and the run stops.
  void Abandon(AppState &state) const {
    Restore(state.Results.Run);
    StopCalculation(state);
  }
};

class TickGuard {
public:
  explicit TickGuard(bool &flag) : flag_(flag) { flag_ = true; }
  ~TickGuard() { flag_ = false; }
  TickGuard(const TickGuard &) = delete;
  TickGuard &operator=(const TickGuard &) = delete;

private:
  bool &flag_;
};

} // namespace

// The engine's part of a tick: the seconds from `start` to CalcTime, less what a failed attempt
// at this tick has already advanced. A failure keeps, as the lead, what completed of it.
bool CalcDriver::AdvanceTick(std::int32_t start) {
  RunState &run = state_.Results.Run;
  const double interval = std::max(0.0, static_cast<double>(run.CalcTime - start) - run.EngineLead);
  double advanced = 0;
  if (engine_.AdvanceEngine(static_cast<float>(interval), run.StepArg, &advanced,
                            start + run.EngineLead) != kEngineOk) {
    run.EngineLead += advanced;
    return false;
  }
  run.EngineLead = 0;
  return true;
}

TimelineCheck CheckTimeline(const AppState &s) {
  const int frequency = s.Doc.CalcSettings.OutputFrequency;
  if (!OutputIntervalFits(frequency)) return {TimelineProblem::OutputFrequency, 0};

  if (IsProfileRun(s)) {
    const auto &scans = s.Doc.Process.TrackScans;
    const int n = s.Doc.Process.nTrackScans;
    if (n < 4 || scans.size() < static_cast<std::size_t>(n))
      return {TimelineProblem::TooFewScans, 0};
    if (!(scans[3].TimeMin > scans[2].TimeMin)) return {TimelineProblem::TooFewScans, 3};
    const double origin = static_cast<double>(scans[0].TimeMin) * 60.0;
    double previous = origin;
    for (int k = 0; k < n; ++k) {
      const double t = static_cast<double>(scans[static_cast<std::size_t>(k)].TimeMin) * 60.0;
      std::int32_t whole = 0;
      // Each scan's time, and its time from scan 0, in whole seconds of the run's clock.
      if (!WholeSeconds(t, whole) || !WholeSeconds(t - origin, whole) || t < previous)
        return {TimelineProblem::ScanTimes, k};
      previous = t;
    }
    return {};
  }

  const int table = PhaseTableSize(s);
  if (table == 0) return {TimelineProblem::Edition, 0};
  const int n = s.Doc.Process.nFasen;
  if (n < 1 || n > table) return {TimelineProblem::PhaseCount, 0};
  double start = 0;
  for (int i = 1; i <= n; ++i) {
    const PhaseView p = Phase(s, i);
    const float duration = p.time * 60.0f;
    std::int32_t end = 0;
    if (!(duration > 0.0f) || !WholeSeconds(static_cast<double>(duration) + start, end) ||
        end <= start)
      return {TimelineProblem::PhaseDuration, i};
    if (p.tempE - p.tempS != 0.0f && RoundHalfEven(duration / 60.0) == 0.0)
      return {TimelineProblem::RampTooShort, i};
    start = end;
  }
  return {};
}

CalcDriver::CalcDriver(AppState &state, std::string engineLibrary)
    : state_(state), engine_(state, std::move(engineLibrary)) {
  // A new project resets the settings with the page's controls and the result arrays.
  state_.Doc.ResetCalcSettingsHook = &ResetCalcSettings;
}

bool CalcDriver::Running() const { return state_.Results.Run.TimerEnabled; }
bool CalcDriver::Resumable() const { return state_.Results.Run.Resumable; }

void CalcDriver::Stop() { StopCalculation(state_); }

void CalcDriver::Pause() {
  if (!Running()) return;
  StopCalculation(state_);
  state_.Program.CalcPaused = true;
}

void CalcDriver::StartTimer() {
  state_.Windows.Calc().EnableCalcSettings(false);
  state_.Results.Run.TimerEnabled = true;
  state_.Results.Run.Resumable = true;
  state_.Results.Run.PausedAtCriterion = false;
  state_.Windows.Calc().SetCalcTimer(true, kCalcTickIntervalMs);
}

void CalcDriver::Resume() {
  if (inTick_ || Running() || !state_.Results.Run.Resumable) return;
  CacheMapElements(); // the page may have rebuilt the map while the run was paused
  StartTimer();
}

std::int16_t CalcDriver::ApplyConditions(int phase) {
  switch (EditionOf(state_.Program.Edition).phaseTable) {
    case PhaseTableKind::Cooling: return engine_.ApplyPhaseConditions(phase);
    case PhaseTableKind::Soil: return engine_.ApplyPhaseConditionsSoil(phase);
    case PhaseTableKind::Jar: return engine_.ApplyPhaseConditionsJar(phase);
    case PhaseTableKind::None: return kEngineOk;
  }
  return kEngineOk;
}

void CalcDriver::PlanOutputs() {
  RunState &run = state_.Results.Run;
  const double q = static_cast<double>(run.TotalTime) / run.OutputSeconds;
  double n = RoundHalfEven(q);
  if (static_cast<float>(q) > n) n += 1;
  state_.Results.NrOutputs = static_cast<std::int32_t>(n);
  ResizeResultArrays(state_.Results, state_.Results.NrOutputs + 1);
  state_.Results.NrResults = 0;
}

void CalcDriver::BuildPhaseTimeline() {
  RunState &run = state_.Results.Run;
  run.FaseStart[0] = 0;
  const int n = state_.Doc.Process.nFasen;
  const int table = PhaseTableSize(state_);
  if (!IsProfileRun(state_) && table > 0 && n >= 1 && n <= table) {
    for (int i = 1; i <= n; ++i) {
      const auto x = static_cast<std::size_t>(i - 1);
      const PhaseView p = Phase(state_, i);
      run.FaseDT[x] = p.tempE - p.tempS;
      run.FaseTempS[x] = p.tempS;
      run.FaseDur[x] = p.time * 60.0f;
      run.FaseLabel[x] = *p.name;
      std::int32_t end = run.FaseStart[x];
      WholeSeconds(static_cast<double>(run.FaseDur[x]) + run.FaseStart[x], end);
      run.FaseEnd[x] = end;
      if (i < n) run.FaseStart[x + 1] = end;
    }
    run.TotalTime = run.FaseEnd[static_cast<std::size_t>(n - 1)];
    run.FaseCount = static_cast<std::int16_t>(n);
  } else {
    run.TotalTime = 0;
    run.FaseCount = 0;
  }
  state_.Windows.Calc().SetCalcProgressMax(run.TotalTime);
  PlanOutputs();
}

float CalcDriver::ComputeTickLength() {
  RunState &run = state_.Results.Run;
  const auto i = static_cast<std::size_t>(run.ActFase - 1);
  const std::int32_t frequency = run.OutputSeconds / 60;
  const double m = RoundHalfEven(run.FaseDur[i] / 60.0);
  std::int32_t ticks = 1;
  if (run.FaseDT[i] != 0.0f) {
    float e = static_cast<float>(std::fabs(m / run.FaseDT[i]));
    if (e > static_cast<float>(frequency)) e = static_cast<float>(frequency);
    const double perOutput = std::floor(frequency / static_cast<double>(e) + 0.5);
    // At least one tick per output, and ticks of at least one second of the run's clock.
    const std::int32_t most = run.OutputSeconds;
    ticks = (std::isfinite(perOutput) && perOutput < most)
                ? std::max<std::int32_t>(1, static_cast<std::int32_t>(perOutput))
                : most;
  }
  run.TicksPerOutput = ticks;
  return static_cast<float>(static_cast<double>(run.OutputSeconds) / ticks);
}

void CalcDriver::AddOutputSlot() {
  state_.Results.NrOutputs += 1;
  GrowResultArrays(state_.Results, static_cast<std::int32_t>(state_.Results.ResTime.size()));
}

// The phase clock: tick j of a phase ends at the phase start plus j tick lengths, counted
// exactly and rounded to whole seconds, and never beyond the phase end. The engine is sent
// exactly the seconds the clock moves.
void CalcDriver::AdvanceClock() {
  RunState &run = state_.Results.Run;
  const auto i = static_cast<std::size_t>(run.ActFase - 1);
  const std::int32_t before = run.CalcTime;
  ++run.PhaseTick;
  const std::int64_t elapsed = static_cast<std::int64_t>(run.PhaseTick) * run.OutputSeconds;
  const std::int64_t length = static_cast<std::int64_t>(run.FaseEnd[i]) - run.FaseStart[i];
  if (elapsed > length * run.TicksPerOutput) {
    run.CalcTime = run.FaseEnd[i];
    AddOutputSlot();
  } else {
    run.CalcTime =
        run.FaseStart[i] + static_cast<std::int32_t>(DivideHalfEven(elapsed, run.TicksPerOutput));
  }
  run.TickLength = static_cast<float>(run.CalcTime - before);
}

bool CalcDriver::Start() {
  if (inTick_ || Running()) return false;
  TickGuard guard(inTick_);
  RunState &run = state_.Results.Run;

  const TimelineCheck check = CheckTimeline(state_);
  if (!check.ok()) {
    std::string text = state_.Program.Lang.Message[46];
    if (check.phase > 0) text += "\n" + state_.Program.Lang.Label[43] + std::to_string(check.phase);
    state_.Windows.Prompt().ShowMessage(text, state_.Program.Lang.Caption[8], MsgIcon::Critical);
    return false;
  }
  // A component whose values the database could not give when the product came in is read
  // again: a database refused then is named with its cause and its way out, never taken for a
  // component that lacks its values.
  if (!ReadUnreadComponents(state_)) return false;
  // What the engine's set-up would refuse is said in the program's words, before it is called.
  if (const std::string fault = SetupFault(state_); !fault.empty()) {
    state_.Windows.Prompt().ShowMessage(SetupRefusalText(state_, fault),
                                        state_.Program.Lang.Caption[8], MsgIcon::Critical);
    return false;
  }
  run.Resumable = false;
  CacheMapElements();
  run.OutputSeconds = state_.Doc.CalcSettings.OutputFrequency * 60;
  run.TickCount = 0;
  run.ProfileTickCount = 0;
  run.PhaseTick = 0;
  run.EngineLead = 0;

  if (engine_.SetupEngineModel() != kEngineOk) return false;
  modelElements_ = state_.Doc.ElementCount;
  if (EditionOf(state_.Program.Edition).hasJarProcess) {
    state_.Results.ResFase.assign(1, FaseSummaryRec{});
    if (engine_.SetupHeadspace() != kEngineOk) return false;
    if (IsProfileRun(state_)) return StartProfileRun();
  }

  run.ActFase = 1;
  state_.Windows.Calc().SetCalcProgress(0);
  run.CalcTime = 0;
  if (EditionOf(state_.Program.Edition).hasJarProcess)
    run.AmbPressure = state_.Doc.Process.JarFases[0].DrukS;
  BuildPhaseTimeline();
  run.Tamb = run.FaseTempS[0];
  if (ApplyConditions(1) != kEngineOk) return false;
  run.StepArg = state_.Doc.CalcSettings.Stepsize;
  if (engine_.AdvanceEngine(static_cast<float>(run.FaseStart[0]), run.StepArg) != kEngineOk)
    return false;
  titleShown_ = false;
  const bool recorded = RecordOutput(run.FaseTempS[0]);
  titleShown_ = false;
  if (!recorded) return false;
  run.TickLength = ComputeTickLength();
  StartTimer();
  return true;
}

namespace {
// The run time of scan k of a measured profile: its seconds from scan 0, the profile's start
// (the minutes the scan grid shows), each scan's time taken in whole seconds.
std::int32_t ScanSeconds(const std::vector<TrackScanRec> &scans, int k) {
  std::int32_t at = 0, origin = 0;
  WholeSeconds(static_cast<double>(scans[static_cast<std::size_t>(k)].TimeMin) * 60.0, at);
  WholeSeconds(static_cast<double>(scans[0].TimeMin) * 60.0, origin);
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{at} - origin, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}
} // namespace

bool CalcDriver::StartProfileRun() {
  RunState &run = state_.Results.Run;
  const auto &scans = state_.Doc.Process.TrackScans;
  const int n = state_.Doc.Process.nTrackScans;
  state_.Windows.Calc().SetCalcProgress(0);
  // The run starts at the time of scan 0 under the conditions of scan 1 (scan 0's own values
  // are not run); each tick then runs the interval up to the next scan under the conditions of
  // the scan that ends it, the first tick the one up to scan 1. So the engine's clock is the
  // run's, and the run ends at the last scan's minute.
  run.CalcTime = 0;
  run.TotalTime = ScanSeconds(scans, n - 1);
  state_.Windows.Calc().SetCalcProgressMax(run.TotalTime);
  if (engine_.ApplyScanConditions(1) != kEngineOk) return false;
  run.AmbPressure = scans[1].Pres;
  run.Tamb = scans[1].Temp;
  run.ActScan = 1;
  PlanOutputs();
  run.StepArg = state_.Doc.CalcSettings.Stepsize;
  if (engine_.AdvanceEngine(0.0f, run.StepArg) != kEngineOk) return false;
  titleShown_ = false;
  const bool recorded = RecordOutput(scans[1].Temp);
  titleShown_ = false;
  if (!recorded) return false;
  // The logger interval, taken once from the scans at indices 2 and 3, sets the ticks per
  // output; each tick then advances to the time of its own scan.
  run.TickLength = (scans[3].TimeMin - scans[2].TimeMin) * 60.0f;
  const double perOutput =
      std::floor(run.OutputSeconds / static_cast<double>(run.TickLength) + 0.5);
  run.TicksPerOutput = perOutput >= 1 && perOutput < std::numeric_limits<std::int32_t>::max()
                           ? static_cast<std::int32_t>(perOutput)
                           : 1;
  StartTimer();
  return true;
}

void CalcDriver::Tick() {
  if (inTick_ || !Running()) return;
  TickGuard guard(inTick_);
  titleShown_ = false;
  if (IsProfileRun(state_))
    OnProfileTick();
  else
    OnCalcTick();
  titleShown_ = false;
}

void CalcDriver::FinishRun(bool profile) {
  StopCalculation(state_);
  state_.Results.Run.Resumable = false;
  state_.Results.Run.PausedAtCriterion = false;
  EndRun();
  CalculationView &view = state_.Windows.Calc();
  if (profile) {
    view.HideCalcProgress();
    view.ClearCrossSectionCheck(); // the map rebuilt for the front view, at the last state
  }
  ReportRun();
  if (view.StopCriterionMarked()) state_.Doc.CalcSettings.StopCriteria = true;
  state_.Windows.Frame().SetStatus();
}

void CalcDriver::EndRun() {
  // A run paused at its met criterion stays paused; any other run has ended.
  state_.Program.CalcPaused = state_.Results.Run.PausedAtCriterion;
  state_.Program.ResultsFinal = true;
}

void CalcDriver::ReportRun() {
  state_.Windows.Report().MakeReport(true, false);
  // The run's results stay those of a finished run whatever became of the report.
  EndRun();
}

void CalcDriver::OnCalcTick() {
  RunState &run = state_.Results.Run;
  const TickSnapshot before(run);
  ++run.TickCount;
  const std::int32_t start = run.CalcTime;
  if (run.CalcTime < run.FaseEnd[static_cast<std::size_t>(run.ActFase - 1)]) {
    AdvanceClock();
  } else {
    if (run.ActFase >= run.FaseCount) {
      // The end of the process is an output of its own when ticks ran since the last one.
      if (run.TickCount > 1) RecordOutput(run.Tamb);
      FinishRun(false);
      return;
    }
    ++run.ActFase;
    run.TickLength = ComputeTickLength();
    run.PhaseTick = 0;
    AdvanceClock();
    if (ApplyConditions(run.ActFase) != kEngineOk) {
      before.Abandon(state_);
      return;
    }
  }

  const auto i = static_cast<std::size_t>(run.ActFase - 1);
  const double intoPhase = run.CalcTime - run.FaseStart[i];
  if (run.FaseDT[i] != 0.0f) {
    run.Tamb = static_cast<float>(run.FaseDT[i] * intoPhase / run.FaseDur[i] + run.FaseTempS[i]);
    if (engine_.SetAmbientTemperature(run.Tamb) != kEngineOk) {
      before.Abandon(state_);
      return;
    }
  } else {
    run.Tamb = run.FaseTempS[i];
  }
  if (EditionOf(state_.Program.Edition).hasJarProcess) {
    const JarFaseRec &j = state_.Doc.Process.JarFases[i];
    run.AmbPressure =
        static_cast<float>(j.DrukS + (j.DrukE - j.DrukS) * intoPhase / run.FaseDur[i]);
    if (engine_.SetAmbientPressure(run.AmbPressure) != kEngineOk) {
      before.Abandon(state_);
      return;
    }
  }
  if (!AdvanceTick(start)) {
    before.Abandon(state_);
    return;
  }
  ShowTitle(run.Tamb);
  if (run.TickCount >= run.TicksPerOutput) {
    RecordOutput(run.Tamb);
    run.TickCount = 0;
  }
}

void CalcDriver::OnProfileTick() {
  RunState &run = state_.Results.Run;
  const TickSnapshot before(run);
  const auto &scans = state_.Doc.Process.TrackScans;
  ++run.ProfileTickCount;
  // The run stands at scan ActScan once its clock has reached that scan's time; until then
  // (the first interval, up to scan 1) the tick runs up to it.
  const bool atScan = run.CalcTime >= ScanSeconds(scans, run.ActScan);
  if (atScan) ++run.ActScan;
  if (run.ActScan >= state_.Doc.Process.nTrackScans ||
      static_cast<std::size_t>(run.ActScan) >= scans.size()) {
    // The last scan is an output of its own when ticks ran since the last one.
    if (run.ProfileTickCount > 1) RecordOutput(run.Tamb);
    FinishRun(true);
    return;
  }
  const TrackScanRec &scan = scans[static_cast<std::size_t>(run.ActScan)];
  const std::int32_t start = run.CalcTime;
  run.CalcTime = ScanSeconds(scans, run.ActScan);
  run.TickLength = static_cast<float>(run.CalcTime - start);
  if (atScan && engine_.ApplyScanConditions(run.ActScan) != kEngineOk) {
    before.Abandon(state_);
    return;
  }
  run.Tamb = scan.Temp;
  run.AmbPressure = scan.Pres;
  if (!AdvanceTick(start)) {
    before.Abandon(state_);
    return;
  }
  ShowTitle(run.Tamb);
  if (run.ProfileTickCount >= run.TicksPerOutput) {
    RecordOutput(run.Tamb);
    run.ProfileTickCount = 0;
  }
}

} // namespace caldon
