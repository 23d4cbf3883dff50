#include "tests/engine/models.h"

#include <cmath>
#include <utility>
#include <vector>

namespace caldon::test {

ComponentData porous(float water, float critical, float start) {
  ComponentData c;
  c.water = water;
  c.critical_water = critical;
  c.start_temp = start;
  c.porosity = 0.5f;
  c.vapour_resistance = 5;
  c.dry_heat = 1500;
  c.lambda = 0.4f;
  c.freezing_point = -40;
  c.contents = {0.05f, 0.08f, 0.10f, 0.13f, 0.17f, 0.22f, 0.30f, 0.42f, 0.60f, 1.00f};
  return c;
}

ModelData column(int cells, float dx, const ComponentData& component) {
  ModelData m;
  m.components.push_back(component);
  for (int i = 1; i <= cells; ++i) m.addElement(int16_t(i), dx, component.code);
  for (int i = 1; i < cells; ++i) {
    m.connections.push_back({int16_t(i), int16_t(i + 1), 1.0f, dx / 2, dx / 2});
  }
  m.connections.push_back({int16_t(cells), -1, 1.0f, dx / 2, 0.0f});
  m.mon_t[0] = 1;
  m.mon_t[1] = int16_t(cells);
  return m;
}

ModelData slabModel(int cells, float dx) { return column(cells, dx, ComponentData{}); }

int16_t applySlabSurroundings() {
  using Setter = int16_t (*)(float*);
  const std::pair<Setter, float> steps[] = {
      {ENG(SET_TAM), 20.0f}, {ENG(SET_RAM), 50.0f}, {ENG(SET_VAM), 0.0f}, {ENG(SET_DAM), 0.1f},
      {ENG(SET_WAT), 20.0f}, {ENG(SET_BFA), 1.0f},  {ENG(SET_VFA), 0.0f}};
  for (const auto& [setter, value] : steps) {
    const int16_t st = set(setter, value);
    if (st != 1) return st;
  }
  return 1;
}

int16_t prepare(ModelData& model, int16_t (*surroundings)()) {
  int16_t st = loadModel(model);
  if (st != 1) return st;
  if ((st = set(ENG(SET_WGT), -1.0f)) != 1) return st;
  return surroundings();
}

namespace {

std::vector<double> roots(double biot, int count) {
  std::vector<double> z;
  for (int n = 0; n < count; ++n) {
    double lo = n * M_PI + 1e-12;
    double hi = n * M_PI + M_PI / 2 - 1e-12;
    for (int it = 0; it < 200; ++it) {
      const double mid = 0.5 * (lo + hi);
      if (mid * std::tan(mid) < biot)
        lo = mid;
      else
        hi = mid;
    }
    z.push_back(0.5 * (lo + hi));
  }
  return z;
}

} // namespace

double slabTheta(double xl, double fo, double biot) {
  double theta = 0.0;
  for (double z : roots(biot, 200)) {
    const double c = 4.0 * std::sin(z) / (2.0 * z + std::sin(2.0 * z));
    theta += c * std::exp(-z * z * fo) * std::cos(z * xl);
  }
  return theta;
}

double slabHeatFraction(double fo, double biot) {
  double sum = 0.0;
  for (double z : roots(biot, 200)) {
    const double c = 4.0 * std::sin(z) / (2.0 * z + std::sin(2.0 * z));
    sum += c * std::sin(z) / z * std::exp(-z * z * fo);
  }
  return 1.0 - sum;
}

} // namespace caldon::test
