// Test access to the engine: every routine is resolved by name from the
// library loaded beside the test program, as the calculation driver does.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/engine_library.h"
#include "engine/caldon_api.h"

namespace caldon::test {

EngineLibrary& engineLibrary();

template <typename FnPtr> FnPtr routine(const char* name) {
  auto fn = engineLibrary().resolve<FnPtr>(name);
  if (fn == nullptr) throw std::runtime_error(engineLibrary().error());
  return fn;
}

// ENG(SET_TAM)(&value): calls the engine routine of that name through the loader,
// or directly where the test program links the engine in.
#ifdef CALDON_ENGINE_LINKED
#define ENG(name) (&::name)
#else
#define ENG(name) ::caldon::test::routine<decltype(&name)>(#name)
#endif

// The edition tag blank-padded to 17 characters.
std::string tag17(const std::string& text);

// One component as SET_CMP and SET_AW receive it.
struct ComponentData {
  int16_t number = 1;
  int16_t code = 101;
  float density = 1000;
  float water = 0;
  float porosity = 0;
  float dry_heat = 4000;
  float lambda = 0.5f;
  float freezing_point = -30;
  float critical_water = 1.0f;
  float liquid_coefficient = 0;
  float thermal_coefficient = 0;
  float reserve1 = 0;
  float vapour_resistance = 2000;
  float tortuosity = 1;
  float start_temp = 80;
  float roughness = 0.001f;
  float bound_water = 0;
  float factor1 = 1;
  std::array<float, 10> activities{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
  std::array<float, 10> contents{0.01f, 0.02f, 0.03f, 0.04f, 0.05f,
                                 0.06f, 0.07f, 0.08f, 0.09f, 0.10f};
};

struct Connection {
  int16_t a;
  int16_t b;
  float area;   // cm2
  float dist_a; // cm
  float dist_b; // cm
};

// A whole model as the driver hands it over.
struct ModelData {
  std::string tag = "KORKEL 3.20 ZQR";
  std::vector<ComponentData> components;
  std::vector<int16_t> numbers;
  std::vector<float> volumes; // cm3
  std::vector<int16_t> codes;
  std::vector<Connection> connections;
  std::array<int16_t, 10> mon_t{};
  std::array<int16_t, 10> mon_p{};

  void addElement(int16_t number, float volume, int16_t code) {
    numbers.push_back(number);
    volumes.push_back(volume);
    codes.push_back(code);
  }
};

int16_t setVersion(const std::string& text);
int16_t setComponent(const ComponentData& c);
int16_t setSorption(const ComponentData& c);
int16_t setElements(ModelData& model);
int16_t setConnections(std::vector<Connection>& connections);

// Calls a setter that takes one real.
inline int16_t set(int16_t (*setter)(float*), float value) { return setter(&value); }

int16_t advance(float interval, float step);
float temperature(int16_t element);
float liquid(int16_t element);
float ice(int16_t element);
float f0(int16_t element);
std::array<float, 15> details(int16_t element);

// SET_VER, INIT, SET_CMP, SET_AW, SET_ELE, SET_CON, SET_MPT_T, SET_MPT_P in this
// order; returns the first status other than 1, or 1.
int16_t loadModel(ModelData& model);

} // namespace caldon::test
