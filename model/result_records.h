#pragma once
// Records of the result arrays: one row per output time of a run.
#include <array>
#include <cstdint>
#include <string>

namespace caldon {

// A statistic over the elements: highest, lowest, mean and the elements holding the extremes.
struct StatRec {
  float Max = 0;
  float Min = 0;
  float Mean = 0;
  std::int16_t MaxEle = 0;
  std::int16_t MinEle = 0;
};

// A balance: what the model lost since the set-up (water g, heat kJ), what it exchanged with
// the surroundings, the deviation in per cent and (water only) the second exchanged term.
struct BalanceRec {
  float Change = 0;
  float Exchange = 0;
  float Pct = 0;
  float Extra = 0;
};

// Surface values: mean heat-transfer coefficient, surface and surrounding temperature; in the
// jar editions the largest temperature difference across the glass and its element.
struct SurfaceRec {
  float Alpha = 0;
  float Tsurf = 0;
  float Tomg = 0;
  float dTglas = 0;
  std::int16_t EleNr = 0;
};

// Pressures of the jar editions, bar absolute. PreValue entries 1..5 (1 never written).
struct PressureRec {
  std::array<float, 6> PreValue{};
  float Pkop = 0;   // headspace (internal) pressure
  float Ptoren = 0; // steriliser (surrounding) pressure
  float dP = 0;     // their difference
  float PreValue9 = 0;
};

// Values at the ten monitor points, entries 1..10.
struct MonValuesRec {
  std::array<float, 11> Val{};
};

// Per-phase summary of a jar run over the outputs that fell in the phase.
struct FaseSummaryRec {
  std::string Naam;
  float Tmin = 0;
  float Tmax = 0;
  float F0min = 0;
  std::int16_t EleNr = 0;
  float dTglas = 0;
  float PcapMax = 0;
  float PcapMin = 0;
  float Energie = 0;
};

} // namespace caldon
