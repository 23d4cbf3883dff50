/*
 * Tests the functions that derive mesh data from the document's element table. CalcElementVolumes
 * fills per-element volumes and the total volume and mass, taking densities from the component
 * cache slots. CalcConnections lists face connections, and CalcProductExtents sets the product's
 * bounding lengths. CalcElementStartTemps takes start temperatures from the product's component
 * list. Each test builds a fresh AppState through the fixture helpers and reads the results from
 * s.Mesh and s.Doc.Product.
 */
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
  // The state is held on the heap, and every test reaches it through the reference s.
  std::unique_ptr<AppState> owner = std::make_unique<AppState>();
  AppState &s = *owner;

  // Cache slot with density 1000, water 3 kg/kg and porosity 0.75: 1 g per cm3.
  void CacheSlot(int slot, std::int16_t code, float soortgew = 1000, float water = 3,
                 float porosity = 0.75f) {
    // Only the code and these three fields are set; the rest of the slot keeps its default.
    s.Doc.ComponentProps[slot].Code = code;
    s.Doc.ComponentProps[slot].SOORTGEW = soortgew;
    s.Doc.ComponentProps[slot].WATERGEH = water;
    s.Doc.ComponentProps[slot].POROSITEIT = porosity;
  }
  // Two 1 cm cubes side by side along x; outer faces get boundary type -(face + 1).
  void TwoCubes() {
    // Coordinates are in hundredths of a centimetre, so 0 to 100 spans the 1 cm edge.
    MakeBox(s.Doc.Element[0], 0, 0, 0, 100, 100, 100);
    MakeBox(s.Doc.Element[1], 100, 0, 0, 200, 100, 100);
    for (int e = 0; e < 2; ++e)
      for (int f = 0; f < 6; ++f)
        s.Doc.Element[e].Face[f].Neighbour = static_cast<std::int16_t>(-(f + 1));
    // The cubes are joined only through face 4 of element 0 and face 5 of element 1; face 0 of
    // element 0, for example, keeps boundary type -1.
    s.Doc.Element[0].Face[4].Neighbour = 1;
    s.Doc.Element[1].Face[5].Neighbour = 0;
    s.Doc.Element[0].Component = s.Doc.Element[1].Component = 7;
    s.Doc.ElementCount = 2;
  }
};

TEST_F(DerivedTest, EmptyProduct) {
  s.Mesh.TotalVolume = 5;
  s.Mesh.TotalMass = 5;
  s.Mesh.ConnectionCount = 9;
  s.Doc.Product.Xlen = 4;
  // With no elements, the totals set beforehand are reset to zero, yet EleVolume still holds
  // entries.
  CalcElementVolumes(s);
  EXPECT_EQ(s.Mesh.TotalVolume, 0.0f);
  EXPECT_EQ(s.Mesh.TotalMass, 0.0f);
  EXPECT_FALSE(s.Mesh.EleVolume.empty());
  EXPECT_EQ(CalcConnections(s), 0);
  EXPECT_EQ(s.Mesh.ConnectionCount, 0);
  CalcProductExtents(s);
  EXPECT_EQ(s.Doc.Product.Xlen, 0);
  CalcElementStartTemps(s);
  // Even an empty product yields one start temperature entry, holding zero.
  ASSERT_EQ(s.Mesh.EleStartTemp.size(), 1u);
  EXPECT_EQ(s.Mesh.EleStartTemp[0], 0.0f);
}

TEST_F(DerivedTest, TwoCubesGiveTwelveConnections) {
  TwoCubes();
  EXPECT_EQ(CalcConnections(s), 0);
  ASSERT_EQ(s.Mesh.ConnectionCount, 12);
  // Connection k belongs to element k / 6 and face k % 6, because each of the twelve faces gives
  // exactly one connection.
  int k = 0;
  for (int e = 0; e < 2; ++e) {
    for (int f = 0; f < 6; ++f, ++k) {
      SCOPED_TRACE(::testing::Message() << "element " << e << " face " << f);
      EXPECT_EQ(s.Mesh.ConElement[k], e);
      EXPECT_EQ(s.Mesh.ConNeighbour[k], s.Doc.Element[e].Face[f].Neighbour);
      EXPECT_NEAR(s.Mesh.ConArea[k], 1.0f, 1e-6);
      EXPECT_NEAR(s.Mesh.ConDistElement[k], 0.5f, 1e-6);
      const bool shared = s.Mesh.ConNeighbour[k] >= 0;
      // Each face is 1 cm², and its centre lies 0.5 cm from the element centre; a boundary face
      // has no distance on the neighbour side.
      EXPECT_NEAR(s.Mesh.ConDistNeighbour[k], shared ? 0.5f : 0.0f, 1e-6);
    }
  }
  EXPECT_EQ(s.Mesh.ConNeighbour[4], 1);  // element 0, face 4
  EXPECT_EQ(s.Mesh.ConNeighbour[11], 0); // element 1, face 5
  EXPECT_EQ(s.Mesh.ConNeighbour[0], -1);
  // Index 8 is element 1, face 2, whose boundary type is -(2 + 1).
  EXPECT_EQ(s.Mesh.ConNeighbour[8], -3);
}

