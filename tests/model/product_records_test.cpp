/*
 * Tests the routines that clear a product's records and the checks applied to values read back
 * from file. FillEverything puts a non-default value into every record the clearing routines
 * reach, so each test can tell which fields are reset and which survive. ClearProduct resets the
 * product header, its layer and component tables, the counts and the scale, and runs ClearElements
 * as part of it. ClearElements resets elements, shapes, drag handles and import slots, but leaves
 * the shape counts and the product header to ClearProduct. The last two tests cover row cleaning
 * and the range checks on their own, without any state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/app_state.h"
#include "model/product_records.h"
#include "model/product_reset.h"

namespace caldon {
namespace {

// A product with something in every record that the clearing routines touch.
void FillEverything(AppState &s) {
  s.Doc.Product.ProdName = "Kaas";
  s.Doc.Product.ProdDescript = "Goudse kaas";
  s.Doc.Product.BaseGeometrie = "blok.asc";
  s.Doc.Product.LayerOrient = "2";
  s.Doc.Product.ActiveLayerNr = 3;
  s.Doc.Product.Xlen = s.Doc.Product.Ylen = s.Doc.Product.Zlen = 100;
  s.Doc.Product.NrLayers = 4;
  s.Doc.Product.NrElements = 9;
  s.Doc.Product.Reserved = 7;
  s.Doc.Product.Layer[1] = {5, "x"};
  s.Doc.Product.Layer[50] = {6, "y"};
  s.Doc.Product.Component[1] = {12, "Kaas", "Goudse", 14, 2, 4.5f};
  s.Doc.Product.Component[20] = {3, "Doos", "Karton", 8, 1, 20.0f};
  s.Doc.NComponents = 2;
  s.Doc.ElementCount = 9;
  s.Doc.ScaleFactor = 500;
  s.Doc.CircSym = 90;
  s.Doc.VulTemp = 85;
  s.Doc.MonT[1] = 4;
  s.Doc.MonTn[1] = "kern";
  s.Doc.ComponentProps[1].Code = 12;
  s.Mesh.EleVolume = {1.0f, 2.0f};
  for (auto &e : s.Doc.Element) {
    e.Layer = 1;
    e.Centre = {1, 2, 3};
    e.Corner[7] = {4, 5, 6};
    e.Face[5] = {-3, "2"};
    e.Component = 12;
    e.MonTFlag = "Y";
    e.MonXFlag = "N";
  }
  s.Mesh.FrontShape[10].Text = " 10";
  s.Mesh.FrontShape[10].X[2] = 7;
  s.Mesh.LayerShape[799].Value = 4;
  s.Mesh.AnimationShape[0].Y[0] = 3;
  s.Mesh.FrontShapeCount = s.Mesh.LayerShapeCount = s.Mesh.AnimationShapeCount = 11;
  s.Mesh.NodeDrag[2].Corners[80] = {5, 3};
  s.Mesh.NodeDrag[2].X = 9;
  s.Mesh.NodeDrag[3].EdgeCount = 2;
  s.Doc.AscElement[1].Number = 1001;
  s.Doc.AscElement[1].Component = 12;
  s.Doc.AscElement[800].Number = 2005;
  s.Doc.AscElement[800].Neighbour[3] = -2;
}

TEST(ProductRecords, ClearProductResetsTheProductAndKeepsWhatLivesBeside) {
  auto state = std::make_unique<AppState>();
  AppState &s = *state;
  FillEverything(s);
  ClearProduct(s);

  // Cleared text fields are padded with blanks to their fixed width, 21, 81, 13 and 1 characters
  // here, rather than emptied.
  EXPECT_EQ(s.Doc.Product.ProdName.str(), std::string(21, ' '));
  EXPECT_EQ(s.Doc.Product.ProdDescript.str(), std::string(81, ' '));
  EXPECT_EQ(s.Doc.Product.BaseGeometrie.str(), std::string(13, ' '));
  EXPECT_EQ(s.Doc.Product.LayerOrient.str(), " ");
  EXPECT_EQ(s.Doc.Product.ActiveLayerNr, 0);
  EXPECT_EQ(s.Doc.Product.NrElements, 0);
  EXPECT_EQ(s.Doc.Product.Reserved, 0);
  EXPECT_EQ(s.Doc.Product.Layer[50], LayerRec{});
  EXPECT_EQ(s.Doc.Product.Layer[50].Mark.str(), " ");
  EXPECT_EQ(s.Doc.Product.Component[20], ComponentRec{});
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.str(), std::string(21, ' '));
  EXPECT_EQ(s.Doc.NComponents, 0);
  EXPECT_EQ(s.Doc.ElementCount, 0);
  EXPECT_EQ(s.Mesh.FrontShapeCount, 0);
  EXPECT_EQ(s.Mesh.LayerShapeCount, 0);
  EXPECT_EQ(s.Mesh.AnimationShapeCount, 0);
  // The scale factor is reset to -1, not to 0 like the counts above it.
  EXPECT_EQ(s.Doc.ScaleFactor, -1.0f);
  // Left as they were.
  EXPECT_EQ(s.Doc.CircSym, 90);
  // CircSym, VulTemp, the monitor tables, ComponentProps and EleVolume lie outside the cleared
  // records, so ClearProduct keeps the values FillEverything gave them.
  EXPECT_EQ(s.Doc.VulTemp, 85.0f);
  EXPECT_EQ(s.Doc.MonT[1], 4);
  EXPECT_EQ(s.Doc.MonTn[1], "kern");
  EXPECT_EQ(s.Doc.ComponentProps[1].Code, 12);
  EXPECT_EQ(s.Mesh.EleVolume.size(), 2u);
  // ClearElements ran as part of it.
  EXPECT_EQ(s.Doc.Element[799], ElementRec{});
}

TEST(ProductRecords, ClearElementsResetsElementsShapesHandlesAndImportSlots) {
  auto state = std::make_unique<AppState>();
  AppState &s = *state;
  FillEverything(s);
  ClearElements(s);

  for (const auto &e : s.Doc.Element) {
    ASSERT_EQ(e.Layer, 0);
    ASSERT_EQ(e.Component, 0);
    ASSERT_EQ(e.Centre, PointRec{});
    for (const auto &f : e.Face) {
      ASSERT_EQ(f.Neighbour, 0);
      // A face's ViewCode resets to "0", while the monitor flags below reset to a single blank.
      ASSERT_EQ(f.ViewCode.str(), "0");
    }
    ASSERT_EQ(e.MonTFlag.str(), " ");
    ASSERT_EQ(e.MonXFlag.str(), " ");
  }
  EXPECT_EQ(s.Mesh.FrontShape[10].Text, "");
  EXPECT_EQ(s.Mesh.FrontShape[10].X[2], 0);
  EXPECT_EQ(s.Mesh.LayerShape[799].Value, 0);
  EXPECT_EQ(s.Mesh.AnimationShape[0].Y[0], 0);
  EXPECT_EQ(s.Mesh.FrontShapeCount, 11); // counts are left to ClearProduct
  for (const auto &h : s.Mesh.NodeDrag) {
    EXPECT_EQ(h.X, 0);
    for (const auto &c : h.Corners) {
      // Every corner slot of every drag handle goes back to element -1 and corner 0, including the
      // one set at index 80 of handle 2.
      ASSERT_EQ(c.Element, -1);
      ASSERT_EQ(c.Corner, 0);
    }
  }
  EXPECT_EQ(s.Doc.AscElement[1].Number, 1001); // only the number is kept
  EXPECT_EQ(s.Doc.AscElement[1].Component, 0);
  EXPECT_EQ(s.Doc.AscElement[800].Number, 2005);
  EXPECT_EQ(s.Doc.AscElement[800].Neighbour[3], 0);
  EXPECT_EQ(s.Doc.Product.NrLayers, 4); // the header is not touched
}

TEST(ProductRecords, CleanComponentRowBlanksSeparatorsAndNuls) {
  ComponentRec row;
  row.Code = 5;
  row.Color = 4;
  row.Patroon = 2;
  row.BeginTemp = -1.5f;
  // The explicit lengths keep the embedded NULs; building the string from the literal alone would
  // stop at the first NUL.
  row.ShortName = std::string("Rund, mager.\0\0", 14);
  row.Descript = std::string("\0Vlees. Vers", 12);
  const ComponentRec c = CleanComponentRow(row);
  // Each comma, period and NUL becomes a blank, and Trimmed drops the trailing ones, so "Rund,
  // mager.\0\0" reads "Rund  mager", with two blanks where ", " stood.
  EXPECT_EQ(c.ShortName.Trimmed(), "Rund  mager");
  // The cleaned name keeps its full fixed width of 21 characters.
  EXPECT_EQ(c.ShortName.str().size(), 21u);
  EXPECT_EQ(c.Descript.Trimmed(), "Vlees  Vers");
  EXPECT_EQ(c.Code, 5);
  EXPECT_EQ(c.Color, 4);
  EXPECT_EQ(c.Patroon, 2);
  EXPECT_EQ(c.BeginTemp, -1.5f);
}

TEST(ProductRecords, MonitorFlagsAndChecksOfReadValues) {
  // Only "N" and "n" count as not monitored; a blank or any other letter counts as monitored.
  for (const char *f : {" ", "Y", "y", "j", "x"}) EXPECT_TRUE(IsMonitorFlag(FixedText<1>(f))) << f;
  for (const char *f : {"N", "n"}) EXPECT_FALSE(IsMonitorFlag(FixedText<1>(f))) << f;

  // Element counts from 0 through 800 are accepted.
  EXPECT_TRUE(IsValidElementCount(0));
  EXPECT_TRUE(IsValidElementCount(800));
  EXPECT_FALSE(IsValidElementCount(801));
  EXPECT_FALSE(IsValidElementCount(-1));
  struct Case {
    int neighbour, count;
    bool valid;
  } cases[] = {{0, 2, true},    {1, 2, true},  {2, 2, false},    {-1, 2, true},     {-10, 2, true},
               {-11, 2, false}, {0, 0, false}, {799, 800, true}, {800, 900, false}, {5, -3, false}};
  // A neighbour is valid from 0 up to count-1, or from -1 down to -10. A count of 0 or below
  // admits none. With a count of 900, above the 800 accepted above, 800 is refused.
  for (const auto &c : cases)
    EXPECT_EQ(IsValidNeighbour(c.neighbour, c.count), c.valid) << c.neighbour << " " << c.count;
  // UsableElementCount clamps to the range 0..800: 900 gives 800 and -4 gives 0.
  EXPECT_EQ(UsableElementCount(900), 800);
  EXPECT_EQ(UsableElementCount(-4), 0);
}

} // namespace
} // namespace caldon
