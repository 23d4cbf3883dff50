// Soil models of the soil and ground-loop tests.
#pragma once

#include <ostream>
#include <vector>

#include "tests/engine/engine_api.h"

namespace caldon::test {

inline constexpr const char* kSoilTag = "KIMRAKEL 3.20 ZQR";

// Dry soil of alpha = lambda / (rho c) = 0.5e-6 m2/s; vapour-tight, never frozen.
ComponentData soilComponent(int16_t number = 1, int16_t code = 301);

// A block of 2 x 5 x 5 elements (10 cm along x, 5 x 5 cm across) whose outer
// faces across the pipe meet the air of slot 1; a ground-loop pipe runs along x
// through the two centre elements (components 2 and 3, codes 302 and 303).
struct PipeBlock {
  ModelData model;
  std::vector<int16_t> pipes; // the two pipe elements, x = 0 first
};
PipeBlock pipeBlock();

// Sets the pipe data of components 2 and 3: circumference (cm) and pipe codes.
int16_t setPipes(float circumference, int16_t code_first, int16_t code_second);

// One hour through KIMRAKEL or ROOMKEL.
void kimrakel(float power, float air, float radiation = 0);
void roomkel(float power, float air, float radiation = 0);

// Heat the pipe elements have given to the loop since set-up (J).
double pipeHeat(const std::vector<int16_t>& pipes);

float loopMean();

// Sets a loop slot's temperature (boundary type -11 to -30).
int16_t setLoopSlot(int16_t type, float temperature);

// A pipe block whose hour cannot run, and what lets it run.
struct HourFault {
  const char* what;
  void (*arrange)(PipeBlock& block); // changes to the model before it is loaded
  int16_t (*setup)();                // pipe data and loop slots after loading
  int16_t (*mend)();                 // makes the next hour run; nullptr: nothing does
  int16_t status;                    // left in the engine's status word (1: the hour runs)
};
const std::vector<HourFault>& hourFaults();
inline void PrintTo(const HourFault& c, std::ostream* os) { *os << c.what; }

// Loads the block of a fault case with the surroundings of the soil tests.
int16_t loadHourFault(const HourFault& fault, PipeBlock& block);

} // namespace caldon::test