TEST_F(DerivedTest, VolumesMassesAndExtents) {
  TwoCubes();
  CacheSlot(1, 7);
  s.Doc.NComponents = 1;
  CalcElementVolumes(s);
  ASSERT_EQ(s.Mesh.EleVolume.size(), 2u);
  EXPECT_NEAR(s.Mesh.EleVolume[0], 1.0f, 1e-6);
  EXPECT_NEAR(s.Mesh.TotalVolume, 2.0f, 1e-6);
  EXPECT_NEAR(s.Mesh.TotalMass, 2.0f, 1e-6);
  CalcProductExtents(s);
  EXPECT_EQ(s.Doc.Product.Xlen, 200);
  EXPECT_EQ(s.Doc.Product.Ylen, 100);
  EXPECT_EQ(s.Doc.Product.Zlen, 100);

  // A code in no cache slot: full volume, no mass.
  s.Doc.Element[1].Component = 8;
  // Element 1 now has code 8, which no slot holds, so it adds 1 cm³ of volume but no mass.
  CalcElementVolumes(s);
  EXPECT_NEAR(s.Mesh.TotalVolume, 2.0f, 1e-6);
  EXPECT_NEAR(s.Mesh.TotalMass, 1.0f, 1e-6);

  // Two slots with the same code: the later one decides.
  CacheSlot(2, 7, 2000, 0, 0); // 2 g per cm3
  s.Doc.NComponents = 2;
  EXPECT_NEAR(ElementMass(s.Doc, 1.0f, 7), 2.0f, 1e-6);
  // Slots beyond NComponents do not count.
  s.Doc.NComponents = 1;
  // With NComponents at 1, only slot 1 is read, so slot 2's density of 2 g/cm³ is ignored. Code 99
  // matches no slot and gives zero mass.
  EXPECT_NEAR(ElementMass(s.Doc, 1.0f, 7), 1.0f, 1e-6);
  EXPECT_EQ(ElementMass(s.Doc, 1.0f, 99), 0.0f);
}

TEST_F(DerivedTest, StartTemperaturesComeFromTheProductComponents) {
  TwoCubes();
  s.Doc.Element[1].Component = 9;
  s.Doc.Product.Component[3] = {7, "a", "", 1, 0, 4.0f};
  s.Doc.Product.Component[20] = {7, "b", "", 1, 0, 6.0f}; // the last slot with the code decides
  s.Doc.ComponentProps[1].Code = 9;                       // the cache does not count
  s.Doc.ComponentProps[1].BEGINTEMP = 50;
  CalcElementStartTemps(s);
  ASSERT_EQ(s.Mesh.EleStartTemp.size(), 2u);
  EXPECT_EQ(s.Mesh.EleStartTemp[0], 6.0f);
  // Code 9 exists only in the cache, so element 1 starts at zero despite BEGINTEMP 50.
  EXPECT_EQ(s.Mesh.EleStartTemp[1], 0.0f);
  EXPECT_EQ(ComponentStartTemp(s.Doc, 7), 6.0f);
}

TEST_F(DerivedTest, CollapsedFaceGivesNoConnection) {
  ElementRec &e = s.Doc.Element[0];
  MakeBox(e, 0, 0, 0, 100, 100, 100);
  // Moving corners 7 and 6 onto 4 and 5 gives face 2 zero area, so face 2 yields no connection.
  e.Corner[7] = e.Corner[4];
  e.Corner[6] = e.Corner[5];
  e.Face[2].Neighbour = -2;
  s.Doc.ElementCount = 1;
  CalcConnections(s);
  ASSERT_EQ(s.Mesh.ConnectionCount, 5);
  for (int k = 0; k < 5; ++k) EXPECT_NE(s.Mesh.ConNeighbour[k], -2);
}

