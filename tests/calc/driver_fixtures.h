#pragma once
// Fixtures of the driver tests: the stand-in engine's controls, a program state with the
// language texts and a recording window, and small products and processes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "calc/engine_library.h"
#include "model/app_state.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {

inline constexpr const char *kFakeEngine = "libcaldonfake.so";

// Controls of the stand-in engine (tests/calc/fake_engine.cpp). Constructing one resets it.
class FakeEngine {
public:
  struct Call {
    std::string name;
    std::vector<double> args;
  };
  FakeEngine();
  void Reset();
  // The n-th call (from 1) of the routine answers the status.
  void Fail(const std::string &routine, int nth, std::int16_t status);
  // Seconds per sub-step; an interval needing more than 32767 of them is refused with 47.
  void SubStep(double seconds);
  void WaterMean(double mean);
  // The element GET_ERR names (-1: none).
  void FailElement(std::int16_t element);
  // Sum of the intervals advanced.
  double Time();
  std::string Tag();
  std::vector<Call> Calls() const;
  std::vector<Call> Calls(const std::string &name) const;
  std::vector<std::string> Names() const;
  // Intervals of the S_ADVA calls that were accepted, in order.
  std::vector<double> Intervals() const;

private:
  template <typename Fn> Fn Get(const char *name) const;
  mutable EngineLibrary lib_{kFakeEngine};
};

// A program state for driver tests: texts of the language (1 Dutch, 2 English), the edition,
// a recording window and a component database folder of the build.
struct World {
  explicit World(std::string edition, int language = 2);
  TempDir journals; // the save journals of the world's saves, never the user's own
  AppState state;
  RecordingWindows port;
};

// Opens the shipped Default.kel of the world's edition from the program's own data tree
// (build/bin/Data/<edition>), as the program does with a fresh data folder. False (with the
// first message in `why`) when it does not open cleanly.
bool OpenDefaultProject(World &world, std::string &why);

// Runs the driver's ticks until the run is no longer active; returns the number of ticks.
int RunToEnd(CalcDriver &driver, int maxTicks = 1'000'000);

// A box of nx * ny * nz cubes of `size` mesh units (0.1 mm) of one component. The component
// is taken from the edition's database (code) with the begin temperature given; volumes,
// connections and start temperatures are derived and the front faces (bottom layer) get the
// front view code. False when the database lacks the code.
bool MakeProduct(AppState &state, std::int16_t code, float beginTemp, int nx, int ny, int nz,
                 int size);
// A row of 800 cubes of 4 mm of lean beef (code 10) along x whose side faces have boundary
// types such that the engine needs 3199 + `wide` connection slots: one for each of the 799
// pairs of neighbours, four for each of the first `wide` elements (its four sides of four
// types), three for each other one (two of its sides alike); the ends share a slot of their
// element. False when the database lacks the code.
bool MakeSlotRow(AppState &state, int wide);
// The same box with one component written here (no database): a water-free solid.
void MakeSolidProduct(AppState &state, float beginTemp, int nx, int ny, int nz, int size,
                      float density = 2700, float heat = 900, float conductivity = 200);

// A jar of n x n x layers cubes of `size` units: glass (code 69) walls and bottom around a
// block of product (code 13) whose top faces the headspace; both at 60 degrees, with the
// headspace and jar process values of a hot fill. False when the database lacks a code.
bool MakeJar(AppState &state, int n = 3, int layers = 4, int size = 100);

// The product made (a box whose element 0 has the first outer face) made one the jar model of
// the jar editions takes: element 0 of a second component, code 69, which the model takes as
// the jar's own material, the top face of the last element towards the headspace (-7), and a
// headspace of 5 vol%.
void FitForJar(AppState &state);

// The heaviest (`top`) or lightest fixed weight (g) the calculation takes for the product as
// it stands: the float at the edge of what FixedWeightFault lets pass.
float WeightLimit(const AppState &state, bool top);

// Phase i (from 1) of the cooling layout: duration in minutes, start and end temperature,
// forced air of 1 m/s measured at 0.1 m and 80 % humidity.
void SetPhase(AppState &state, int i, float minutes, float tempS, float tempE);
// Phase i of the jar layout with its medium name.
void SetJarPhase(AppState &state, int i, float minutes, float tempS, float tempE, float drukS,
                 float drukE, const std::string &medium);

} // namespace caldon::testing
