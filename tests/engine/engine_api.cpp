#include "tests/engine/engine_api.h"

namespace caldon::test {

EngineLibrary& engineLibrary() {
  static EngineLibrary library;
  return library;
}

std::string tag17(const std::string& text) {
  std::string tag = text.substr(0, 17);
  tag.resize(17, ' ');
  return tag;
}

int16_t setVersion(const std::string& text) {
  const std::string tag = tag17(text);
  return ENG(SET_VER)(tag.data(), 17);
}

int16_t setComponent(const ComponentData& data) {
  ComponentData c = data;
  return ENG(SET_CMP)(&c.number, &c.code, &c.density, &c.water, &c.porosity, &c.dry_heat, &c.lambda,
                      &c.freezing_point, &c.critical_water, &c.liquid_coefficient,
                      &c.thermal_coefficient, &c.reserve1, &c.vapour_resistance, &c.tortuosity,
                      &c.start_temp, &c.roughness, &c.bound_water, &c.factor1);
}

int16_t setSorption(const ComponentData& data) {
  ComponentData c = data;
  return ENG(SET_AW)(&c.number, c.activities.data(), c.contents.data());
}

int16_t setElements(ModelData& model) {
  auto n = static_cast<int16_t>(model.numbers.size());
  return ENG(SET_ELE)(&n, model.numbers.data(), model.volumes.data(), model.codes.data());
}

int16_t setConnections(std::vector<Connection>& connections) {
  auto n = static_cast<int16_t>(connections.size());
  std::vector<int16_t> a, b;
  std::vector<float> area, da, db;
  for (const Connection& c : connections) {
    a.push_back(c.a);
    b.push_back(c.b);
    area.push_back(c.area);
    da.push_back(c.dist_a);
    db.push_back(c.dist_b);
  }
  const int16_t st = ENG(SET_CON)(&n, a.data(), b.data(), area.data(), da.data(), db.data());
  for (size_t i = 0; i < connections.size(); ++i) {
    connections[i] = Connection{a[i], b[i], area[i], da[i], db[i]};
  }
  return st;
}

int16_t advance(float interval, float step) { return ENG(S_ADVA)(&interval, &step); }

float temperature(int16_t element) {
  float v = -999;
  ENG(GET_TMP)(&element, &v);
  return v;
}

float liquid(int16_t element) {
  float v = -999;
  ENG(GET_MOIST)(&element, &v);
  return v;
}

float ice(int16_t element) {
  float v = -999;
  ENG(GET_ICE)(&element, &v);
  return v;
}

float f0(int16_t element) {
  float v = -999;
  ENG(GET_F0)(&element, &v);
  return v;
}

std::array<float, 15> details(int16_t element) {
  std::array<float, 15> v;
  v.fill(-999);
  ENG(GET_DET)(&element, v.data());
  return v;
}

int16_t loadModel(ModelData& model) {
  int16_t st = setVersion(model.tag);
  if (st != 1) return st;
  if ((st = ENG(INIT)()) != 1) return st;
  for (const ComponentData& c : model.components) {
    if ((st = setComponent(c)) != 1) return st;
  }
  for (const ComponentData& c : model.components) {
    if ((st = setSorption(c)) != 1) return st;
  }
  if ((st = setElements(model)) != 1) return st;
  if ((st = setConnections(model.connections)) != 1) return st;
  if ((st = ENG(SET_MPT_T)(model.mon_t.data())) != 1) return st;
  return ENG(SET_MPT_P)(model.mon_p.data());
}

} // namespace caldon::test
