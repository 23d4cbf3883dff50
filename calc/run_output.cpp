// The output step of a run: results into the result arrays, the colour map, the progress bar,
// the per-phase summary of the jar editions and the stop criterion.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "calc/calc_driver.h"
#include "calc/calc_settings.h"
#include "calc/engine_messages.h"
#include "calc/run_timer.h"
#include "model/app_state.h"
#include "model/edition.h"
#include "model/helpers.h"

namespace caldon {

namespace {

// The largest whole number not above the value, held to the 16-bit range (NaN gives 0).
std::int16_t FloorToInt16(double value) {
  // Infinities saturate to the ends of the 16-bit range. NaN fails both comparisons and so gives
  // 0.
  if (!std::isfinite(value))
    return value > 0 ? std::numeric_limits<std::int16_t>::max()
                     : (value < 0 ? std::numeric_limits<std::int16_t>::min() : 0);
  const double f = std::floor(value);
  // The value is clamped before the cast because converting an out-of-range double to an integer
  // is undefined. Examples: 40000.7 floors to 40000 and clamps to 32767; -3.2 floors to -4.
  return static_cast<std::int16_t>(std::clamp(f, -32768.0, 32767.0));
}

// Unlike FloorToInt16, every non-finite value gives 0 here. The result is held to the 32-bit range
// even where long is wider. Example: 5999 s / 60 = 99.98, which floors to 99.
long FloorToLong(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<long>(std::clamp(std::floor(value), -2147483648.0, 2147483647.0));
}

// Reads five consecutive slots starting at `first`: maximum, its element, minimum, its element,
// mean. Element numbers arrive as floats and are floored. RecordOutput passes 1 and 6, so slot 0
// is unused and two records fill slots 1 to 10.
StatRec Stat(const EngineValues &r, int first) {
  StatRec s;
  s.Max = r[static_cast<std::size_t>(first)];
  s.MaxEle = FloorToInt16(r[static_cast<std::size_t>(first + 1)]);
  s.Min = r[static_cast<std::size_t>(first + 2)];
  s.MinEle = FloorToInt16(r[static_cast<std::size_t>(first + 3)]);
  s.Mean = r[static_cast<std::size_t>(first + 4)];
  return s;
}

// Requires a non-empty vector because it starts from front(). Every caller passes MapValue only
// after ValidMap or BuildMapValues, which leave at least the two anchor slots.
void LowHigh(const std::vector<float> &values, float &lo, float &hi) {
  lo = values.front();
  hi = values.front();
  for (float v : values) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

// The map is consistent when the polygon count is non-negative, fits the shape list, and MapValue
// holds exactly one slot per polygon plus the two anchor slots.
bool ValidMap(const AppState &s) {
  return s.Mesh.AnimationShapeCount >= 0 &&
         static_cast<std::size_t>(s.Mesh.AnimationShapeCount) <= s.Mesh.AnimationShape.size() &&
         s.Results.MapValue.size() == static_cast<std::size_t>(s.Mesh.AnimationShapeCount) + 2;
}

} // namespace

// Copies the shape values into the first `count` slots and sets the colour range to their
// extremes. The upper anchor goes to slot count and the lower to count + 1. Example: values 3, 7,
// 5 give MapValue {3, 7, 5, 7, 3}, ColorMin 3 and ColorMax 7. With no polygons, both the range and
// the anchors are 0.
void BuildMapValues(AppState &state) {
  const int count = std::clamp<int>(state.Mesh.AnimationShapeCount, 0,
                                    static_cast<int>(state.Mesh.AnimationShape.size()));
  state.Results.MapValue.assign(static_cast<std::size_t>(count) + 2, 0.0f);
  float lo = 0, hi = 0;
  for (int i = 0; i < count; ++i) {
    const float v = state.Mesh.AnimationShape[static_cast<std::size_t>(i)].Value;
    state.Results.MapValue[static_cast<std::size_t>(i)] = v;
    lo = i == 0 ? v : std::min(lo, v);
    hi = i == 0 ? v : std::max(hi, v);
  }
  state.Results.ColorMin = lo;
  state.Results.ColorMax = hi;
  state.Results.MapValue[static_cast<std::size_t>(count)] = hi;
  state.Results.MapValue[static_cast<std::size_t>(count) + 1] = lo;
}

namespace {

// N of the title: the number in plain decimal form, a blank before it when not negative.
void AppendNumber(std::string &text, long value) {
  // 24 characters hold any 64-bit value with its sign. Non-negative numbers get a leading blank so
  // signs line up: 5 becomes " 5" and -5 becomes "-5".
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  if (value >= 0) text += ' ';
  text.append(digits, result.ptr);
}

} // namespace

// Each polygon's element number is the leading number of its text, rounded to 16 bits. The cache
// is sized to the clamped polygon count, which PutMapValues compares against to notice a changed
// map.
void CalcDriver::CacheMapElements() {
  const int polygons = std::clamp<int>(state_.Mesh.AnimationShapeCount, 0,
                                       static_cast<int>(state_.Mesh.AnimationShape.size()));
  mapElements_.resize(static_cast<std::size_t>(polygons));
  for (int i = 0; i < polygons; ++i)
    mapElements_[static_cast<std::size_t>(i)] =
        RoundToInt16(LeadingNumber(state_.Mesh.AnimationShape[static_cast<std::size_t>(i)].Text));
}

// Builds the title from label 43, the phase number and name, label 46 with the floored ambient
// temperature, and label 47 with elapsed and total minutes. Example: CalcTime 930 s and TotalTime
// 3600 s give " 15 /  60 min". Measured-profile jar runs (ProcesType 3) take the phase from the
// current scan. The ambient temperature is kept so ShowTitleAgain can rebuild the title.
void CalcDriver::ShowTitle(float tamb) {
  const RunState &run = state_.Results.Run;
  const LanguageTables &lang = state_.Program.Lang;
  std::string &title = title_;
  title.clear();
  title += lang.Label[43];
  if (EditionOf(state_.Program.Edition).importsMeasuredProfile &&
      state_.Doc.Process.JarInfo.ProcesType == 3 && run.ActScan >= 0 &&
      static_cast<std::size_t>(run.ActScan) < state_.Doc.Process.TrackScans.size()) {
    const TrackScanRec &scan = state_.Doc.Process.TrackScans[static_cast<std::size_t>(run.ActScan)];
    AppendNumber(title, scan.FaseNr);
    title += "   ";
    title += scan.FaseName;
    title += "   ";
  } else {
    // Guards ActFase values of 0 or beyond the timeline: the label comes from the clamped slot,
    // while the unclamped number is printed.
    const int i = std::clamp<int>(run.ActFase - 1, 0, kTimelineSlots - 1);
    AppendNumber(title, run.ActFase);
    title += "   ";
    title += run.FaseLabel[static_cast<std::size_t>(i)];
  }
  title += lang.Label[46];
  title += " = ";
  AppendNumber(title, FloorToLong(tamb));
  title += " dgC         ";
  title += lang.Label[47];
  AppendNumber(title, FloorToLong(run.CalcTime / 60.0));
  title += " / ";
  AppendNumber(title, FloorToLong(run.TotalTime / 60.0));
  title += " min";
  state_.Windows.Calc().SetCalcTitle(title);
  titleShown_ = true;
  titleTamb_ = tamb;
}

// Does nothing before any title has been shown. Restoring titleShown_ keeps a redraw between ticks
// from making RecordOutput skip the title with its own temperature.
void CalcDriver::ShowTitleAgain() {
  if (!titleTamb_) return;
  // Inside a tick the tick's own title stays the one its output shows.
  const bool shownInTick = titleShown_;
  ShowTitle(*titleTamb_);
  titleShown_ = shownInTick;
}

// k is the output row. Jar editions animate temperature (mode 1), F0 (mode 2) and headspace
// pressure (mode 3, the same value on every polygon). Mode 4 leaves v at 0 on every polygon. Other
// editions animate temperature (1), total water in per cent (2) and ice as a share of water (3).
// Returns false on the first failed engine read, leaving the polygons already written.
bool CalcDriver::PutMapValues(std::int32_t k) {
  AppState &s = state_;
  const bool jar = EditionOf(s.Program.Edition).hasF0Results;
  const auto row = static_cast<std::size_t>(k);
  // Animated values on the map polygons (the two anchors are not visited).
  if (!ValidMap(s)) BuildMapValues(s);
  const int polygons = s.Mesh.AnimationShapeCount;
  if (mapElements_.size() != static_cast<std::size_t>(polygons)) CacheMapElements();
  const int animation = s.Doc.CalcSettings.Animation;
  const bool animated = jar ? (animation >= 1 && animation <= 4 && !(animation == 3 && k == 0))
                            : (animation >= 1 && animation <= 3);
  for (int i = 0; animated && i < polygons; ++i) {
    ShapeRec &shape = s.Mesh.AnimationShape[static_cast<std::size_t>(i)];
    const std::int16_t e = mapElements_[static_cast<std::size_t>(i)];
    float v = 0;
    if (!jar && animation == 1) {
      if (engine_.GetElementTemp(e, v) != kEngineOk) return false;
    } else if (!jar) {
      float liquid = 0, ice = 0;
      const bool okLiquid = engine_.GetElementMoist(e, liquid) == kEngineOk;
      const bool okIce = engine_.GetElementIce(e, ice) == kEngineOk;
      // Fails only when both reads fail; a single failed read leaves its value at 0. Example:
      // liquid 0.3 and ice 0.1 give 40 in mode 2 and 25 in mode 3.
      if (!okLiquid && !okIce) return false;
      const float water = liquid + ice;
      if (animation == 2)
        v = water * 100.0f;
      else
        v = water > 0.0f ? ice * 100.0f / water : 0.0f; // no water: no ice either
    } else if (animation == 1) {
      if (engine_.GetElementTemp(e, v) != kEngineOk) return false;
    } else if (animation == 2) {
      if (engine_.GetElementF0(e, v) != kEngineOk) return false;
    } else if (animation == 3) {
      // Reads row k - 1 because RecordOutput stores row k's pressure only after this call. Mode 3
      // is skipped at k == 0 for this reason.
      v = s.Results.ResPressure[row - 1].Pkop;
    }
    s.Results.MapValue[static_cast<std::size_t>(i)] = v;
    // The shape keeps a rounded 16-bit value, while MapValue keeps the float.
    shape.Value = RoundToInt16(v);
  }

  // Colour scale: the anchors carry its ends (upper before lower, at the end of the map).
  const std::size_t lower = s.Results.MapValue.size() - 1, upper = lower - 1;
  float lo = 0, hi = 0;
  // The scan includes the anchors' previous values. ColorMin and ColorMax only ever widen.
  LowHigh(s.Results.MapValue, lo, hi);
  if (lo < s.Results.ColorMin) s.Results.ColorMin = lo;
  if (hi > s.Results.ColorMax) s.Results.ColorMax = hi;
  // With TimeMinMax set, the scale spans everything seen so far in the run. Otherwise both anchors
  // first take the last polygon's value so that stale anchors cannot widen the range. Example:
  // polygons 20 and 30 with old anchors 10 and 50 give anchors 30, 30 and then a range of 20 to
  // 30.
  if (s.Results.TimeMinMax) {
    s.Results.MapValue[lower] = s.Results.ColorMin;
    s.Results.MapValue[upper] = s.Results.ColorMax;
  } else {
    if (polygons > 0)
      s.Results.MapValue[upper] = s.Results.MapValue[lower] =
          s.Results.MapValue[static_cast<std::size_t>(polygons - 1)];
    LowHigh(s.Results.MapValue, lo, hi);
    s.Results.MapValue[lower] = lo;
    s.Results.MapValue[upper] = hi;
  }
  s.Windows.Calc().ShowMapValues(s.Results.MapValue);
  return true;
}

// Works only when results exist, no run is active, and the results are final or paused. An element
// outside the run's model count refuses the redraw, as does a failed engine read.
bool CalcDriver::ShowLastState() {
  AppState &s = state_;
  const std::int32_t k = s.Results.NrResults - 1;
  if (k < 0 || Running() || !(s.Program.ResultsFinal || s.Program.CalcPaused)) return false;
  CacheMapElements(); // the page has rebuilt the map
  // The engine holds the run's model: a map of another product is not read from it.
  if (std::any_of(mapElements_.begin(), mapElements_.end(),
                  [&](std::int16_t e) { return e < 0 || e >= modelElements_; }))
    return false;
  return PutMapValues(k);
}

// Steps run in a fixed order and any failed engine read returns false at once. NrResults grows
// only on the last line, so after a failure the next output overwrites the same row.
bool CalcDriver::RecordOutput(float tamb) {
  AppState &s = state_;
  RunState &run = s.Results.Run;
  CalculationView &view = s.Windows.Calc();
  const EditionInfo &edition = EditionOf(s.Program.Edition);
  const bool jar = edition.hasJarProcess;
  // A negative result count is treated as 0.
  const std::int32_t k = std::max<std::int32_t>(s.Results.NrResults, 0);
  const auto row = static_cast<std::size_t>(k);
  // A run that makes more outputs than planned gets more rows.
  if (row >= s.Results.ResTime.size()) GrowResultArrays(s.Results, k);

  // Inside a tick the title of this output is already shown.
  if (!titleShown_) ShowTitle(tamb);
  // Minutes are rounded half to even: 90 s (1.5 min) gives 2, and 150 s (2.5 min) also gives 2.
  s.Results.ResTime[row] = static_cast<std::int32_t>(RoundHalfEven(run.CalcTime / 60.0));

  if (!PutMapValues(k)) return false;
  view.SetCalcProgress(run.CalcTime);

  EngineValues r{};
  if (engine_.GetTempWaterStats(r) != kEngineOk) return false;
  s.Results.ResTemp[row] = Stat(r, 1);
  s.Results.ResWater[row] = Stat(r, 6);

  if (edition.recordsLiquidAndIce) {
    r = {};
    if (engine_.GetLiquidIceStats(r) != kEngineOk) return false;
    s.Results.ResLiquid[row] = Stat(r, 1);
    s.Results.ResIce[row] = Stat(r, 6);
  }

  if (jar) {
    EngineValues p{};
    if (engine_.GetPressureResults(p) != kEngineOk) return false;
    PressureRec &pr = s.Results.ResPressure[row];
    // At the first output, engine pressures are not used: the headspace value comes from the
    // document, the tower value from the ambient pressure, and dP is their absolute difference.
    if (k > 0) {
      pr.Pkop = p[6];
      pr.Ptoren = p[7];
      pr.dP = p[8];
    } else {
      pr.Pkop = s.Doc.Pkop;
      pr.Ptoren = run.AmbPressure;
      pr.dP = std::fabs(pr.Pkop - pr.Ptoren);
    }
    // Engine slots 2 to 5 land at the same indexes of PreValue; slots 0 and 1 are not copied.
    for (int j = 2; j <= 5; ++j)
      pr.PreValue[static_cast<std::size_t>(j)] = p[static_cast<std::size_t>(j)];
    pr.PreValue9 = p[9];
  } else {
    BalanceRec &m = s.Results.ResMass[row];
    if (engine_.GetWaterBalance(m.Pct, m.Change, m.Exchange, m.Extra) != kEngineOk) return false;
  }

  {
    float pct = 0, change = 0, exchange = 0;
    if (engine_.GetHeatBalance(pct, change, exchange) != kEngineOk) return false;
    BalanceRec &q = s.Results.ResEnergy[row];
    q.Pct = pct;
    q.Change = change;
    q.Exchange = exchange;
  }
  {
    SurfaceRec a;
    if (engine_.GetSurfaceResults(a.Alpha, a.Tsurf, a.Tomg, a.dTglas, a.EleNr) != kEngineOk)
      return false;
    // Before the first step no heat has passed the surface: the first output has no
    // coefficient, in the graphs as in the report.
    if (k == 0) a.Alpha = 0;
    s.Results.ResSurface[row] = a;
  }

  if (jar) {
    r = {};
    if (engine_.GetJarTempF0Stats(r) != kEngineOk) return false;
    StatRec &f = s.Results.ResF0[row];
    f.Max = r[6];
    f.MaxEle = FloorToInt16(r[7]);
    f.Min = r[8];
    f.MinEle = FloorToInt16(r[9]);
    // Process F value: the lethality of the surroundings at each output summed over the
    // output intervals in whole minutes.
    const JarInfoRec &info = s.Doc.Process.JarInfo;
    // The lethality is 10^((tamb - TempF0) / ZF0). Example: tamb 131.1, TempF0 121.1 and ZF0 10
    // give 10, so a two-minute interval adds 20 to the previous row's mean. The first output
    // multiplies its own minutes by the lethality, counting from time 0.
    const double lethality = Power(10.0, (tamb - info.TempF0) / NonZero(info.ZF0));
    if (k > 0)
      f.Mean =
          static_cast<float>((s.Results.ResTime[row] - s.Results.ResTime[row - 1]) * lethality +
                             s.Results.ResF0[row - 1].Mean);
    else
      f.Mean = static_cast<float>(s.Results.ResTime[row] * lethality);
  }

  r = {};
  if (engine_.GetMonitorTemps(r) != kEngineOk) return false;
  // Slot 0 of the monitor row is left untouched; engine slots 1 onward are copied to the same
  // indexes.
  std::copy(r.begin() + 1, r.end(), s.Results.ResMonT[row].Val.begin() + 1);

  r = {};
  if (!jar) {
    if (engine_.GetMonitorWater(r) != kEngineOk) return false;
    std::copy(r.begin() + 1, r.end(), s.Results.ResMonX[row].Val.begin() + 1);
  } else {
    if (engine_.GetMonitorF0(r) != kEngineOk) return false;
    std::copy(r.begin() + 1, r.end(), s.Results.ResMonX[row].Val.begin() + 1);

    // Per-phase summary.
    const bool profile = s.Doc.Process.JarInfo.ProcesType == 3;
    const TrackScanRec *scan = nullptr;
    if (profile && run.ActScan >= 0 &&
        static_cast<std::size_t>(run.ActScan) < s.Doc.Process.TrackScans.size()) {
      scan = &s.Doc.Process.TrackScans[static_cast<std::size_t>(run.ActScan)];
      run.ActFase = scan->FaseNr;
    }
    const int phase = run.ActFase;
    if (phase >= 1 && (profile ? scan != nullptr : phase <= kMaxJarFases)) {
      const auto p = static_cast<std::size_t>(phase);
      if (s.Results.ResFase.size() <= p) {
        // A phase entry is seeded only when the array first grows to hold it. Tmin 200 and Tmax
        // -200 make the first output replace both; F0min and the pressure seeds work the same way.
        s.Results.ResFase.resize(p + 1);
        FaseSummaryRec &entry = s.Results.ResFase[p];
        // Jar phases are numbered from 1, so phase p reads JarFases[p - 1].
        entry.Naam = profile ? scan->FaseName : s.Doc.Process.JarFases[p - 1].ProcName.str();
        entry.Tmin = 200;
        entry.Tmax = -200;
        entry.F0min = 2000;
        entry.EleNr = 0;
        entry.dTglas = 0;
        entry.PcapMax = -2;
        entry.PcapMin = 5;
        entry.Energie = 0;
      }
      FaseSummaryRec &entry = s.Results.ResFase[p];
      const StatRec &t = s.Results.ResTemp[row];
      const StatRec &f0 = s.Results.ResF0[row];
      const float dP = s.Results.ResPressure[row].dP;
      entry.Tmax = std::max(entry.Tmax, t.Max);
      entry.Tmin = std::min(entry.Tmin, t.Min);
      if (f0.Min < entry.F0min) {
        entry.F0min = f0.Min;
        entry.EleNr = f0.MinEle;
      }
      entry.dTglas = std::max(entry.dTglas, s.Results.ResSurface[row].dTglas);
      entry.PcapMax = std::max(entry.PcapMax, dP);
      entry.PcapMin = std::min(entry.PcapMin, dP);
      entry.Energie = std::max(entry.Energie, std::fabs(s.Results.ResEnergy[row].Change));
    }
  }

  // Runs before NrResults grows, so a run paused here already counts this row among its results.
  CheckStopCriterion(k);
  s.Results.NrResults = k + 1;
  return true;
}

// Skipped for the first two outputs, when no criterion is armed, or when the row is past ResTemp.
// Criter[1] picks the mean (1), maximum (2) or minimum (3); Criter[2] picks the quantity;
// Criter[3] compares with above (1) or below (2), and any other value is never met. Example: a
// mean ice of 0.2 against a mean water of 0.5 gives 40; with CritVal 30 and "above", the run
// stops.
void CalcDriver::CheckStopCriterion(std::int32_t k) {
  AppState &s = state_;
  const CalcSettingsRec &c = s.Doc.CalcSettings;
  if (k <= 1 || !c.StopCriteria || k >= static_cast<std::int32_t>(s.Results.ResTemp.size())) return;
  const auto row = static_cast<std::size_t>(k);
  const int statistic = c.Criter[1], quantity = c.Criter[2], comparison = c.Criter[3];
  auto pick = [statistic](const StatRec &r, float &v) {
    switch (statistic) {
      case 1: v = r.Mean; return true;
      case 2: v = r.Max; return true;
      case 3: v = r.Min; return true;
      default: return false;
    }
  };
  float value = 0;
  bool has = false;
  bool alwaysAbove = false;
  if (EditionOf(s.Program.Edition).hasF0Results) {
    switch (quantity) {
      case 1: has = pick(s.Results.ResTemp[row], value); break;
      case 2:
        value = std::fabs(s.Results.ResSurface[row].dTglas);
        // Surface temperature difference and pressure difference are compared as absolute values
        // and always with "above", whatever Criter[3] says.
        has = alwaysAbove = true;
        break;
      case 3:
        value = std::fabs(s.Results.ResPressure[row].dP);
        has = alwaysAbove = true;
        break;
      case 4:
        // F0 has no mean statistic here; only the maximum or minimum counts.
        if (statistic == 2 || statistic == 3) has = pick(s.Results.ResF0[row], value);
        break;
      default: break;
    }
  } else {
    switch (quantity) {
      case 1: has = pick(s.Results.ResTemp[row], value); break;
      case 2: has = pick(s.Results.ResWater[row], value); break;
      case 3: {
        // Ice in per cent of the mean water; a product without water has no such value.
        const float water = s.Results.ResWater[row].Mean;
        float ice = 0;
        if (water != 0.0f && pick(s.Results.ResIce[row], ice)) {
          value = ice * 100.0f / water;
          has = true;
        }
        break;
      }
      default: break;
    }
  }
  if (!has) return;
  bool met = false;
  if (alwaysAbove || comparison == 1)
    met = value > c.CritVal;
  else if (comparison == 2)
    met = value < c.CritVal;
  if (!met) return;

  // The run pauses with its results so far as its final results; Calculate takes it on to the
  // end of the process without the criterion, which the next run arms again.
  StopCalculation(s);
  s.Results.Run.PausedAtCriterion = true;
  s.Program.CalcPaused = true;
  // Disarms the criterion so that Calculate continues to the end of the process without stopping
  // here again.
  s.Doc.CalcSettings.StopCriteria = false;
  s.Windows.Prompt().ShowMessage(s.Program.Lang.Message[39], s.Program.Lang.Caption[14],
                                 MsgIcon::None);
  ReportRun();
  s.Windows.Frame().SetStatus();
}

// Both ends of the colour scale start at the last polygon's value, or at 0 when there are no
// polygons. Mode 1 then widens the range over the phase temperatures and the components' begin
// temperatures. Modes 2 and 3 take the range of the map values, including the anchors just set.
// Mode 4 fixes the range at 0 to 0. Example: phases going from 20 to -30, a component beginning at
// 15 and a last value of 10 give -30 to 20.
void CalcDriver::ResetAnimationRange() {
  AppState &s = state_;
  if (!ValidMap(s)) BuildMapValues(s);
  const std::size_t lower = s.Results.MapValue.size() - 1, upper = lower - 1;
  const int polygons = s.Mesh.AnimationShapeCount;
  const float last =
      polygons > 0 ? s.Results.MapValue[static_cast<std::size_t>(polygons - 1)] : 0.0f;
  s.Results.MapValue[upper] = s.Results.MapValue[lower] = last;
  s.Results.ColorMin = s.Results.ColorMax = last;
  auto widen = [&s](float v) {
    s.Results.ColorMin = std::min(s.Results.ColorMin, v);
    s.Results.ColorMax = std::max(s.Results.ColorMax, v);
  };
  switch (s.Doc.CalcSettings.Animation) {
    case 1: {
      const ProcessState &p = s.Doc.Process;
      const EditionInfo &edition = EditionOf(s.Program.Edition);
      if (edition.phaseTable != PhaseTableKind::Jar) {
        const int n = std::clamp<int>(p.nFasen, 0, kMaxFases);
        for (int i = 0; i < n; ++i) {
          const auto x = static_cast<std::size_t>(i);
          if (edition.phaseTable == PhaseTableKind::Soil) {
            widen(p.SoilFases[x].TempS);
            widen(p.SoilFases[x].TempE);
          } else {
            widen(p.Fases[x].TempS);
            widen(p.Fases[x].TempE);
          }
        }
      } else if (edition.importsMeasuredProfile && p.JarInfo.ProcesType == 3) {
        // The scans the run takes its conditions from: 1 to nTrackScans - 1.
        const std::size_t scans = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<int>(p.nTrackScans, 0)), p.TrackScans.size());
        // Scan 0 is skipped.
        for (std::size_t k = 1; k < scans; ++k) widen(p.TrackScans[k].Temp);
      } else {
        const int n = std::clamp<int>(p.nFasen, 0, kMaxJarFases);
        for (int i = 0; i < n; ++i) {
          widen(p.JarFases[static_cast<std::size_t>(i)].TempS);
          widen(p.JarFases[static_cast<std::size_t>(i)].TempE);
        }
      }
      const int components = std::clamp<int>(s.Doc.NComponents, 0, kMaxComponents);
      // Components are numbered from 1.
      for (int i = 1; i <= components; ++i)
        widen(s.Doc.Product.Component[static_cast<std::size_t>(i)].BeginTemp);
      break;
    }
    case 2:
    case 3: {
      float lo = 0, hi = 0;
      LowHigh(s.Results.MapValue, lo, hi);
      s.Results.ColorMin = lo;
      s.Results.ColorMax = hi;
      break;
    }
    case 4: s.Results.ColorMin = s.Results.ColorMax = 0; break;
    default: break;
  }
  s.Results.MapValue[lower] = s.Results.ColorMin;
  s.Results.MapValue[upper] = s.Results.ColorMax;
  s.Windows.Calc().ShowMapValues(s.Results.MapValue);
}

} // namespace caldon
