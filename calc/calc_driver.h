#pragma once
// The calculation driver: hands the project to the engine, advances it phase by phase on the
// calculation page's timer, records the results at every output time, checks the stop
// criterion and builds the chart title. A plain object: the window's timer calls Tick(); a
// test or benchmark calls it in a loop while Running().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/engine_calls.h"
#include "model/calc_settings_rules.h"

namespace caldon {

struct AppState;

// Why a timeline cannot run; 0 when it can. A positive value names the phase at fault.
enum class TimelineProblem {
  None,
  OutputFrequency, // below 1 or above 546 minutes
  PhaseCount,      // no phase, or more than the edition's phase table holds
  PhaseDuration,   // a phase of zero or negative length (or too long to count in seconds)
  RampTooShort,    // a ramp phase shorter than the half minute a tick needs
  TooFewScans,     // a measured profile needs four scans, the 3rd after the 2nd
  ScanTimes,       // measured-profile times that go back
  Edition,         // an edition without phase records
};
struct TimelineCheck {
  TimelineProblem problem = TimelineProblem::None;
  int phase = 0; // the phase (or scan) at fault, 0 when none
  bool ok() const { return problem == TimelineProblem::None; }
};
// Checks that the process of the state can be run with its settings.
TimelineCheck CheckTimeline(const AppState &state);

// The values the driver puts on the colour map at the page's request: one per shape of
// AnimationShape (its Value) and the two anchors; ColorMin and ColorMax become the lowest and
// highest shape value. The calculation page calls this when it builds the map.
void BuildMapValues(AppState &state);

class CalcDriver {
public:
  explicit CalcDriver(AppState &state, std::string engineLibrary = EngineLibrary::kDefaultName);
  CalcDriver(const CalcDriver &) = delete;
  CalcDriver &operator=(const CalcDriver &) = delete;

  // Starts a new run: checks the timeline (Message(46) when it cannot run), loads the model
  // into the engine, sets the first conditions, records output 0 and switches the timer on.
  // False when nothing was started (a message has said why).
  bool Start();
  // One tick of the timer: one engine advance, an output every TicksPerOutput ticks. Does
  // nothing while no run is active or while another tick is still in progress.
  void Tick();
  // The cancel command's part: the timer stops and the run is marked paused.
  void Pause();
  // Goes on with a paused run from its state, tick counters included.
  void Resume();
  // Timer off, settings frame enabled; the run keeps its state.
  void Stop();
  // A run is active (the timer is enabled).
  bool Running() const;
  // A started run that has not reached its end.
  bool Resumable() const;

  // Re-anchors the colour scale after the page has put a new quantity on the map.
  void ResetAnimationRange();
  // After the page rebuilt the map while the results of a finished or paused run are present:
  // the map shows the engine's state at the last output for the chosen quantity. False when
  // there is no such run (the map keeps the start values), the map shows an element the run's
  // model does not have (another product's map), or an engine call failed.
  bool ShowLastState();
  // Shows the run-status line last shown again, in the texts of the language now chosen (after
  // a language switch); nothing when no line has been shown yet.
  void ShowTitleAgain();

  EngineCalls &Engine() { return engine_; }

  // ---- Steps of a run, reachable for tests ----
  // Fills the timeline from the phase records; sizes the result arrays.
  void BuildPhaseTimeline();
  // Sets TicksPerOutput for phase ActFase and returns its tick length in seconds.
  float ComputeTickLength();
  // Records output NrResults; false when a result call failed (its message was shown).
  bool RecordOutput(float tamb);
  void CheckStopCriterion(std::int32_t k);

private:
  bool StartProfileRun();
  void OnCalcTick();
  void OnProfileTick();
  void AdvanceClock();
  bool AdvanceTick(std::int32_t start);
  void AddOutputSlot();
  void FinishRun(bool profile);
  // The run has reached its end (last phase or stop criterion): not paused, its results final,
  // so Calculate starts a new run.
  void EndRun();
  // The report of the ended run; the results stay final whatever the report did.
  void ReportRun();
  // The map values of output k from the engine, shown on the map.
  bool PutMapValues(std::int32_t k);
  void StartTimer();
  std::int16_t ApplyConditions(int phase);
  // Reads the element number of every map polygon from its text (at a start and a resume).
  void CacheMapElements();
  // Puts the chart title of the present tick or output on the page.
  void ShowTitle(float tamb);
  void PlanOutputs();

  AppState &state_;
  EngineCalls engine_;
  bool inTick_ = false;
  bool titleShown_ = false;        // the tick has shown the title its output would show again
  std::string title_;              // kept, so that a title costs no allocation
  std::optional<float> titleTamb_; // the surrounding temperature of the last title shown
  std::vector<std::int16_t> mapElements_; // element of each map polygon, from its text
  int modelElements_ = 0;                 // elements of the model the last run handed the engine
};

} // namespace caldon
