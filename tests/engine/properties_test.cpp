// Material properties, seen through the element details and the vapour exchange:
// saturation pressure, water activity and effective conductivity.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/models.h"

namespace caldon::test {
namespace {

// Components 1.. each with one element (numbered as the component) and the
// given water; loads them without surroundings.
void loadElements(const std::string& tag, std::vector<ComponentData> components) {
  ModelData m;
  m.tag = tag;
  for (size_t i = 0; i < components.size(); ++i) {
    components[i].number = int16_t(i + 1);
    components[i].code = int16_t(300 + i);
    m.components.push_back(components[i]);
    m.addElement(int16_t(i + 1), 1.0f, components[i].code);
  }
  ASSERT_EQ(loadModel(m), 1);
}

TEST(WaterActivity, InterpolatesTheSorptionTable) {
  // Activities 0.1 .. 1.0 at water contents 0.01 .. 0.10, but 0.95 at the last point.
  struct Case {
    float water;
    double activity;
  } cases[] = {
      {0.035f, 0.35},                  // inside a segment
      {0.03f, 0.30},                   // exactly on point 3: the segment from 3 to 4
      {0.01f, 0.10},                   // exactly on the first point
      {0.005f, 0.05},                  // below the table: from activity 0 at no water
      {0.0f, 0.0},    {0.095f, 0.925}, // last segment
      {0.10f, 0.95},                   // on the last point: the last segment extended
      {0.102f, 0.96}, {0.2f, 1.0},     // far above: at most 1
  };
  std::vector<ComponentData> comps;
  for (const Case& c : cases) {
    ComponentData d;
    d.water = c.water;
    d.activities[9] = 0.95f;
    comps.push_back(d);
  }
  loadElements("KORKEL 3.20 ZQR", comps);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_NEAR(details(int16_t(i + 1))[4], cases[i].activity, 2e-6) << cases[i].water;
  }
}

TEST(Conductivity, VolumeWeightedMeanOfTheFractions) {
  auto comp = [](float porosity, float water, float start, float freezing) {
    ComponentData d;
    d.porosity = porosity;
    d.water = water;
    d.start_temp = start;
    d.freezing_point = freezing;
    d.lambda = 0.2f;
    d.tortuosity = 1.5f;
    d.factor1 = 2.0f;
    return d;
  };
  // Porosity 0.5, 0.3 kg/kg liquid: dry matter 0.5, water 0.150270, air 0.349730.
  const double wet =
      (0.5 * 1.5 * 0.2 + 500 * 0.3 / 998.2 * 0.604 + (0.5 - 500 * 0.3 / 998.2) * 0.025711);
  // Frozen 5 K below a freezing point of -1 C: 1/6 of the water liquid.
  const double fw = 500 * 0.05 / 998.2, fi = 500 * 0.25 / 918.2;
  const double frozen = 0.5 * 1.5 * 0.2 + fw * 0.604 + fi * 2.35 + (0.5 - fw - fi) * 0.025711;
  loadElements("KORKEL 3.20 ZQR",
               {comp(0.5f, 0.3f, 20, -30), comp(0.5f, 0.3f, -6, -1), comp(0, 0.3f, 20, -30),
                comp(1, 0, 20, -30), comp(0.5f, 3.0f, 20, -30)});
  EXPECT_NEAR(details(1)[7], wet, 1e-6);
  EXPECT_NEAR(liquid(2), 0.05, 1e-7);
  EXPECT_NEAR(ice(2), 0.25, 1e-7);
  EXPECT_NEAR(details(2)[7], frozen, 1e-6);
  EXPECT_NEAR(details(3)[7], 0.2, 1e-7);      // no pores: the dry matter's
  EXPECT_NEAR(details(4)[7], 0.025711, 1e-7); // only air
  // More water than the pores hold: no air, the sum of fractions above 1.
  const double fw5 = 500 * 3.0 / 998.2;
  EXPECT_NEAR(details(5)[7], (0.5 * 1.5 * 0.2 + fw5 * 0.604) / (0.5 + fw5), 1e-6);
}

TEST(Conductivity, JarTagScalesTheWaterAndCorrectsForTemperature) {
  auto comp = [](float start) {
    ComponentData d;
    d.porosity = 0.5f;
    d.water = 0.3f;
    d.start_temp = start;
    d.lambda = 0.2f;
    d.tortuosity = 1.5f;
    d.factor1 = 2.0f;
    return d;
  };
  const double fw = 500 * 0.3 / 998.2;
  const double plain = 0.5 * 1.5 * 0.2 + fw * 0.604 * 2.0 + (0.5 - fw) * 0.025711;
  loadElements("MOPKEL 3.20 ZQR", {comp(20), comp(80)});
  EXPECT_NEAR(details(1)[7], plain, plain * 1e-4); // the correction is 1 at 20 C
  EXPECT_NEAR(details(2)[7], plain / 1.06125 * (1 + 0.0030862 * 80 - 1.17383e-6 * 6400), 1e-6);
}

// Two elements at one temperature with activities 0.25 and 0.75 exchange vapour
// for one sub-step of 100 s; the water moved gives the saturation pressure.
double measuredSaturationPressure(float t) {
  auto comp = [t](float water) {
    ComponentData d;
    d.water = water;
    d.start_temp = t;
    d.lambda = 0.01f;
    d.dry_heat = 1000;
    d.vapour_resistance = 1;
    d.critical_water = 1;
    return d;
  };
  ModelData m;
  ComponentData a = comp(0.025f), b = comp(0.075f);
  a.number = 1, a.code = 1;
  b.number = 2, b.code = 2;
  m.components = {a, b};
  m.addElement(1, 1.0f, 1);
  m.addElement(2, 1.0f, 2);
  m.connections = {{1, 2, 1.0f, 0.5f, 0.5f}};
  EXPECT_EQ(loadModel(m), 1);
  EXPECT_EQ(advance(0, 100), 1);
  EXPECT_EQ(advance(100, 100), 1);
  const double moved = (liquid(1) - 0.025f) * 1e-3; // kg into element 1
  const double dv = 2.26992343e-5 * std::pow(1 + t / 273.0, 1.81);
  const double resistance = 2 * 0.005 / dv;
  const double density_difference = moved * resistance / (1e-4 * 100);
  return density_difference * (t + 273.0) * 461.52 / (0.75 - 0.25);
}

TEST(SaturationPressure, OverWaterAndOverIce) {
  struct Case {
    float t;
    double pressure; // Pa
  } cases[] = {{0, 610.520}, {20, 2313.74}, {50, 12083.7}, {100, 99202.9}, {-10, 259.346}};
  for (const Case& c : cases) {
    EXPECT_NEAR(measuredSaturationPressure(c.t), c.pressure, c.pressure * 2e-4) << c.t;
  }
}

} // namespace
} // namespace caldon::test
