#pragma once
// The call wrappers of the engine: each makes one engine call or a chain of them, turns a
// status other than 1 into the engine failure message (the run is stopped before the box),
// turns a fault of the call (library or routine missing, a value that cannot be passed) into
// the fault message, and gives its caller one 16-bit result: 1, the status of the first
// failing call, or 100 after a fault.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/engine_library.h"
#include "calc/engine_routines.h"
#include "model/component_db.h"

namespace caldon {

struct AppState;
struct FaseRec;

// Values 1..10 of a result routine (entry 0 unused).
using EngineValues = std::array<float, 11>;

// The 17 characters of the edition tag: the edition's text, the rest blanks; 17 NUL
// characters for a name outside the five editions (the engine refuses those).
std::array<char, 17> EditionTag(std::string_view edition);

// A jar phase's or scan's medium that the engine is given as air (first letter A or L, in any
// case): its heat transfer comes from the air speed and the distance of the jar's heat-transfer
// values.
bool IsAirMedium(std::string_view medium);

class EngineCalls {
public:
  explicit EngineCalls(AppState &state, std::string libraryName = EngineLibrary::kDefaultName);
  EngineCalls(const EngineCalls &) = delete;
  EngineCalls &operator=(const EngineCalls &) = delete;

  // ---- Model set-up ----
  // Edition tag, reset, components and sorption tables, elements, connections, monitor
  // lists and target weight.
  std::int16_t SetupEngineModel();
  // Jar editions: headspace, then the z-value and reference temperature of F0.
  std::int16_t SetupHeadspace();

  // ---- Conditions ----
  // Phase 1.. of the edition group's phase records. Record fields go to the engine as
  // copies, so a setter that limits its argument never changes the phase records.
  std::int16_t ApplyPhaseConditions(int phase);
  std::int16_t ApplyPhaseConditionsSoil(int phase);
  std::int16_t ApplyPhaseConditionsJar(int phase);
  // Scan index into TrackScans.
  std::int16_t ApplyScanConditions(int scan);
  std::int16_t SetAmbientTemperature(float celsius);
  std::int16_t SetAmbientPressure(float bar);

  // ---- Time advance ----
  // Advances the engine by the interval (s) with the step argument. An interval that needs
  // more sub-steps than one engine call holds is advanced in several calls that add up to
  // exactly the interval. A status other than 1 stops the run and is returned; a stop whose
  // cause the run shows is told in the program's language (RunFailureText: the jar's
  // headspace, the surroundings of the phase, the component of the element the engine names),
  // any other with the engine failure message. `advanced`, when given, receives the seconds the
  // engine did advance: the whole interval, or after a failure the pieces that completed before
  // it. `from` is the run's time (s) at which the interval starts, which such a message names.
  std::int16_t AdvanceEngine(float interval, float step, double *advanced = nullptr,
                             double from = 0);

  // ---- Results (1, or 100 after a fault) ----
  std::int16_t GetElementTemp(std::int16_t element, float &value);
  std::int16_t GetElementIce(std::int16_t element, float &value);
  std::int16_t GetElementMoist(std::int16_t element, float &value);
  std::int16_t GetElementF0(std::int16_t element, float &value);
  // Values the engine does not write read 0.
  std::int16_t GetTempWaterStats(EngineValues &values);
  std::int16_t GetLiquidIceStats(EngineValues &values);
  std::int16_t GetJarTempF0Stats(EngineValues &values);
  std::int16_t GetMonitorTemps(EngineValues &values);
  std::int16_t GetMonitorWater(EngineValues &values);
  std::int16_t GetMonitorF0(EngineValues &values);
  // Values 1..7; values 8..10 are left as they were.
  std::int16_t GetGeneralResults(EngineValues &values);
  // Values 1..9; value 10 is left as it was. At the first output of a run (NrResults 0)
  // value 1 is 100 and a fault is passed over without a message.
  std::int16_t GetPressureResults(EngineValues &values);
  std::int16_t GetWaterBalance(float &deviation, float &change, float &exchange, float &extra);
  std::int16_t GetHeatBalance(float &deviation, float &change, float &exchange);
  // Every output starts at 0, so values the engine leaves alone read 0.
  std::int16_t GetSurfaceResults(float &alpha, float &tsurf, float &tamb, float &dtglas,
                                 std::int16_t &element);

  // The routine piece of the current or last call: " in " and the routine's name.
  std::string Piece() const;
  EngineLibrary &Library() { return library_; }
  // While set, the time spent inside engine routines is added to the clock and each call
  // counted (benchmarks).
  void SetEngineClock(std::chrono::steady_clock::duration *clock, std::uint64_t *calls = nullptr) {
    clock_ = clock;
    calls_ = calls;
  }

private:
  template <typename Fn> Fn Bind(engine_routine::Id id);
  template <typename Fn, typename... Args>
  bool Invoke(engine_routine::Id id, std::int16_t &status, Args... args);
  template <typename Fn, typename... Args>
  bool Step(engine_routine::Id id, std::int16_t &result, Args... args);
  template <typename Fn, typename... Args> std::int16_t Get(engine_routine::Id id, Args... args);
  std::int16_t ArrayGet(engine_routine::Id id, EngineValues &values);
  std::int16_t ElementGet(engine_routine::Id id, std::int16_t element, float &value);
  std::int16_t AdvanceInPieces(double interval, float step, int depth, double &done);
  std::int16_t SetFloat(engine_routine::Id id, float value, std::int16_t &result, bool &ok);
  // While ok: the surface heat transfer (a coefficient of 0 leaves it to the air speed and
  // distance), then the air speed and the distance.
  void SetExchange(float coefficient, float speed, float distance, std::int16_t &result, bool &ok);
  // The conditions of a cooling phase, which a soil phase sets as well.
  void SetPhaseSurroundings(const FaseRec &phase, std::int16_t &result, bool &ok);

  // The engine failure message (the run is stopped first).
  void ReportFailure(std::int16_t status);
  // After a failed advance that the engine had computed up to the run's time `seconds`, in
  // the interval up to `until`: the message of its cause (RunFailureText, the run stopped
  // first); false when the run shows none.
  bool ReportRunFailure(std::int16_t status, double seconds, double until);
  // The fault message (the run is stopped first); returns 100.
  std::int16_t Fault();

  AppState &state_;
  EngineLibrary library_;
  std::array<void *, engine_routine::kCount> bound_{};
  engine_routine::Id piece_ = engine_routine::SET_VER;
  std::string bindError_;
  std::chrono::steady_clock::duration *clock_ = nullptr;
  std::uint64_t *calls_ = nullptr;
};

} // namespace caldon
