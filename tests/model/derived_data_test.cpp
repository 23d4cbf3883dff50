#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "model/app_state.h"
#include "model/derived_data.h"
#include "tests/support/mesh_fixtures.h"

namespace caldon {
namespace {

using testing::BuildGrid;
using testing::MakeBox;

struct DerivedTest : ::testing::Test {
  std::unique_ptr<AppState> owner = std::make_unique<AppState>();
  AppState &s = *owner;

  // Cache slot with density 1000, water 3 kg/kg and porosity 0.75: 1 g per cm3.
  void CacheSlot(int slot, std::int16_t code, float soortgew = 1000, float water = 3,
                 float porosity = 0.75f) {
    s.ComponentProps[slot].Code = code;
    s.ComponentProps[slot].SOORTGEW = soortgew;
    s.ComponentProps[slot].WATERGEH = water;
    s.ComponentProps[slot].POROSITEIT = porosity;
  }
  // Two 1 cm cubes side by side along x; outer faces get boundary type -(face + 1).
  void TwoCubes() {
    MakeBox(s.Element[0], 0, 0, 0, 100, 100, 100);
    MakeBox(s.Element[1], 100, 0, 0, 200, 100, 100);
    for (int e = 0; e < 2; ++e)
      for (int f = 0; f < 6; ++f)
        s.Element[e].Face[f].Neighbour = static_cast<std::int16_t>(-(f + 1));
    s.Element[0].Face[4].Neighbour = 1;
    s.Element[1].Face[5].Neighbour = 0;
    s.Element[0].Component = s.Element[1].Component = 7;
    s.ElementCount = 2;
  }
};

TEST_F(DerivedTest, EmptyProduct) {
  s.TotalVolume = 5;
  s.TotalMass = 5;
  s.ConnectionCount = 9;
  s.Product.Xlen = 4;
  CalcElementVolumes(s);
  EXPECT_EQ(s.TotalVolume, 0.0f);
  EXPECT_EQ(s.TotalMass, 0.0f);
  EXPECT_FALSE(s.EleVolume.empty());
  EXPECT_EQ(CalcConnections(s), 0);
  EXPECT_EQ(s.ConnectionCount, 0);
  CalcProductExtents(s);
  EXPECT_EQ(s.Product.Xlen, 0);
  CalcElementStartTemps(s);
  ASSERT_EQ(s.EleStartTemp.size(), 1u);
  EXPECT_EQ(s.EleStartTemp[0], 0.0f);
}

TEST_F(DerivedTest, TwoCubesGiveTwelveConnections) {
  TwoCubes();
  EXPECT_EQ(CalcConnections(s), 0);
  ASSERT_EQ(s.ConnectionCount, 12);
  int k = 0;
  for (int e = 0; e < 2; ++e) {
    for (int f = 0; f < 6; ++f, ++k) {
      SCOPED_TRACE(::testing::Message() << "element " << e << " face " << f);
      EXPECT_EQ(s.ConElement[k], e);
      EXPECT_EQ(s.ConNeighbour[k], s.Element[e].Face[f].Neighbour);
      EXPECT_NEAR(s.ConArea[k], 1.0f, 1e-6);
      EXPECT_NEAR(s.ConDistElement[k], 0.5f, 1e-6);
      const bool shared = s.ConNeighbour[k] >= 0;
      EXPECT_NEAR(s.ConDistNeighbour[k], shared ? 0.5f : 0.0f, 1e-6);
    }
  }
  EXPECT_EQ(s.ConNeighbour[4], 1);  // element 0, face 4
  EXPECT_EQ(s.ConNeighbour[11], 0); // element 1, face 5
  EXPECT_EQ(s.ConNeighbour[0], -1);
  EXPECT_EQ(s.ConNeighbour[8], -3);
}

TEST_F(DerivedTest, VolumesMassesAndExtents) {
  TwoCubes();
  CacheSlot(1, 7);
  s.NComponents = 1;
  CalcElementVolumes(s);
  ASSERT_EQ(s.EleVolume.size(), 2u);
  EXPECT_NEAR(s.EleVolume[0], 1.0f, 1e-6);
  EXPECT_NEAR(s.TotalVolume, 2.0f, 1e-6);
  EXPECT_NEAR(s.TotalMass, 2.0f, 1e-6);
  CalcProductExtents(s);
  EXPECT_EQ(s.Product.Xlen, 200);
  EXPECT_EQ(s.Product.Ylen, 100);
  EXPECT_EQ(s.Product.Zlen, 100);

  // A code in no cache slot: full volume, no mass.
  s.Element[1].Component = 8;
  CalcElementVolumes(s);
  EXPECT_NEAR(s.TotalVolume, 2.0f, 1e-6);
  EXPECT_NEAR(s.TotalMass, 1.0f, 1e-6);

  // Two slots with the same code: the later one decides.
  CacheSlot(2, 7, 2000, 0, 0); // 2 g per cm3
  s.NComponents = 2;
  EXPECT_NEAR(ElementMass(s, 1.0f, 7), 2.0f, 1e-6);
  // Slots beyond NComponents do not count.
  s.NComponents = 1;
  EXPECT_NEAR(ElementMass(s, 1.0f, 7), 1.0f, 1e-6);
  EXPECT_EQ(ElementMass(s, 1.0f, 99), 0.0f);
}

TEST_F(DerivedTest, StartTemperaturesComeFromTheProductComponents) {
  TwoCubes();
  s.Element[1].Component = 9;
  s.Product.Component[3] = {7, "a", "", 1, 0, 4.0f};
  s.Product.Component[20] = {7, "b", "", 1, 0, 6.0f}; // the last slot with the code decides
  s.ComponentProps[1].Code = 9;                       // the cache does not count
  s.ComponentProps[1].BEGINTEMP = 50;
  CalcElementStartTemps(s);
  ASSERT_EQ(s.EleStartTemp.size(), 2u);
  EXPECT_EQ(s.EleStartTemp[0], 6.0f);
  EXPECT_EQ(s.EleStartTemp[1], 0.0f);
  EXPECT_EQ(ComponentStartTemp(s, 7), 6.0f);
}

TEST_F(DerivedTest, CollapsedFaceGivesNoConnection) {
  ElementRec &e = s.Element[0];
  MakeBox(e, 0, 0, 0, 100, 100, 100);
  e.Corner[7] = e.Corner[4];
  e.Corner[6] = e.Corner[5];
  e.Face[2].Neighbour = -2;
  s.ElementCount = 1;
  CalcConnections(s);
  ASSERT_EQ(s.ConnectionCount, 5);
  for (int k = 0; k < 5; ++k) EXPECT_NE(s.ConNeighbour[k], -2);
}

TEST_F(DerivedTest, NeighboursOutsideTheMeshAreSkippedAndCounted) {
  TwoCubes();
  s.Element[0].Face[4].Neighbour = 2;   // beyond ElementCount
  s.Element[1].Face[0].Neighbour = -11; // beyond the boundary types
  s.Element[1].Face[1].Neighbour = 799; // a slot, but not in use
  EXPECT_EQ(CalcConnections(s), 3);
  EXPECT_EQ(s.ConnectionCount, 9);
  for (int k = 0; k < s.ConnectionCount; ++k)
    EXPECT_TRUE(s.ConNeighbour[k] < 2 && s.ConNeighbour[k] >= -10);
}

TEST_F(DerivedTest, ElementCountBeyondTheTableIsCutToIt) {
  BuildGrid(s, 20, 20, 2, 100, 7);
  s.ElementCount = 900;
  CacheSlot(1, 7);
  s.NComponents = 30; // also beyond the table
  CalcElementVolumes(s);
  EXPECT_EQ(s.EleVolume.size(), 800u);
  EXPECT_NEAR(s.TotalMass, 800.0f, 1e-2);
  CalcConnections(s);
  EXPECT_EQ(s.ConnectionCount, 4800);
}

TEST_F(DerivedTest, FullMeshOfEightHundredElements) {
  BuildGrid(s, 20, 20, 2, 100, 7);
  ASSERT_EQ(s.ElementCount, 800);
  EXPECT_EQ(CalcConnections(s), 0);
  ASSERT_EQ(s.ConnectionCount, 4800);
  EXPECT_EQ(s.ConElement.size(), 4801u); // one spare entry
  EXPECT_EQ(s.ConElement[4799], 799);
  // Every internal face is there from both sides with the same area and distances.
  std::map<std::pair<int, int>, int> pairs;
  int boundary = 0;
  for (int k = 0; k < 4800; ++k) {
    ASSERT_NEAR(s.ConArea[k], 1.0f, 1e-6);
    if (s.ConNeighbour[k] < 0)
      ++boundary;
    else
      pairs[{s.ConElement[k], s.ConNeighbour[k]}] = k;
  }
  EXPECT_EQ(boundary, 2 * (20 * 20) + 4 * (20 * 2));
  for (const auto &[key, k] : pairs) {
    const auto back = pairs.find({key.second, key.first});
    ASSERT_NE(back, pairs.end());
    EXPECT_EQ(s.ConDistElement[k], s.ConDistNeighbour[back->second]);
  }
  CalcProductExtents(s);
  EXPECT_EQ(s.Product.Xlen, 2000);
  EXPECT_EQ(s.Product.Ylen, 2000);
  EXPECT_EQ(s.Product.Zlen, 200);
}

TEST_F(DerivedTest, ExtentsWithNegativeCoordinates) {
  MakeBox(s.Element[0], -300, -20, 5, -100, 40, 10);
  s.ElementCount = 1;
  CalcProductExtents(s);
  EXPECT_EQ(s.Product.Xlen, 200);
  EXPECT_EQ(s.Product.Ylen, 60);
  EXPECT_EQ(s.Product.Zlen, 5);
  // An extent beyond the 16-bit range is held at the largest value.
  MakeBox(s.Element[0], -32768, 0, 0, 32767, 10, 10);
  CalcProductExtents(s);
  EXPECT_EQ(s.Product.Xlen, 32767);
}

} // namespace
} // namespace caldon