TEST_F(DerivedTest, NeighboursOutsideTheMeshAreSkippedAndCounted) {
  TwoCubes();
  s.Doc.Element[0].Face[4].Neighbour = 2;   // beyond ElementCount
  s.Doc.Element[1].Face[0].Neighbour = -11; // beyond the boundary types
  s.Doc.Element[1].Face[1].Neighbour = 799; // a slot, but not in use
  // Three faces point outside the mesh, so 12 − 3 = 9 connections remain.
  EXPECT_EQ(CalcConnections(s), 3);
  EXPECT_EQ(s.Mesh.ConnectionCount, 9);
  for (int k = 0; k < s.Mesh.ConnectionCount; ++k)
    EXPECT_TRUE(s.Mesh.ConNeighbour[k] < 2 && s.Mesh.ConNeighbour[k] >= -10);
}

TEST_F(DerivedTest, ElementCountBeyondTheTableIsCutToIt) {
  BuildGrid(s, 20, 20, 2, 100, 7);
  s.Doc.ElementCount = 900;
  CacheSlot(1, 7);
  s.Doc.NComponents = 30; // also beyond the table
  CalcElementVolumes(s);
  // The 20 × 20 × 2 grid has 800 elements; both the count of 900 and NComponents of 30 are cut
  // down, and 800 elements at 1 g each give 800 g.
  EXPECT_EQ(s.Mesh.EleVolume.size(), 800u);
  EXPECT_NEAR(s.Mesh.TotalMass, 800.0f, 1e-2);
  CalcConnections(s);
  EXPECT_EQ(s.Mesh.ConnectionCount, 4800);
}

TEST_F(DerivedTest, FullMeshOfEightHundredElements) {
  BuildGrid(s, 20, 20, 2, 100, 7);
  ASSERT_EQ(s.Doc.ElementCount, 800);
  EXPECT_EQ(CalcConnections(s), 0);
  ASSERT_EQ(s.Mesh.ConnectionCount, 4800);
  EXPECT_EQ(s.Mesh.ConElement.size(), 4801u); // one spare entry
  EXPECT_EQ(s.Mesh.ConElement[4799], 799);
  // Every internal face is there from both sides with the same area and distances.
  std::map<std::pair<int, int>, int> pairs;
  int boundary = 0;
  for (int k = 0; k < 4800; ++k) {
    ASSERT_NEAR(s.Mesh.ConArea[k], 1.0f, 1e-6);
    if (s.Mesh.ConNeighbour[k] < 0)
      ++boundary;
    else
      pairs[{s.Mesh.ConElement[k], s.Mesh.ConNeighbour[k]}] = k;
  }
  // The top and bottom faces give 2 × 400 boundary faces and the four sides give 4 × 40, which is
  // 960. The other 3840 faces form 1920 mirrored pairs.
  EXPECT_EQ(boundary, 2 * (20 * 20) + 4 * (20 * 2));
  for (const auto &[key, k] : pairs) {
    const auto back = pairs.find({key.second, key.first});
    ASSERT_NE(back, pairs.end());
    // The element-side distance of one direction equals the neighbour-side distance of the other.
    EXPECT_EQ(s.Mesh.ConDistElement[k], s.Mesh.ConDistNeighbour[back->second]);
  }
  CalcProductExtents(s);
  EXPECT_EQ(s.Doc.Product.Xlen, 2000);
  EXPECT_EQ(s.Doc.Product.Ylen, 2000);
  EXPECT_EQ(s.Doc.Product.Zlen, 200);
}

TEST_F(DerivedTest, ExtentsWithNegativeCoordinates) {
  MakeBox(s.Doc.Element[0], -300, -20, 5, -100, 40, 10);
  s.Doc.ElementCount = 1;
  CalcProductExtents(s);
  EXPECT_EQ(s.Doc.Product.Xlen, 200);
  EXPECT_EQ(s.Doc.Product.Ylen, 60);
  // The lengths are 200 for x (from -300 to -100), 60 for y and 5 for z.
  EXPECT_EQ(s.Doc.Product.Zlen, 5);
  // An extent beyond the 16-bit range is held at the largest value.
  MakeBox(s.Doc.Element[0], -32768, 0, 0, 32767, 10, 10);
  CalcProductExtents(s);
  // The width 32767 − (−32768) = 65535 does not fit in 16 bits, so it is clamped.
  EXPECT_EQ(s.Doc.Product.Xlen, 32767);
}

} // namespace
} // namespace caldon
