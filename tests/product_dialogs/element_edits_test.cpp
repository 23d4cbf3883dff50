// The faces of an element, the boundary type chooser's rows, the monitor points, the jar's
// filling values and the texts the product dialogs share.
#include <gtest/gtest.h>

#include "model/boundary_edits.h"
#include "model/chart_shapes.h"
#include "model/derived_data.h"
#include "model/jar_filling.h"
#include "model/monitor_points.h"
#include "model/product_dialog_texts.h"
#include "tests/product_dialogs/dialog_fixture.h"

namespace caldon::testing {
namespace {

// Returns a reference into the document's element array, so a test can read or change one element
// in place.
ElementRec &El(AppState &s, int i) { return s.Doc.Element[static_cast<std::size_t>(i)]; }

// ---- Shared texts ----------------------------------------------------------------------

TEST(DialogTextsTest, BoundaryViewAndFlagTextsComeFromTheLabels) {
  // Each label is filled with "L" and its number, and each menu entry with "M" and its number, so
  // a returned text shows which entry was used. Boundary types -1 to -10 map to labels 106 to 115,
  // and any other type gives an empty text.
  LanguageTables lang;
  lang.Label.Reset(189);
  lang.Menu.Reset(40);
  for (int i = 1; i <= 189; ++i) lang.Label.Set(i, "L" + std::to_string(i));
  for (int i = 1; i <= 40; ++i) lang.Menu.Set(i, "M" + std::to_string(i));
  EXPECT_EQ(BoundaryTypeName(lang, -1), "L106");
  EXPECT_EQ(BoundaryTypeName(lang, -2), "L107");
  EXPECT_EQ(BoundaryTypeName(lang, -10), "L115");
  EXPECT_EQ(BoundaryTypeName(lang, -11), "");
  EXPECT_EQ(BoundaryTypeName(lang, 0), "");
  // The padded label comes back without its surrounding spaces, so the boundary name is trimmed.
  lang.Label.Set(106, " surroundings ");
  EXPECT_EQ(BoundaryTypeName(lang, -1), "surroundings");
  // A negative neighbour is shown by its boundary name; zero and positive neighbours are shown as
  // their element number.
  EXPECT_EQ(FaceNeighbourText(lang, -2), "L107");
  EXPECT_EQ(FaceNeighbourText(lang, 37), "37");
  EXPECT_EQ(FaceNeighbourText(lang, 0), "0");
  // View codes "0", "1", "2" and "3" take labels 131, 97, 98 and 99, and a blank code gives an
  // empty text.
  EXPECT_EQ(ViewCodeName(lang, "0"), "L131");
  EXPECT_EQ(ViewCodeName(lang, "1"), "L97");
  EXPECT_EQ(ViewCodeName(lang, "2"), "L98");
  EXPECT_EQ(ViewCodeName(lang, "3"), "L99");
  EXPECT_EQ(ViewCodeName(lang, " "), "");
  // The flag is read in either case: "y" or "Y" gives label 157, and "n" or "N" gives label 158.
  EXPECT_EQ(MonitorFlagText(lang, "y"), "L157");
  EXPECT_EQ(MonitorFlagText(lang, "Y"), "L157");
  EXPECT_EQ(MonitorFlagText(lang, "N"), "L158");
  EXPECT_EQ(MonitorFlagText(lang, "n"), "L158");
  // Element, layer and product scope take menu entries 36, 37 and 38. The chooser caption joins
  // menu 31 and the scope word with a space, but with no scope it is a fixed text that is not
  // taken from the tables.
  EXPECT_EQ(ScopeWord(lang, EditScope::Element), "M36");
  EXPECT_EQ(ScopeWord(lang, EditScope::Layer), "M37");
  EXPECT_EQ(ScopeWord(lang, EditScope::Product), "M38");
  EXPECT_EQ(BoundaryChooserCaption(lang, EditScope::Layer), "M31 M37");
  EXPECT_EQ(BoundaryChooserCaption(lang, EditScope::None), "Definitie Grensvlak");
  EXPECT_EQ(ElementFacesCaption(lang), "M31M36");
  // The given mark replaces the decimal point: 12.5 with ',' gives "12,5".
  EXPECT_EQ(NumberWithMark(12.5f, ','), "12,5");
  EXPECT_EQ(NumberWithMark(-0.2f, '.'), "-0.2");
}

// Type t from -1 to -10 sits in row -t (-7 is row 7), and the row maps back to the type. Zero, -11
// and positive types all fall to row 1.
TEST(BoundaryChooserTest, RowsStandForTheTypes) {
  for (int t = -1; t >= -10; --t) {
    EXPECT_EQ(BoundaryChooserRow(t), -t);
    EXPECT_EQ(BoundaryOfChooserRow(-t), t);
  }
  EXPECT_EQ(BoundaryChooserRow(0), 1);
  EXPECT_EQ(BoundaryChooserRow(-11), 1);
  EXPECT_EQ(BoundaryChooserRow(5), 1);
  // Only label 104 is set; the heading appends the row's type as a negative number, so row 7 gives
  // "Type -7".
  LanguageTables lang;
  lang.Label.Reset(189);
  lang.Label.Set(104, "Type");
  EXPECT_EQ(BoundaryRowHeading(lang, 7), "Type -7");
}

// ---- Faces of an element -----------------------------------------------------------------

struct FacesTest : ::testing::Test {
  DialogWorld world;
  AppState &s = world.state;
  void SetUp() override {
    // The connection list is built here, so a later commit can be checked against it.
    BuildLayeredMesh(s, LayeredMesh{});
    CalcElementVolumes(s);
    CalcConnections(s);
  }
};

// In the default mesh, face 1 of element 0 points to element 1 and face 4 is a bottom face of type
// -1. The setter refuses an interior face, a type outside -1 to -10, and face index 6. It accepts
// -3 on face 4 and changes only that entry.
TEST_F(FacesTest, OnlyABoundaryFaceTakesAnotherBoundaryType) {
  FaceNeighbours faces = FaceNeighboursOf(El(s, 0));
  ASSERT_EQ(faces[1], 1);  // towards element 1
  ASSERT_EQ(faces[4], -1); // the bottom of the product
  EXPECT_FALSE(SetFaceBoundary(faces, 1, -3));
  EXPECT_FALSE(SetFaceBoundary(faces, 4, -11));
  EXPECT_FALSE(SetFaceBoundary(faces, 4, 0));
  EXPECT_FALSE(SetFaceBoundary(faces, 6, -3));
  EXPECT_TRUE(SetFaceBoundary(faces, 4, -3));
  EXPECT_EQ(faces[4], -3);
  EXPECT_EQ(faces[1], 1);
}

// FaceNeighboursOf hands back a separate set of faces, so edits stay in it until the commit writes
// them. The commit also sets the changed flag and rebuilds the connections.
TEST_F(FacesTest, OkWritesTheFacesAndTheConnectionsFollow) {
  // Nothing reaches the element before OK.
  FaceNeighbours faces = FaceNeighboursOf(El(s, 0));
  SetFaceBoundary(faces, 4, -3);
  SetFaceBoundary(faces, 0, -5);
  EXPECT_EQ(El(s, 0).Face[4].Neighbour, -1);
  EXPECT_TRUE(CommitFaceNeighbours(s, 0, faces));
  EXPECT_EQ(El(s, 0).Face[4].Neighbour, -3);
  EXPECT_EQ(El(s, 0).Face[0].Neighbour, -5);
  EXPECT_TRUE(s.Program.ProductChanged);
  bool seen = false;
  // A connection from element 0 to neighbour -3 can only come from the new face 4, so finding one
  // shows the connections followed the commit.
  for (int k = 0; k < s.Mesh.ConnectionCount; ++k)
    seen = seen || (s.Mesh.ConElement[static_cast<std::size_t>(k)] == 0 &&
                    s.Mesh.ConNeighbour[static_cast<std::size_t>(k)] == -3);
  EXPECT_TRUE(seen);
}

// A commit that changes nothing returns false and leaves the flag clear. A set that puts a
// boundary on interior face 1 is refused whole: the face keeps neighbour 1. The same set for
// element 99 also returns false.
TEST_F(FacesTest, OkWithoutAChangeSetsNoFlagAndAnInteriorFaceIsNeverWritten) {
  EXPECT_FALSE(CommitFaceNeighbours(s, 0, FaceNeighboursOf(El(s, 0))));
  EXPECT_FALSE(s.Program.ProductChanged);
  FaceNeighbours faces = FaceNeighboursOf(El(s, 0));
  faces[1] = -4; // forged: an interior face
  EXPECT_FALSE(CommitFaceNeighbours(s, 0, faces));
  EXPECT_EQ(El(s, 0).Face[1].Neighbour, 1);
  EXPECT_FALSE(CommitFaceNeighbours(s, 99, faces));
}

// ---- Monitor points ----------------------------------------------------------------------

TEST(MonitorTextsTest, PickNamesCellsAndReadOuts) {
  // "MT" names a temperature point and "MX" a point of the other list. A cell is read as a rounded
  // number: "12.5" gives 12, "13.5" gives 14, and an empty cell or "99999" gives 0.
  EXPECT_EQ(PickName(true, 12), "MT12");
  EXPECT_EQ(PickName(false, 0), "MX0");
  EXPECT_EQ(MonitorElementText(12), " 12");
  EXPECT_EQ(MonitorElementText(0), " 0");
  EXPECT_EQ(MonitorCellElement(" 12"), 12);
  EXPECT_EQ(MonitorCellElement("12.5"), 12);
  EXPECT_EQ(MonitorCellElement("13.5"), 14);
  EXPECT_EQ(MonitorCellElement(""), 0);
  EXPECT_EQ(MonitorCellElement("99999"), 0);
  // The number and " mm" are appended only when the flag is true.
  EXPECT_EQ(ReadoutText("Afstand kern: ", 12, true), "Afstand kern: 12 mm");
  EXPECT_EQ(ReadoutText("Afstand kern: ", 12, false), "Afstand kern: ");
  EXPECT_EQ(ReadoutText(" X-as", 5, true), " X-as 5 mm");
  // A name holds at most ten characters, so "k" after ten is dropped. "é" is still taken after
  // nine, so the limit counts characters rather than bytes. Deleting removes the whole last
  // character, and deleting from an empty name leaves it empty.
  EXPECT_EQ(TypeIntoName("abc", "d", false), "abcd");
  EXPECT_EQ(TypeIntoName("abcdefghij", "k", false), "abcdefghij");
  EXPECT_EQ(TypeIntoName("abcdefghi", "é", false), "abcdefghié");
  EXPECT_EQ(TypeIntoName("abcdefghié", "", true), "abcdefghi");
  EXPECT_EQ(TypeIntoName("", "", true), "");
}

TEST(MonitorTextsTest, JarPositionsFromTheCoreAndTheLid) {
  // MaxX 400 (40 mm), MaxY 600 (60 mm).
  struct Case {
    double x, y;
    const char *text;
  };
  const Case cases[] = {
      {120, 300, "R12D30"}, {0, 600, "R0D0"},     {389, 0, "R39D60"},   {-6, 300, "R??D30"},
      {400, 300, "R??D30"}, {125, 300, "R12D30"}, {135, 300, "R14D30"}, {120, 700, "R12D??"},
      {120, -4, "R12D60"},  {120, -6, "R12D??"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(JarPositionText(c.x, c.y, 400, 600), c.text) << c.x << " " << c.y;
}

// A 3 by 3 layered mesh is used. Temperature point 1 is element 4 and point 1 of the other list is
// element 5, each with its element flag set. Layer 2 is active when the dialog opens.
struct MonitorTest : ::testing::Test {
  DialogWorld world;
  AppState &s = world.state;
  void SetUp() override {
    LayeredMesh m;
    m.layers = 3;
    m.across = 3;
    BuildLayeredMesh(s, m); // 9 elements
    for (int i = 1; i <= kMonitorPoints; ++i) {
      s.Doc.MonTn[static_cast<std::size_t>(i)] = "MonT" + std::to_string(i);
      s.Doc.MonXn[static_cast<std::size_t>(i)] = "MonX" + std::to_string(i);
    }
    s.Doc.MonT[1] = 4;
    El(s, 4).MonTFlag = "y";
    s.Doc.MonX[1] = 5;
    El(s, 5).MonXFlag = "y";
    s.Doc.Product.ActiveLayerNr = 2;
  }
};

// The layer is changed after the rows are read, to check that applying keeps the layer saved at
// opening (2). Elements that lose a point get "N" and elements that gain one get "y". Element 0
// empties point 1 of the other list.
TEST_F(MonitorTest, OkWritesTheListsAndMovesTheFlags) {
  const MonitorOpening opening = MonitorOpeningOf(s.Doc);
  MonitorRows rows = MonitorRowsOf(s.Doc, false);
  ShowMonitorLayer(s, 3); // browsing the layers
  rows[1].elementT = 7;
  rows[1].nameT = PickName(true, 7);
  rows[2].elementX = 8;
  rows[2].nameX = PickName(false, 8);
  rows[1].elementX = 0;
  ApplyMonitorPoints(s, opening, rows, false);
  EXPECT_EQ(s.Doc.MonT[1], 7);
  EXPECT_EQ(s.Doc.MonTn[1], "MT7");
  EXPECT_EQ(s.Doc.MonX[1], 0);
  EXPECT_EQ(s.Doc.MonX[2], 8);
  EXPECT_EQ(s.Doc.MonXn[2], "MX8");
  EXPECT_EQ(El(s, 4).MonTFlag.str(), "N");
  EXPECT_EQ(El(s, 5).MonXFlag.str(), "N");
  EXPECT_EQ(El(s, 7).MonTFlag.str(), "y");
  EXPECT_EQ(El(s, 8).MonXFlag.str(), "y");
  EXPECT_TRUE(s.Program.ProductChanged);
  EXPECT_EQ(s.Doc.Product.ActiveLayerNr, 2);
}

// With the jar flag, the second list copies the elements of the first: MonX[1] becomes 4, the
// value of MonT[1]. The position text typed in row 2 becomes the name of MonX[2].
TEST_F(MonitorTest, InTheJarEditionsTheSecondListIsTheFirstWithPositions) {
  const MonitorOpening opening = MonitorOpeningOf(s.Doc);
  MonitorRows rows = MonitorRowsOf(s.Doc, true);
  EXPECT_EQ(rows[1].nameX, "MonX1"); // the position column shows MonXn
  rows[2].elementT = 3;
  rows[2].nameT = "MT3";
  rows[2].nameX = "R12D30";
  ApplyMonitorPoints(s, opening, rows, true);
  EXPECT_EQ(s.Doc.MonX[1], 4);
  EXPECT_EQ(s.Doc.MonX[2], 3);
  EXPECT_EQ(s.Doc.MonXn[2], "R12D30");
  EXPECT_EQ(El(s, 3).MonXFlag.str(), "y");
  EXPECT_EQ(El(s, 5).MonXFlag.str(), "N"); // the former second-list point
}

// Entries that name no element of the nine (700 and -4) show as element 0 in the rows, and they
// are written back as 0. A typed 800 is also stored as 0.
TEST_F(MonitorTest, EntriesOutsideTheProductAreNoPoints) {
  s.Doc.MonT[2] = 700; // no element of this product
  s.Doc.MonX[3] = -4;
  const MonitorRows rows = MonitorRowsOf(s.Doc, false);
  EXPECT_EQ(rows[2].elementT, 0);
  EXPECT_EQ(rows[3].elementX, 0);
  const MonitorOpening opening = MonitorOpeningOf(s.Doc);
  MonitorRows edited = rows;
  edited[4].elementT = 800;
  ApplyMonitorPoints(s, opening, edited, false);
  EXPECT_EQ(s.Doc.MonT[2], 0);
  EXPECT_EQ(s.Doc.MonT[4], 0);
  EXPECT_EQ(s.Doc.MonX[3], 0);
}

// The elements and the first list are copied before the dialog opens, so cancelling can be shown
// to leave them untouched.
TEST_F(MonitorTest, CancelPutsBackTheLayerAndChangesNothingElse) {
  const auto elements = s.Doc.Element;
  const auto monT = s.Doc.MonT;
  const MonitorOpening opening = MonitorOpeningOf(s.Doc);
  ShowMonitorLayer(s, 3);
  EXPECT_EQ(s.Doc.Product.ActiveLayerNr, 3);
  CancelMonitorPoints(s, opening);
  EXPECT_EQ(s.Doc.Product.ActiveLayerNr, 2);
  EXPECT_EQ(s.Doc.Element, elements);
  EXPECT_EQ(s.Doc.MonT, monT);
  EXPECT_FALSE(s.Program.ProductChanged);
  // The layer shapes are those of layer 2 again.
  ASSERT_GT(s.Mesh.LayerShapeCount, 0);
  // The first layer shape's text is an element number, and its layer shows the shapes were rebuilt
  // for layer 2.
  EXPECT_EQ(El(s, std::stoi(s.Mesh.LayerShape[0].Text)).Layer, 2);
}

// By default both axes take the side view's x range, -10 to 310. With orientation "3", Ylen 300
// and Zlen 150, the x axis becomes 0 to 150. With Ylen 0 it falls back to 0 to 300.
TEST_F(MonitorTest, TheChartRangesFollowTheSideView) {
  const AxisRanges side{-10, 310, 0, 300};
  EXPECT_EQ(MonitorChartRanges(s.Doc, side), (AxisRanges{-10, 310, -10, 310}));
  s.Doc.Product.LayerOrient = "3";
  s.Doc.Product.Ylen = 300;
  s.Doc.Product.Zlen = 150;
  EXPECT_EQ(MonitorChartRanges(s.Doc, side), (AxisRanges{0, 150, 0, 300}));
  s.Doc.Product.Ylen = 0; // no product: no division
  EXPECT_EQ(MonitorChartRanges(s.Doc, side), (AxisRanges{0, 300, 0, 300}));
}

// ---- Filling of a jar --------------------------------------------------------------------

TEST(FillingEntryTest, EachBoxHasItsBoundAndTakesTheLanguagesDecimalMark) {
  // Boxes 0 to 2 accept 0 to 100, box 3 accepts 0 to 10, and box 4 accepts values above 0 up to
  // 50. Two decimals at most are allowed. English reads only the point, while Dutch reads the
  // comma or the point.
  constexpr int kDutch = 1, kEnglish = 2;
  using V = TypedNumber::Verdict;
  struct Case {
    int box;
    const char *text;
    int language;
    V verdict;
    double value;
  };
  const Case cases[] = {
      {0, "100", kEnglish, V::Fits, 100},
      {0, "101", kEnglish, V::OutOfRange, 101},
      {0, "0", kEnglish, V::Fits, 0},
      {0, "-5", kEnglish, V::OutOfRange, -5},
      {0, "99.99", kEnglish, V::Fits, 99.99},
      {0, "9.999", kEnglish, V::TooManyDecimals, 9.999},
      {0, "", kEnglish, V::NoNumber, 0},
      {0, "7,5", kEnglish, V::NoNumber, 0},
      {1, "100", kEnglish, V::Fits, 100},
      {2, "100.01", kEnglish, V::OutOfRange, 100.01},
      {3, "1.2", kEnglish, V::Fits, 1.2},
      {3, "10", kEnglish, V::Fits, 10},
      {3, "10.01", kEnglish, V::OutOfRange, 10.01},
      {3, "100000", kEnglish, V::OutOfRange, 1e5},
      {4, "50", kEnglish, V::Fits, 50},
      {4, "50.5", kEnglish, V::OutOfRange, 50.5},
      // The headspace is above 0: the contents need room to expand from the start.
      {4, "0", kEnglish, V::OutOfRange, 0},
      {4, "0.00", kEnglish, V::OutOfRange, 0},
      {4, "0.01", kEnglish, V::Fits, 0.01},
      {4, "0,01", kDutch, V::Fits, 0.01},
      {4, "0,001", kDutch, V::TooManyDecimals, 0.001}, // above 0, but the third decimal is refused
      // Dutch: the comma, and the point as well.
      {3, "0,75", kDutch, V::Fits, 0.75},
      {3, "0.75", kDutch, V::Fits, 0.75},
      {0, "7,5", kDutch, V::Fits, 7.5},
      {4, "12,25", kDutch, V::Fits, 12.25},
      {3, "10,01", kDutch, V::OutOfRange, 10.01},
      {0, "9,999", kDutch, V::TooManyDecimals, 9.999},
      {0, "7,5,1", kDutch, V::NoNumber, 0},
      {0, "abc", kDutch, V::NoNumber, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " '" + c.text + "' language " +
                 std::to_string(c.language));
    const TypedNumber read = ReadFillingEntry(c.box, c.text, c.language);
    EXPECT_EQ(read.verdict, c.verdict);
    // The value is checked even for out-of-range and too-precise entries; only NoNumber carries
    // none.
    if (c.verdict != V::NoNumber) {
      EXPECT_DOUBLE_EQ(read.value, c.value);
    }
  }
  // Each box has its own fixed range text, and box 0's spacing differs from the others.
  EXPECT_STREQ(FillingBoundOf(0).rangeText, " 0- 100 dgC");
  EXPECT_STREQ(FillingBoundOf(1).rangeText, " 0 - 100 dgC  ");
  EXPECT_STREQ(FillingBoundOf(2).rangeText, " 0 - 100 dgC  ");
  EXPECT_STREQ(FillingBoundOf(3).rangeText, " 0 - 10 bara  ");
  EXPECT_STREQ(FillingBoundOf(4).rangeText, " > 0 - 50 vol%  ");
}

// Components are numbered from 1, so codes[0] is never used. The five values are given in box
// order: filling, jar, then the three headspace values.
TEST(FillingTest, OkGivesTheJarItsTemperatureAndEveryOtherComponentTheFilling) {
  DialogWorld world("MOPkel");
  AppState &s = world.state;
  BuildLayeredMesh(s, LayeredMesh{});
  s.Doc.NComponents = 4;
  const std::int16_t codes[] = {0, 13, 20, 69, 14};
  for (int i = 1; i <= 4; ++i) {
    s.Doc.Product.Component[static_cast<std::size_t>(i)].Code = codes[i];
    s.Doc.ComponentProps[static_cast<std::size_t>(i)].Code = codes[i];
  }
  ApplyFilling(s, {85, 60, 70, 1.2f, 8});
  EXPECT_FLOAT_EQ(s.Doc.VulTemp, 85);
  EXPECT_FLOAT_EQ(s.Doc.PotTemp, 60);
  EXPECT_FLOAT_EQ(s.Doc.Tkop, 70);
  EXPECT_FLOAT_EQ(s.Doc.Pkop, 1.2f);
  EXPECT_FLOAT_EQ(s.Doc.Vkop, 8);
  // Only the component with code 69 takes the jar temperature (60). Every other component takes
  // the filling temperature (85), both in the product and in its properties.
  for (int i = 1; i <= 4; ++i) {
    const float t = codes[i] == 69 ? 60.0f : 85.0f;
    EXPECT_FLOAT_EQ(s.Doc.Product.Component[static_cast<std::size_t>(i)].BeginTemp, t) << i;
    EXPECT_FLOAT_EQ(s.Doc.ComponentProps[static_cast<std::size_t>(i)].BEGINTEMP, t) << i;
  }
  EXPECT_TRUE(s.Program.ProductChanged);
}

} // namespace
} // namespace caldon::testing
