/*
 * Calls the calculation engine library: each routine is looked up by name on first use and cached,
 * checked against its listed type, and called with pointers to local copies of project values,
 * timed while a clock is attached. Step turns a failed lookup into a Fault message and a non-OK
 * status into a stopped run with the engine's message; Get reports only a failed lookup.
 * SetupEngineModel and SetupHeadspace hand the model over in a fixed order, and the Apply
 * functions set the surroundings of a phase or scan. AdvanceEngine splits intervals the engine
 * refuses, and the getters copy results into EngineValues from index 1.
 */
#include "calc/engine_calls.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <type_traits>
#include <vector>

#include "calc/engine_messages.h"
#include "calc/run_timer.h"
#include "engine/caldon_api.h"
#include "model/app_state.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "model/text_util.h"

namespace caldon {

namespace er = engine_routine;

// Every routine's listed type is that of the engine's own declaration.
#define CALDON_ENGINE_ROUTINE_TYPE_CHECK(name, type)                                               \
  static_assert(std::is_same_v<er::type, decltype(&::name)>, #name " is not typed as " #type);
// Expands to one static_assert per listed routine, so a routine type that differs from the engine
// header's declaration stops the build instead of calling through a wrong signature.
CALDON_ENGINE_ROUTINES(CALDON_ENGINE_ROUTINE_TYPE_CHECK)
#undef CALDON_ENGINE_ROUTINE_TYPE_CHECK

namespace {

// Deepest halving of one interval refused for its sub-step count.
constexpr int kMaxSplitDepth = 24;

// Bar to pascal: 1.5 bar gives 150000. ok is false and the result 0 when the product is not finite
// or lies beyond the float range, so the narrowing cannot overflow.
float Pascal(double bar, bool &ok) {
  const double p = bar * 100000.0;
  ok = std::isfinite(p) && std::fabs(p) <= static_cast<double>(FLT_MAX);
  return ok ? static_cast<float>(p) : 0.0f;
}

// ASCII-only upper case of one character, and '\0' past the end, so a test on short text simply
// fails.
char UpperFirst(std::string_view text, std::size_t i) {
  if (i >= text.size()) return '\0';
  const char c = text[i];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool IsAirMedium(std::string_view medium) {
  const char m = UpperFirst(medium, 0);
  return m == 'A' || m == 'L';
}

// The tag is cut, or padded with spaces, to exactly 17 characters with no terminating zero;
// SetupEngineModel passes that length along with it.
std::array<char, 17> EditionTag(std::string_view edition) {
  std::array<char, 17> tag{};
  const std::string_view text = EditionOf(edition).engineTag;
  if (text.empty()) return tag;
  for (std::size_t i = 0; i < tag.size(); ++i) tag[i] = i < text.size() ? text[i] : ' ';
  return tag;
}

EngineCalls::EngineCalls(AppState &state, std::string libraryName)
    : state_(state), library_(std::move(libraryName)) {}

std::string EngineCalls::Piece() const {
  return " in " + std::string(er::kNames[static_cast<std::size_t>(piece_)]);
}

template <typename Fn> Fn EngineCalls::Bind(er::Id id) {
  // The type check comes before the cast, so a routine asked for with another signature is never
  // called. A found symbol stays in bound_, so each name is looked up once; on failure bindError_
  // keeps the library's text for Fault to show.
  if (!er::kTypedAs<Fn>[static_cast<std::size_t>(id)]) {
    bindError_ = "called with a type other than its own";
    return nullptr;
  }
  void *&slot = bound_[static_cast<std::size_t>(id)];
  if (slot == nullptr) {
    slot = library_.symbol(er::kNames[static_cast<std::size_t>(id)]);
    if (slot == nullptr) {
      bindError_ = library_.error();
      return nullptr;
    }
  }
  return reinterpret_cast<Fn>(slot);
}

template <typename Fn, typename... Args>
bool EngineCalls::Invoke(er::Id id, std::int16_t &status, Args... args) {
  // piece_ is set before binding so that any message names this routine. The result is false only
  // when binding failed; the engine's own status goes to status. Duration and call count are added
  // only while a clock is attached.
  piece_ = id;
  const Fn fn = Bind<Fn>(id);
  if (fn == nullptr) return false;
  if (clock_ == nullptr) {
    status = fn(args...);
  } else {
    const auto start = std::chrono::steady_clock::now();
    status = fn(args...);
    *clock_ += std::chrono::steady_clock::now() - start;
    if (calls_ != nullptr) ++*calls_;
  }
  return true;
}

template <typename Fn, typename... Args>
bool EngineCalls::Step(er::Id id, std::int16_t &result, Args... args) {
  // Both failure paths show a message, stop the run and leave the code in result (kEngineCallFault
  // for a failed lookup, otherwise the engine's status), so callers just return result. On success
  // result stays as it was.
  std::int16_t status = 0;
  if (!Invoke<Fn>(id, status, args...)) {
    result = Fault();
    return false;
  }
  if (status != kEngineOk) {
    ReportFailure(status);
    result = status;
    return false;
  }
  return true;
}

template <typename Fn, typename... Args> std::int16_t EngineCalls::Get(er::Id id, Args... args) {
  // The routine's status is discarded; only a failed lookup becomes a Fault.
  std::int16_t ignored = 0;
  if (!Invoke<Fn>(id, ignored, args...)) return Fault();
  return kEngineOk;
}

void EngineCalls::ReportFailure(std::int16_t status) {
  StopCalculation(state_);
  const std::string text =
      "DLL error" + Piece() + ": " + EngineMessageText(status, state_.Program.Language);
  state_.Windows.Prompt().ShowMessage(text, state_.Program.Lang.Caption[8], MsgIcon::Critical);
}

std::int16_t EngineCalls::Fault() {
  // The run is stopped before the box, so that no tick runs while it is open.
  StopCalculation(state_);
  // bindError_ is appended once and then cleared, so a later fault message does not repeat an old
  // lookup error.
  std::string text = state_.Program.Lang.Message[19] + "DLLcall: " + Piece();
  if (!bindError_.empty()) {
    text += "\n" + bindError_;
    bindError_.clear();
  }
  state_.Windows.Prompt().ShowMessage(text, state_.Program.Lang.Caption[8], MsgIcon::Critical);
  return kEngineCallFault;
}

// ---- Model set-up ----------------------------------------------------------------------

std::int16_t EngineCalls::SetupEngineModel() {
  // The engine is fed in a fixed order: version tag and initialisation, components, sorption
  // tables, elements, connections, both monitor lists, then the scale. The first failing step
  // returns its code, and nothing after it is sent.
  std::int16_t r = kEngineOk;
  const auto tag = EditionTag(state_.Program.Edition);
  if (!Step<er::SetVer>(er::SET_VER, r, tag.data(), std::int32_t{17})) return r;
  if (!Step<er::Init>(er::INIT, r)) return r;

  piece_ = er::SET_CMP;
  const int components = state_.Doc.NComponents;
  // A count outside 0..kMaxComponents is reported under SET_CMP before any component is sent.
  if (components < 0 || components > kMaxComponents) return Fault();
  for (int i = 1; i <= components; ++i) {
    // The record is copied because the routine takes pointers to non-const values, so the
    // document's own record is not handed over.
    ComponentPropsRec c = state_.Doc.ComponentProps[static_cast<std::size_t>(i)];
    std::int16_t slot = static_cast<std::int16_t>(i);
    std::int16_t code = c.Code;
    if (!Step<er::SetCmp>(er::SET_CMP, r, &slot, &code, &c.SOORTGEW, &c.WATERGEH, &c.POROSITEIT,
                          &c.SOORTWDRST, &c.WRMGELDRST, &c.INITVRPUNT, &c.KRWATERGEH, &c.VVEREFCOEF,
                          &c.THTRNSCOEF, &c.RESERVE1, &c.DIFWSTCOEF, &c.TORTUOSIT, &c.BEGINTEMP,
                          &c.RUWHLENGTE, &c.GEBWATGEH, &c.FACTOR1))
      return r;
  }
  piece_ = er::SET_AW;
  for (int i = 1; i <= components; ++i) {
    piece_ = er::SET_AW;
    const ComponentPropsRec &c = state_.Doc.ComponentProps[static_cast<std::size_t>(i)];
    EngineValues x{}, y{};
    // Each sorption text is split into 1-based values, and the engine gets pointers starting at
    // index 1. A text that cannot be split ends the set-up with a Fault.
    if (!SplitSorptionText(c.SORPTIE_X, x) || !SplitSorptionText(c.SORPTIE_Y, y)) return Fault();
    std::int16_t slot = static_cast<std::int16_t>(i);
    if (!Step<er::SetAw>(er::SET_AW, r, &slot, &x[1], &y[1])) return r;
  }

  // Elements: numbers 0.., volumes in cm3, component codes.
  const int elements = state_.Doc.ElementCount;
  // The element count must fit both the element records and the volume array, since both are read
  // for each element.
  if (elements < 0 || elements > static_cast<int>(state_.Doc.Element.size()) ||
      elements > static_cast<int>(state_.Mesh.EleVolume.size()))
    return Fault();
  const std::size_t ne = static_cast<std::size_t>(elements);
  // Every buffer has at least one entry, so data() points at a real buffer even when there are no
  // elements.
  std::vector<std::int16_t> numbers(std::max<std::size_t>(ne, 1)), codes(numbers.size());
  std::vector<float> volumes(numbers.size());
  for (std::size_t k = 0; k < ne; ++k) {
    numbers[k] = static_cast<std::int16_t>(k);
    volumes[k] = state_.Mesh.EleVolume[k];
    codes[k] = state_.Doc.Element[k].Component;
  }
  piece_ = er::SET_ELE;
  std::int16_t count = static_cast<std::int16_t>(elements);
  if (!Step<er::SetEle>(er::SET_ELE, r, &count, numbers.data(), volumes.data(), codes.data()))
    return r;

  // Connections: copies, because the engine may reorder what it is given.
  const int connections = state_.Mesh.ConnectionCount;
  // The shortest of the five connection arrays bounds the count, so no copy_n reads past the end
  // of any of them.
  const std::size_t capacity = std::min(
      {state_.Mesh.ConElement.size(), state_.Mesh.ConNeighbour.size(), state_.Mesh.ConArea.size(),
       state_.Mesh.ConDistElement.size(), state_.Mesh.ConDistNeighbour.size()});
  if (connections < 0 || static_cast<std::size_t>(connections) > capacity) return Fault();
  const std::size_t nc = static_cast<std::size_t>(connections);
  const std::size_t rows = std::max<std::size_t>(nc, 1);
  std::vector<std::int16_t> first(rows), second(rows);
  std::vector<float> areas(rows), distFirst(rows), distSecond(rows);
  std::copy_n(state_.Mesh.ConElement.begin(), nc, first.begin());
  std::copy_n(state_.Mesh.ConNeighbour.begin(), nc, second.begin());
  std::copy_n(state_.Mesh.ConArea.begin(), nc, areas.begin());
  std::copy_n(state_.Mesh.ConDistElement.begin(), nc, distFirst.begin());
  std::copy_n(state_.Mesh.ConDistNeighbour.begin(), nc, distSecond.begin());
  piece_ = er::SET_CON;
  count = static_cast<std::int16_t>(connections);
  if (!Step<er::SetCon>(er::SET_CON, r, &count, first.data(), second.data(), areas.data(),
                        distFirst.data(), distSecond.data()))
    return r;

  std::array<std::int16_t, kMonitorPoints> list{};
  piece_ = er::SET_MPT_T;
  // The monitor lists are 1-based: entries 1..kMonitorPoints are sent and index 0 is skipped.
  std::copy_n(state_.Doc.MonT.begin() + 1, kMonitorPoints, list.begin());
  if (!Step<er::SetMonitor>(er::SET_MPT_T, r, list.data())) return r;
  piece_ = er::SET_MPT_P;
  std::copy_n(state_.Doc.MonX.begin() + 1, kMonitorPoints, list.begin());
  if (!Step<er::SetMonitor>(er::SET_MPT_P, r, list.data())) return r;

  float weight = state_.Doc.ScaleFactor; // the calculation scale as stored (CalcScale)
  if (!Step<er::Setter>(er::SET_WGT, r, &weight)) return r;
  return kEngineOk;
}

std::int16_t EngineCalls::SetupHeadspace() {
  std::int16_t r = kEngineOk;
  piece_ = er::SET_KOPR;
  // The lid temperature, the pressure converted from bar, the volume and five zero values go to
  // SET_KOPR, followed by the F0 z value and reference temperature. A pressure that does not fit a
  // float is reported under SET_KOPR.
  bool ok = true;
  float lid = state_.Doc.Tkop;
  float pressure = Pascal(state_.Doc.Pkop, ok);
  float volume = state_.Doc.Vkop;
  if (!ok) return Fault();
  float z1 = 0, z2 = 0, z3 = 0, z4 = 0, z5 = 0;
  if (!Step<er::SetKopr>(er::SET_KOPR, r, &lid, &pressure, &volume, &z1, &z2, &z3, &z4, &z5))
    return r;
  float z = state_.Doc.Process.JarInfo.ZF0;
  if (!Step<er::Setter>(er::SET_ZFV, r, &z)) return r;
  float reference = state_.Doc.Process.JarInfo.TempF0;
  if (!Step<er::Setter>(er::SET_TFV, r, &reference)) return r;
  return kEngineOk;
}

// ---- Conditions ------------------------------------------------------------------------

std::int16_t EngineCalls::SetFloat(er::Id id, float value, std::int16_t &result, bool &ok) {
  // The value is passed through a local copy. result changes only on failure, so on success the
  // caller's earlier value is returned and ok carries the outcome.
  ok = Step<er::Setter>(id, result, &value);
  return result;
}

void EngineCalls::SetExchange(float coefficient, float speed, float distance, std::int16_t &result,
                              bool &ok) {
  // Each setter runs only while ok holds, so the first failure ends the chain with its code left
  // in result.
  if (ok) SetFloat(er::SET_WAT, coefficient, result, ok);
  if (ok) SetFloat(er::SET_VAM, speed, result, ok);
  if (ok) SetFloat(er::SET_DAM, distance, result, ok);
}

void EngineCalls::SetPhaseSurroundings(const FaseRec &f, std::int16_t &result, bool &ok) {
  // SET_TAM runs whatever ok is, and the callers start with ok true. Medium 0 sends coefficient 0
  // with the phase's speed and distance; any other medium sends the phase's coefficient with a
  // fixed speed of 1 and a distance of 0.1.
  SetFloat(er::SET_TAM, f.TempS, result, ok);
  if (ok) SetFloat(er::SET_RAM, f.Vocht, result, ok);
  if (f.Medium == 0)
    SetExchange(0.0f, f.Snelheid, f.Afstand, result, ok);
  else
    SetExchange(f.WO_coef, 1.0f, 0.1f, result, ok);
  if (ok) SetFloat(er::SET_BFA, f.SO_coef, result, ok);
  if (ok) SetFloat(er::SET_VFA, f.Zicht, result, ok);
}

std::int16_t EngineCalls::ApplyPhaseConditions(int phase) {
  piece_ = er::SET_TAM;
  // Phases are 1-based; a number outside 1..kMaxFases is reported under SET_TAM before any setter
  // runs.
  if (phase < 1 || phase > kMaxFases) return Fault();
  const FaseRec &f = state_.Doc.Process.Fases[static_cast<std::size_t>(phase - 1)];
  std::int16_t r = kEngineOk;
  bool ok = true;
  SetPhaseSurroundings(f, r, ok);
  return ok ? kEngineOk : r;
}

std::int16_t EngineCalls::ApplyPhaseConditionsSoil(int phase) {
  piece_ = er::SET_TAM;
  if (phase < 1 || phase > kMaxFases) return Fault();
  const SoilFaseRec &s = state_.Doc.Process.SoilFases[static_cast<std::size_t>(phase - 1)];
  std::int16_t r = kEngineOk;
  bool ok = true;
  SetPhaseSurroundings(s, r, ok);
  // After the common surroundings the soil phase sends five more values; SET_BHT takes the same
  // TempS as SET_TAM.
  if (ok) SetFloat(er::SET_ABS, s.Straling, r, ok);
  if (ok) SetFloat(er::SET_GWFLOW, s.Grondwater, r, ok);
  if (ok) SetFloat(er::SET_GSK, s.K_waarde, r, ok);
  if (ok) SetFloat(er::SET_BHT, s.TempS, r, ok);
  if (ok) SetFloat(er::SET_BHV, s.Snelheid, r, ok);
  return ok ? kEngineOk : r;
}

std::int16_t EngineCalls::ApplyPhaseConditionsJar(int phase) {
  piece_ = er::SET_TAM;
  if (phase < 1 || phase > kMaxJarFases) return Fault();
  const JarFaseRec &j = state_.Doc.Process.JarFases[static_cast<std::size_t>(phase - 1)];
  const JarInfoRec &info = state_.Doc.Process.JarInfo;
  // Temperature comes first, then pressure converted from bar; either failure returns before the
  // medium is looked at.
  std::int16_t r = SetAmbientTemperature(j.TempS);
  if (r == kEngineOk) r = SetAmbientPressure(j.DrukS);
  if (r != kEngineOk) return r;
  bool ok = true;
  const std::string &medium = j.Medium.str();
  // An air medium uses the jar's air speed and distance and sets VFA to 1; every other medium sets
  // VFA to 0.
  if (IsAirMedium(medium)) {
    SetExchange(0.0f, info.Vlucht, info.Afstand, r, ok);
    if (ok) SetFloat(er::SET_VFA, 1.0f, r, ok);
    return ok ? kEngineOk : r;
  }
  float coefficient = info.WOstoom;
  const char m = UpperFirst(medium, 0);
  // The coefficient is chosen by the medium's first letters: W takes WOwater, S followed by P
  // takes WOsproei, and anything else keeps WOstoom.
  if (m == 'W')
    coefficient = info.WOwater;
  else if (m == 'S' && UpperFirst(medium, 1) == 'P')
    coefficient = info.WOsproei;
  SetExchange(coefficient, 1.0f, 0.1f, r, ok);
  if (ok) SetFloat(er::SET_VFA, 0.0f, r, ok);
  return ok ? kEngineOk : r;
}

std::int16_t EngineCalls::ApplyScanConditions(int scan) {
  piece_ = er::SET_TAM;
  const auto &scans = state_.Doc.Process.TrackScans;
  // Scans are 0-based, unlike phases; an index outside TrackScans is reported under SET_TAM.
  if (scan < 0 || static_cast<std::size_t>(scan) >= scans.size()) return Fault();
  const TrackScanRec &t = scans[static_cast<std::size_t>(scan)];
  const JarInfoRec &info = state_.Doc.Process.JarInfo;
  std::int16_t r = SetAmbientTemperature(t.Temp);
  if (r == kEngineOk) r = SetAmbientPressure(t.Pres);
  if (r != kEngineOk) return r;
  bool ok = true;
  // Unlike a jar phase, a non-air scan takes WOwater for W and WOsproei for every other letter,
  // and VFA is not set.
  if (IsAirMedium(t.Medium))
    SetExchange(0.0f, info.Vlucht, info.Afstand, r, ok);
  else
    SetExchange(UpperFirst(t.Medium, 0) == 'W' ? info.WOwater : info.WOsproei, 1.0f, 0.1f, r, ok);
  return ok ? kEngineOk : r;
}

std::int16_t EngineCalls::SetAmbientTemperature(float celsius) {
  std::int16_t r = kEngineOk;
  bool ok = true;
  SetFloat(er::SET_TAM, celsius, r, ok);
  return ok ? kEngineOk : r;
}

std::int16_t EngineCalls::SetAmbientPressure(float bar) {
  // piece_ is set before the conversion, so a pressure too large for a float is reported under
  // SET_PAM.
  piece_ = er::SET_PAM;
  bool fits = true;
  const float pascal = Pascal(bar, fits);
  if (!fits) return Fault();
  std::int16_t r = kEngineOk;
  bool ok = true;
  SetFloat(er::SET_PAM, pascal, r, ok);
  return ok ? kEngineOk : r;
}

// ---- Time advance ----------------------------------------------------------------------

std::int16_t EngineCalls::AdvanceInPieces(double interval, float step, int depth, double &done) {
  // One S_ADVA call covers the whole interval, and done grows only by the pieces the engine
  // finished. Splitting happens only for kEngineTooManySubSteps, below depth 24 and for a positive
  // interval.
  float tadv = static_cast<float>(interval);
  float dt = step;
  std::int16_t status = 0;
  if (!Invoke<er::Advance>(er::S_ADVA, status, &tadv, &dt)) return kEngineCallFault;
  if (status == kEngineOk) done += interval;
  if (status != kEngineTooManySubSteps || depth >= kMaxSplitDepth || !(interval > 0.0))
    return status;
  // Two halves, whole seconds while the interval allows it, so the pieces add up exactly.
  const double first = interval >= 2.0 ? std::floor(interval / 2.0) : interval / 2.0;
  status = AdvanceInPieces(first, step, depth + 1, done);
  if (status != kEngineOk) return status;
  return AdvanceInPieces(interval - first, step, depth + 1, done);
}

std::int16_t EngineCalls::AdvanceEngine(float interval, float step, double *advanced, double from) {
  piece_ = er::S_ADVA;
  double done = 0;
  const std::int16_t status = AdvanceInPieces(interval, step, 0, done);
  if (advanced) *advanced = done;
  // A failed lookup leaves bindError_ set, which tells it apart from a failure status returned by
  // the engine; only in that case does Fault show the lookup error.
  if (status == kEngineCallFault && !bindError_.empty()) return Fault();
  piece_ = er::S_ADVA;
  if (status != kEngineOk) {
    // The detailed message needs the time reached and the time aimed at: from 600 s, with an
    // interval of 60 and 30 s done, these are 630 and 660. When that message cannot be built, the
    // plain engine message is shown instead; the run is stopped either way.
    if (!ReportRunFailure(status, from + done, from + interval)) ReportFailure(status);
    StopCalculation(state_);
  }
  return status;
}

bool EngineCalls::ReportRunFailure(std::int16_t status, double seconds, double until) {
  RunFailure failure;
  failure.status = status;
  failure.seconds = seconds;
  failure.until = until;
  std::int16_t element = -1;
  std::int16_t ignored = 0;
  const bool asked = Invoke<er::GetErr>(er::GET_ERR, ignored, &element);
  // The failing element is -1 when GET_ERR cannot be called.
  failure.element = asked ? element : -1;
  bool told = true; // the engine told what the message needs
  // Failures that involve the headspace also need the headspace left, from GET_PRE, and the first
  // GET_F0V value; without them no detailed message is built.
  if (FailureNeedsHeadspace(status)) {
    // The engine keeps the headspace and temperatures of the step it stopped at.
    float left = 0;
    float d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0, d6 = 0, d7 = 0, d8 = 0;
    EngineValues stats{};
    told =
        Invoke<er::GetPre>(er::GET_PRE, ignored, &left, &d1, &d2, &d3, &d4, &d5, &d6, &d7, &d8) &&
        Invoke<er::ArrayGetter>(er::GET_F0V, ignored, &stats[1]);
    failure.headspaceLeft = left;
    failure.highestTemperature = stats[1];
  }
  piece_ = er::S_ADVA;
  // Cleared so that a lookup that failed here is not appended to a later Fault message.
  bindError_.clear();
  if (!told) return false;
  const std::optional<std::string> text = RunFailureText(state_, failure);
  if (!text) return false;
  StopCalculation(state_);
  state_.Windows.Prompt().ShowMessage(*text, state_.Program.Lang.Caption[8], MsgIcon::Critical);
  return true;
}

// ---- Results ---------------------------------------------------------------------------

std::int16_t EngineCalls::ElementGet(er::Id id, std::int16_t element, float &value) {
  // Only a failed lookup counts; the engine's status for the element is ignored, and value holds
  // whatever the routine wrote.
  return Get<er::ElementGetter>(id, &element, &value);
}

std::int16_t EngineCalls::GetElementTemp(std::int16_t element, float &value) {
  return ElementGet(er::GET_TMP, element, value);
}
std::int16_t EngineCalls::GetElementIce(std::int16_t element, float &value) {
  return ElementGet(er::GET_ICE, element, value);
}
std::int16_t EngineCalls::GetElementMoist(std::int16_t element, float &value) {
  return ElementGet(er::GET_MOIST, element, value);
}
std::int16_t EngineCalls::GetElementF0(std::int16_t element, float &value) {
  return ElementGet(er::GET_F0, element, value);
}

std::int16_t EngineCalls::ArrayGet(er::Id id, EngineValues &values) {
  // The routine writes ten values into a local buffer, which land in values[1..10], so entry 0 is
  // untouched.
  std::array<float, 10> local{};
  const std::int16_t r = Get<er::ArrayGetter>(id, local.data());
  if (r != kEngineOk) return r;
  std::copy(local.begin(), local.end(), values.begin() + 1);
  return kEngineOk;
}

std::int16_t EngineCalls::GetTempWaterStats(EngineValues &v) { return ArrayGet(er::GET_MMM, v); }
std::int16_t EngineCalls::GetLiquidIceStats(EngineValues &v) { return ArrayGet(er::GET_H2O, v); }
std::int16_t EngineCalls::GetJarTempF0Stats(EngineValues &v) { return ArrayGet(er::GET_F0V, v); }
std::int16_t EngineCalls::GetMonitorTemps(EngineValues &v) { return ArrayGet(er::GET_TEM, v); }
std::int16_t EngineCalls::GetMonitorWater(EngineValues &v) { return ArrayGet(er::GET_PSI, v); }
std::int16_t EngineCalls::GetMonitorF0(EngineValues &v) { return ArrayGet(er::GET_F0N, v); }

std::int16_t EngineCalls::GetGeneralResults(EngineValues &values) {
  // Seven values go into values[1..7]; the entries after them keep their earlier contents.
  std::array<float, 7> local{};
  const std::int16_t r = Get<er::ArrayGetter>(er::GET_GEN, local.data());
  if (r != kEngineOk) return r;
  std::copy(local.begin(), local.end(), values.begin() + 1);
  return kEngineOk;
}

std::int16_t EngineCalls::GetPressureResults(EngineValues &values) {
  std::array<float, 10> p{};
  std::int16_t ignored = 0;
  // p[0] is unused, so the nine results keep their 1-based places in values[1..9]. At the first
  // output a failed call is tolerated and leaves zeros, with values[1] then set to 100 in any
  // case; at later outputs a failed call is a Fault.
  const bool called = Invoke<er::GetPre>(er::GET_PRE, ignored, &p[1], &p[2], &p[3], &p[4], &p[5],
                                         &p[6], &p[7], &p[8], &p[9]);
  const bool firstOutput = state_.Results.NrResults == 0;
  if (!called && !firstOutput) return Fault();
  bindError_.clear();
  std::copy(p.begin() + 1, p.end(), values.begin() + 1);
  if (firstOutput) values[1] = 100.0f;
  return kEngineOk;
}

std::int16_t EngineCalls::GetWaterBalance(float &deviation, float &change, float &exchange,
                                          float &extra) {
  return Get<er::GetMaw>(er::GET_MAW, &deviation, &change, &exchange, &extra);
}

std::int16_t EngineCalls::GetHeatBalance(float &deviation, float &change, float &exchange) {
  return Get<er::GetQaw>(er::GET_QAW, &deviation, &change, &exchange);
}

std::int16_t EngineCalls::GetSurfaceResults(float &alpha, float &tsurf, float &tamb, float &dtglas,
                                            std::int16_t &element) {
  // The outputs are zeroed first, so a failed lookup leaves zeros rather than earlier results.
  alpha = tsurf = tamb = dtglas = 0;
  element = 0;
  return Get<er::GetAlf>(er::GET_ALF, &alpha, &tsurf, &tamb, &dtglas, &element);
}

} // namespace caldon
