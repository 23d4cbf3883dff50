// The benchmark models of the engine: a block of 10 x 10 x 10 elements, dry
// (P1), moist and condensing (P2), frozen (P3), and the dry block as a jar with
// its headspace step in every sub-step (P4); and the day of freezing of the
// frozen block. The models are loaded through a table of routine addresses, so
// that the same code drives the library bound by name and an engine linked in.
#pragma once

#include <cstdint>

#include "engine/caldon_api.h"

namespace caldon::bench {

#define CALDON_BENCH_ROUTINES(X)                                                                   \
  X(SET_VER)                                                                                       \
  X(INIT)                                                                                          \
  X(SET_CMP)                                                                                       \
  X(SET_AW)                                                                                        \
  X(SET_ELE)                                                                                       \
  X(SET_CON)                                                                                       \
  X(SET_MPT_T)                                                                                     \
  X(SET_MPT_P)                                                                                     \
  X(SET_WGT)                                                                                       \
  X(SET_KOPR)                                                                                      \
  X(SET_TAM)                                                                                       \
  X(SET_RAM)                                                                                       \
  X(SET_VAM)                                                                                       \
  X(SET_DAM)                                                                                       \
  X(SET_WAT)                                                                                       \
  X(SET_BFA)                                                                                       \
  X(SET_VFA)                                                                                       \
  X(S_ADVA)

// Addresses of the engine routines the models use.
struct EngineApi {
#define CALDON_BENCH_MEMBER(name) decltype(&::name) name = nullptr;
  CALDON_BENCH_ROUTINES(CALDON_BENCH_MEMBER)
#undef CALDON_BENCH_MEMBER
};

constexpr int kSide = 10;
constexpr int kElements = kSide * kSide * kSide;
constexpr int kSubSteps = 10000; // sub-steps of one benchmark run

enum class BenchModel { P1Dry, P2Moist, P3Frozen, P4Jar };
constexpr BenchModel kBenchModels[] = {BenchModel::P1Dry, BenchModel::P2Moist, BenchModel::P3Frozen,
                                       BenchModel::P4Jar};
const char* modelName(BenchModel model);

// The fixed sub-step (s) of the model's benchmark run.
float benchStep(BenchModel model);

// Loads the model with its surroundings and takes the first zero interval with
// the given step request. Ends the program with a message when a routine fails.
void loadModel(const EngineApi& api, BenchModel model, float step);

// The benchmark run: kSubSteps (or the given number of) sub-steps of
// benchStep() in one call (after loadModel).
void runSubSteps(const EngineApi& api, BenchModel model, int sub_steps = kSubSteps);

// A day of freezing of the frozen block as the driver runs it: step request 0,
// one call of 60 s for every output minute (after loadModel(api, P3Frozen, 0)).
// 'after_call', when given, is called after every call.
constexpr int kDayMinutes = 24 * 60;
void runFreezingDay(const EngineApi& api, void (*after_call)(void*) = nullptr,
                    void* context = nullptr, int minutes = kDayMinutes);

} // namespace caldon::bench
