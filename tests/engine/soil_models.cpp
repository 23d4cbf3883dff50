#include "tests/engine/soil_models.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace caldon::test {

ComponentData soilComponent(int16_t number, int16_t code) {
  ComponentData c;
  c.number = number;
  c.code = code;
  c.density = 2000;
  c.dry_heat = 1000;
  c.lambda = 1.0f;
  c.freezing_point = -30;
  c.vapour_resistance = 2000;
  c.start_temp = 10;
  return c;
}

PipeBlock pipeBlock() {
  PipeBlock b;
  ModelData& m = b.model;
  m.tag = kSoilTag;
  m.components = {soilComponent(1, 301), soilComponent(2, 302), soilComponent(3, 303)};
  auto id = [](int x, int y, int z) { return int16_t(1 + x + 2 * (y + 5 * z)); };
  for (int z = 0; z < 5; ++z) {
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 2; ++x) {
        const bool pipe = y == 2 && z == 2;
        m.addElement(id(x, y, z), 250.0f, pipe ? int16_t(302 + x) : int16_t(301));
        if (pipe) b.pipes.push_back(id(x, y, z));
      }
    }
  }
  for (int z = 0; z < 5; ++z) {
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 2; ++x) {
        const int16_t e = id(x, y, z);
        if (x == 0) m.connections.push_back({e, id(1, y, z), 25.0f, 5.0f, 5.0f});
        if (y < 4) m.connections.push_back({e, id(x, y + 1, z), 50.0f, 2.5f, 2.5f});
        if (z < 4) m.connections.push_back({e, id(x, y, z + 1), 50.0f, 2.5f, 2.5f});
        if (y == 0 || y == 4) m.connections.push_back({e, -1, 50.0f, 2.5f, 0.0f});
        if (z == 0 || z == 4) m.connections.push_back({e, -1, 50.0f, 2.5f, 0.0f});
      }
    }
  }
  return b;
}

int16_t setPipes(float circumference, int16_t code_first, int16_t code_second) {
  int16_t component = 2;
  float perimeter = circumference, unused = 0;
  int16_t st = ENG(SET_BOD)(&component, &perimeter, &unused, &code_first);
  if (st != 1) return st;
  component = 3;
  return ENG(SET_BOD)(&component, &perimeter, &unused, &code_second);
}

void kimrakel(float power, float air, float radiation) {
  EXPECT_EQ(ENG(KIMRAKEL)(&power, &air, &radiation), 0);
}

void roomkel(float power, float air, float radiation) {
  EXPECT_EQ(ENG(ROOMKEL)(&power, &air, &radiation), 0);
}

double pipeHeat(const std::vector<int16_t>& pipes) {
  double sum = 0;
  for (int16_t e : pipes) sum += details(e)[12];
  return sum;
}

float loopMean() {
  float v = -999;
  ENG(GET_AVGMED)(&v);
  return v;
}

int16_t setLoopSlot(int16_t type, float temperature) { return ENG(SET_GST)(&type, &temperature); }

namespace {

int16_t twoLoopSlots() {
  int16_t st = setLoopSlot(-11, 5);
  if (st == 1) st = setLoopSlot(-12, 5);
  return st;
}

int16_t referenceSetup() {
  int16_t st = setPipes(10, -11, -12);
  if (st == 1) st = twoLoopSlots();
  return st;
}

// The connection between the two pipe elements.
Connection& pipePair(PipeBlock& b) {
  for (Connection& c : b.model.connections) {
    if (c.a == b.pipes[0] && c.b == b.pipes[1]) return c;
  }
  throw std::logic_error("pipe pair missing");
}

void keep(PipeBlock&) {}

} // namespace

const std::vector<HourFault>& hourFaults() {
  static const std::vector<HourFault> faults = {
      {"the reference block", keep, referenceSetup, nullptr, 1},
      {"no loop slot in use", keep, [] { return setPipes(10, -11, -12); }, twoLoopSlots, 93},
      {"a pipe code that names no loop slot", keep,
       [] {
         int16_t st = setPipes(10, -5, -12);
         return st == 1 ? twoLoopSlots() : st;
       },
       [] { return setPipes(10, -11, -12); }, 89},
      {"the second pipe in a loop slot not in use", keep,
       [] {
         int16_t st = setPipes(10, -11, -13);
         return st == 1 ? twoLoopSlots() : st;
       },
       [] { return setLoopSlot(-13, 5); }, 89},
      {"an element too small for its pipe", keep,
       [] {
         int16_t st = setPipes(20, -11, -12);
         return st == 1 ? twoLoopSlots() : st;
       },
       [] { return setPipes(10, -11, -12); }, 83},
      {"pipe elements without a side",
       [](PipeBlock& b) {
         Connection& c = pipePair(b);
         c.dist_a = c.dist_b = 2.5f; // as far as the sides: all faces are ends
       },
       referenceSetup, nullptr, 79},
      {"a pipe element without any connection",
       [](PipeBlock& b) {
         auto& cons = b.model.connections;
         const int16_t e = b.pipes[0];
         std::erase_if(cons, [e](const Connection& c) { return c.a == e || c.b == e; });
       },
       referenceSetup, nullptr, 77},
      {"a pipe element with more than six faces",
       [](PipeBlock& b) {
         for (int16_t type : {-35, -36, -37}) {
           b.model.connections.push_back({b.pipes[0], type, 1.0f, 2.5f, 0.0f});
         }
       },
       referenceSetup, nullptr, 15},
      {"one slot left for two pipes",
       [](PipeBlock& b) {
         // 105 internal and 32 boundary slots; fill to 3499 with air faces of
         // the soil elements at distinct depths, leaving one slot for the two
         // pipe connections.
         int added = 0;
         for (int depth = 0; added < 3499 - 137; ++depth) {
           for (int16_t e = 1; e <= 50 && added < 3499 - 137; ++e) {
             if (e == b.pipes[0] || e == b.pipes[1]) continue;
             for (int16_t type = -35; type >= -40 && added < 3499 - 137; --type, ++added) {
               b.model.connections.push_back({e, type, 1.0f, 1.0f + 0.1f * float(depth), 0.0f});
             }
           }
         }
       },
       referenceSetup, nullptr, 34},
      {"an hour whose advance fails",
       [](PipeBlock& b) { b.model.volumes[0] = 0; }, // no heat capacity
       referenceSetup, nullptr, 48},
  };
  return faults;
}

int16_t loadHourFault(const HourFault& fault, PipeBlock& block) {
  block = pipeBlock();
  fault.arrange(block);
  int16_t st = loadModel(block.model);
  if (st == 1) st = set(ENG(SET_WAT), 1000);
  if (st == 1) st = set(ENG(SET_VFA), 0);
  if (st == 1) st = fault.setup();
  return st;
}

} // namespace caldon::test
