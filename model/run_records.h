#pragma once
// State of a calculation run: its clock, the phase timeline and the tick counters. Only the
// calculation driver writes it; the windows read whether a run is active.
#include <array>
#include <cstdint>
#include <string>

namespace caldon {

inline constexpr int kTimelineSlots = 20; // phase i at index i - 1

struct RunState {
  // A run is active exactly while the calculation timer is enabled.
  bool TimerEnabled = false;
  // A run was started and has not reached its end: it can be resumed.
  bool Resumable = false;
  // The run paused where its stop criterion was met: its results so far count as final, and
  // the calculate command takes it on to the end of the process, the criterion disarmed.
  bool PausedAtCriterion = false;

  std::int32_t CalcTime = 0;  // simulated time of the run, whole seconds
  std::int32_t TotalTime = 0; // end time of the run, seconds
  float TickLength = 0; // seconds of one tick of the current phase (the last tick may be shorter)
  std::int32_t TicksPerOutput = 1;
  std::int32_t OutputSeconds = 60; // OutputFrequency of the run in seconds, taken at the start
  float StepArg = 0;          // step argument of every advance, taken from Stepsize at the start
  std::int16_t ActFase = 1;   // current phase 1..nFasen
  std::int16_t ActScan = 0;   // current scan of a measured-profile run
  float AmbPressure = 0;      // surrounding pressure at CalcTime, bar (jar editions)
  float Tamb = 0;             // surrounding temperature at CalcTime, degC
  std::int32_t TickCount = 0; // ticks since the last output
  std::int32_t ProfileTickCount = 0;
  std::int32_t PhaseTick = 0; // ticks taken in the current phase
  // Seconds the engine went beyond CalcTime in a tick that failed after some pieces of its
  // advance had completed; the tick, taken again, advances the engine that much less.
  double EngineLead = 0;

  // Phase timeline.
  std::int16_t FaseCount = 0; // phases of the timeline (nFasen when the run started)
  std::array<std::int32_t, kTimelineSlots> FaseStart{}; // s
  std::array<std::int32_t, kTimelineSlots> FaseEnd{};   // s
  std::array<float, kTimelineSlots> FaseDT{};           // TempE - TempS, K
  std::array<float, kTimelineSlots> FaseDur{};          // s
  std::array<float, kTimelineSlots> FaseTempS{};        // degC
  std::array<std::string, kTimelineSlots> FaseLabel;    // ProcName, all 21 characters
};

} // namespace caldon
