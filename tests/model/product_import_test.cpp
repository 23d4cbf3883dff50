/*
 * Tests how older product files are imported into the program's document. The fixture helpers
 * write binary pairs of element file and header file through the encoders, and ASCII product texts
 * are built line by line. Each test calls OpenProductFile on the fixture state `s`, then checks
 * `s.Doc`, `s.Mesh` and the messages caught in `port`. A refused import must give exactly one
 * message and leave the product that MakeProduct built just as it was. The last test imports a
 * product, stores it with StoreProduct and reopens the stored file in a fresh state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>

#include "model/product_file.h"
#include "model/product_import.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::FileFixture;
using testing::MakeBox;

// Adds builders of binary element and header files to FileFixture; both write into `dir` and
// return the path that `dir.Write` gives back.
struct ProductImportTest : FileFixture {
  // An element file of `used` box elements in a row along x, followed by `empty` empty records.
  std::string ElementFile(const std::string &name, int used, int empty,
                          const std::vector<std::string> &flags = {}) {
    std::string bytes;
    // Each used element is a cube of 100 units at column x = i % 25 and row y = i / 25; for
    // example i = 27 gives x = 2, y = 1 and a box from (200,100,0) to (300,200,100).
    for (int i = 0; i < used; ++i) {
      // Rows of 25 along x; the elements of a row are joined.
      const int x = i % 25, y = i / 25;
      ElementRec e;
      MakeBox(e, x * 100, y * 100, 0, (x + 1) * 100, (y + 1) * 100, 100, -1);
      e.Layer = 1;
      e.Component = 10;
      // Faces 4 and 5 link each element to the next and previous ones in its row, so i's face 4 is
      // i + 1 and i + 1's face 5 is i; at i = 24 (column 24) face 4 is -1, and i = 25 opens a new
      // row with face 5 at -1.
      e.Face[4].Neighbour = static_cast<std::int16_t>(x < 24 && i + 1 < used ? i + 1 : -1);
      e.Face[5].Neighbour = static_cast<std::int16_t>(x > 0 ? i - 1 : -1);
      e.Face[2].ViewCode = "1";
      // Elements beyond the given flags get "N", so a test passes flags only for the elements it
      // cares about.
      e.MonTFlag =
          static_cast<std::size_t>(i) < flags.size() ? flags[static_cast<std::size_t>(i)] : "N";
      e.MonXFlag = "N";
      bytes += EncodeBinaryElement(e);
    }
    // Empty records are all zero bytes of one record length each; the 650 + 150 test depends on
    // the import not counting them.
    bytes += std::string(static_cast<std::size_t>(empty) * kBinaryElementRecord, '\0');
    return dir.Write(name, bytes);
  }
  // A header file with the given component codes in rows 1..20 (0 for a free row).
  std::string HeaderFile(const std::string &name, int elements, std::vector<int> codes) {
    ProductRec p;
    p.ProdName = "Oud product";
    p.ProdDescript = "Uit een binair bestand";
    p.BaseGeometrie = "oud";
    p.NrLayers = 1;
    p.NrElements = static_cast<std::int16_t>(elements);
    // Pads the codes to all 20 rows with 0, so any row the caller leaves out is free.
    codes.resize(20, 0);
    // Row j takes codes[j - 1]; its BeginTemp and Color are both j, which shows later which header
    // row ended up in which slot, and its short name holds a comma and a period for the cleaning
    // check.
    for (std::size_t j = 1; j <= 20; ++j) {
      p.Component[j].Code = static_cast<std::int16_t>(codes[j - 1]);
      p.Component[j].ShortName = "rij " + std::to_string(j) + ", eigen.";
      p.Component[j].BeginTemp = static_cast<float>(j);
      p.Component[j].Color = static_cast<std::int16_t>(j);
    }
    // The first 21 bytes are overwritten with the 11 characters of the name plus 10 NULs, and the
    // import test expects the trimmed name to come back as "Oud product".
    std::string bytes = EncodeBinaryHeader(p);
    // Texts padded with NUL characters, as older files hold them.
    bytes.replace(0, 21, std::string("Oud product") + std::string(10, '\0'));
    return dir.Write(name, bytes);
  }
};

// Round-trips both record kinds and pins a few byte offsets, so a change in field layout fails
// here and not only in the import.
TEST_F(ProductImportTest, BinaryRecordsEncodeAndDecodeTheSame) {
  ElementRec e;
  // Coordinates of 32000 and -32000 sit near the ends of the 16-bit range; the last argument, -10,
  // is the value that byte 59 is checked against.
  MakeBox(e, -5, 7, 300, 32000, -32000, 12, -10);
  e.Layer = 3;
  e.Component = 69;
  e.Face[3].ViewCode = "2";
  e.MonTFlag = "Y";
  e.MonXFlag = "n";
  const std::string r = EncodeBinaryElement(e);
  // An element record is 78 bytes; the damage cases further down use the same figure to cut out
  // record 1 as substr(78, 78).
  ASSERT_EQ(r.size(), 78u);
  EXPECT_EQ(DecodeBinaryElement(r), e);
  // Offsets: layer at 0, neighbour of face 1 at 59, its view code at 61, the component at 74.
  EXPECT_EQ(r[0], 3);
  EXPECT_EQ(static_cast<unsigned char>(r[59]), 0xF6); // -10
  EXPECT_EQ(r[74], 69);
  // Offset 76 holds the monitor T flag "Y", right after the component at 74.
  EXPECT_EQ(r[76], 'Y');

  ProductRec p;
  p.ProdName = "Naam";
  p.NrElements = 650;
  // Layer 50 and component row 20 are filled so that the last rows of both tables also survive the
  // round trip.
  p.Layer[50] = {9, "x"};
  p.Component[20] = {12, "Saus", "Tomatensaus", 4, 2, -1.5f};
  const std::string h = EncodeBinaryHeader(p);
  ASSERT_EQ(h.size(), 2520u);
  EXPECT_EQ(DecodeBinaryHeader(h), p);
  // 650 is 0x028A, so its low byte, 0x8A, must sit at offset 126.
  EXPECT_EQ(static_cast<unsigned char>(h[126]), 650 & 0xFF);
  // Component rows are 112 bytes each from offset 280: row 20 starts at 280 + 112 * 19 = 2408 and
  // ends at 280 + 112 * 20 = 2520, the header size.
  EXPECT_EQ(h[2408], 12); // component 20 starts at 280 + 112 * 19
}

// 650 used records followed by 150 empty ones: only the used records count, slot 650 stays empty
// (layer 0), and the joined faces give the mesh connections.
TEST_F(ProductImportTest, ElementFileCountsTheUsedRecords) {
  const std::string ele = ElementFile("p.ele", 650, 150);
  HeaderFile("p.pro", 650, {10});
  ASSERT_TRUE(OpenProductFile(s, ele));
  EXPECT_EQ(s.Doc.ElementCount, 650);
  EXPECT_EQ(s.Doc.Product.NrElements, 650);
  EXPECT_EQ(s.Doc.Element[649].Layer, 1);
  EXPECT_EQ(s.Doc.Element[650].Layer, 0);
  EXPECT_GT(s.Mesh.ConnectionCount, 0);
}

// Header rows 2 and 5 carry codes 10 and 13; the import moves them into rows 1 and 2, and Color 5
// on row 2 shows that it came from header row 5.
TEST_F(ProductImportTest, HeaderComponentRowsAreCompactedAndCleaned) {
  const std::string ele = ElementFile("p.ele", 2, 0);
  HeaderFile("p.pro", 2, {0, 10, 0, 0, 13});
  s.Doc.ComponentProps[3].Code = 77; // an earlier product's slot stays as it was
  ASSERT_TRUE(OpenProductFile(s, ele));
  EXPECT_EQ(s.Doc.NComponents, 2);
  EXPECT_EQ(s.Doc.Product.Component[1].Code, 10);
  // "rij 2, eigen." comes back as "rij 2  eigen": the comma and the period turn into spaces, and
  // the trailing space is trimmed away.
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.Trimmed(), "rij 2  eigen");
  EXPECT_EQ(s.Doc.Product.Component[1].BeginTemp,
            2.0f); // the header's own values, not the database's
  EXPECT_EQ(s.Doc.Product.Component[2].Code, 13);
  EXPECT_EQ(s.Doc.Product.Component[2].Color, 5);
  for (std::size_t j = 3; j <= 20; ++j)
    EXPECT_EQ(s.Doc.Product.Component[j], CleanComponentRow(ComponentRec{})) << j;
  EXPECT_EQ(s.Doc.ComponentProps[1].Code, 10);
  EXPECT_EQ(s.Doc.ComponentProps[2].Code, 13);
  // Only ComponentProps slots 1..NComponents are overwritten; slot 3 keeps the 77 set before the
  // import.
  EXPECT_EQ(s.Doc.ComponentProps[3].Code, 77);
  EXPECT_EQ(s.Doc.Product.ProdName.Trimmed(), "Oud product");
}

// Unknown codes do not stop the import: all six rows are kept, and all five codes are named
// together in one message, not one message each.
TEST_F(ProductImportTest, CodesTheDatabaseLacksAreNamedInOneMessage) {
  const std::string ele = ElementFile("p.ele", 2, 0);
  HeaderFile("p.pro", 2, {10, 501, 502, 503, 504, 505});
  ASSERT_TRUE(OpenProductFile(s, ele));
  EXPECT_EQ(s.Doc.NComponents, 6);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_TRUE(testing::Contains(port.messages[0].text, "501, 502, 503, 504, 505"))
      << port.messages[0].text;
}

// By slot 0..4 the flags are N, n, Y, empty and y; the expected list holds slots 2, 3 and 4, so
// here only N and n keep an element off the list, and an empty flag counts as set.
TEST_F(ProductImportTest, MonitorListsFromTheBinaryFlags) {
  const std::string ele = ElementFile("p.ele", 5, 0, {"N", "n", "Y", "", "y"});
  HeaderFile("p.pro", 5, {10});
  s.Doc.MonT[4] = 33; // left from an earlier product
  ASSERT_TRUE(OpenProductFile(s, ele));
  EXPECT_EQ(s.Doc.MonT[1], 2);
  EXPECT_EQ(s.Doc.MonTn[1], "MonT2");
  EXPECT_EQ(s.Doc.MonT[2], 3);
  EXPECT_EQ(s.Doc.MonT[3], 4);
  // The entry after the last listed slot is reset to 0, clearing the 33 left from before, and it
  // gets a name of its own.
  EXPECT_EQ(s.Doc.MonT[4], 0);
  EXPECT_EQ(s.Doc.MonTn[4], "MonTn4");
  EXPECT_EQ(s.Doc.MonX[1], 0); // no X flag set
  EXPECT_TRUE(port.messages.empty());
}

// Each case damages one field of a good pair of files (three used records, codes 10 and 13, one
// layer). The import must then be refused with one message that starts with the case's message
// text and holds its detail, with the earlier product kept whole.
TEST_F(ProductImportTest, BinaryProductsThatBreakTheTablesAreRefusedWhole) {
  // Changes to a good pair of files: three used records and a header of one layer.
  auto element = [](std::string &bytes, int i, const std::function<void(ElementRec &)> &change) {
    const auto at = static_cast<std::size_t>(i) * kBinaryElementRecord;
    ElementRec e = DecodeBinaryElement(bytes.substr(at, kBinaryElementRecord));
    change(e);
    bytes.replace(at, kBinaryElementRecord, EncodeBinaryElement(e));
  };
  // Decodes the whole header, changes it and encodes it again in place of the old bytes.
  auto header = [](std::string &bytes, const std::function<void(ProductRec &)> &change) {
    ProductRec p = DecodeBinaryHeader(bytes);
    change(p);
    bytes = EncodeBinaryHeader(p);
  };
  using Damage = std::function<void(std::string & ele, std::string & pro)>;
  struct Case {
    const char *name;
    Damage damage;
    int message;
    const char *detail;
  };
  const Case cases[] = {
      {"header with 801 elements",
       [&](std::string &, std::string &pro) {
         // The header claims 801 elements while the file holds 3 used records.
         header(pro, [](ProductRec &p) { p.NrElements = 801; });
       },
       11, "801"},
      {"header count that disagrees with the records",
       [&](std::string &, std::string &pro) {
         // The header claims 4 elements while the file holds 3 used records.
         header(pro, [](ProductRec &p) { p.NrElements = 4; });
       },
       11, "4"},
      {"no header file", [](std::string &, std::string &pro) { pro.clear(); }, 12, ""},
      {"begin temperature NaN",
       [&](std::string &, std::string &pro) {
         header(pro, [](ProductRec &p) { p.Component[1].BeginTemp = std::nanf(""); });
       },
       11, "Component 1: BeginTemp (NaN) is geen bruikbaar getal."},
      {"begin temperature minus infinity",
       [&](std::string &, std::string &pro) {
         header(pro, [](ProductRec &p) {
           // Minus infinity is named by its text "-inf" in the expected message, just as NaN is
           // named "NaN" in the case before.
           p.Component[2].BeginTemp = -std::numeric_limits<float>::infinity();
         });
       },
       11, "Component 2: BeginTemp (-inf) is geen bruikbaar getal."},
      {"component code -7",
       [&](std::string &, std::string &pro) {
         header(pro, [](ProductRec &p) { p.Component[2].Code = -7; });
       },
       11, "-7"},
      {"file cut in the middle of a record",
       [](std::string &ele, std::string &) { ele.resize(ele.size() - 30); }, 9, ""},
      {"an empty record inside the product",
       [&](std::string &ele, std::string &) {
         // Adds a fourth slot, copies record 1 into slot 3 and then empties slot 1, so an empty
         // record now lies between used ones; the message names it "Record 2".
         ele += std::string(kBinaryElementRecord, '\0');
         element(ele, 3, [&](ElementRec &e) { e = DecodeBinaryElement(ele.substr(78, 78)); });
         element(ele, 1, [](ElementRec &e) { e = ElementRec{}; });
       },
       9, "Record 2"},
      {"element layer 32000 of 1",
       [&](std::string &ele, std::string &) {
         // Layer 32000 while the header has only one layer.
         element(ele, 2, [](ElementRec &e) { e.Layer = 32000; });
       },
       9, "32000"},
      {"element component code -7",
       [&](std::string &ele, std::string &) {
         element(ele, 0, [](ElementRec &e) { e.Component = -7; });
       },
       9, "-7"},
      {"neighbour beyond the used records",
       [&](std::string &ele, std::string &) {
         // Neighbour 7 points past the three used slots 0..2.
         element(ele, 1, [](ElementRec &e) { e.Face[0].Neighbour = 7; });
       },
       9, "7"},
      {"boundary type -12",
       [&](std::string &ele, std::string &) {
         element(ele, 1, [](ElementRec &e) { e.Face[0].Neighbour = -12; });
       },
       9, "-12"},
      {"begin temperature beyond what the chooser takes",
       [&](std::string &, std::string &pro) {
         // 1.27e31 is a finite float but is still refused, and the message quotes it as 1.27E+31.
         header(pro, [](ProductRec &p) { p.Component[2].BeginTemp = 1.27e31f; });
       },
       11, "BeginTemp (1.27E+31)"},
      {"active layer beyond the layers",
       [&](std::string &, std::string &pro) {
         // Active layer 5 while the header has one layer.
         header(pro, [](ProductRec &p) { p.ActiveLayerNr = 5; });
       },
       11, "(5)"},
      {"no layers for the elements",
       [&](std::string &, std::string &pro) { header(pro, [](ProductRec &p) { p.NrLayers = 0; }); },
       9, "0 lagen"},
      {"an element without volume",
       [&](std::string &ele, std::string &) {
         element(ele, 1, [](ElementRec &e) {
           // All eight corners at the origin give an element with no volume.
           for (auto &c : e.Corner) c = PointRec{};
         });
       },
       9, "Element 1 heeft geen volume"},
      {"an element of a component the header lacks",
       [&](std::string &ele, std::string &) {
         // Code 11 is in neither of the header rows (10 and 13).
         element(ele, 2, [](ElementRec &e) { e.Component = 11; });
       },
       9, "componentcode 11"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same product of two elements, with MonT[3] set so the check can
    // see that the monitor list is not touched.
    MakeProduct(2, 1, 1);
    s.Doc.MonT[3] = 1;
    const Documents before = s.Doc;
    port.Clear();
    // Builds fresh good files, then reads their bytes back so the damage can be applied to
    // strings.
    std::string ele = testing::TempDir::Read(ElementFile("b.ele", 3, 0));
    std::string pro = testing::TempDir::Read(HeaderFile("b.pro", 3, {10, 13}));
    c.damage(ele, pro);
    const std::string path = dir.Write("b.ele", ele);
    // b.pro is removed before it is written again, so the file left over from the case before
    // cannot stand in for a cleared header.
    std::filesystem::remove(dir.File("b.pro"));
    if (!pro.empty()) dir.Write("b.pro", pro);
    EXPECT_FALSE(OpenProductFile(s, path));
    ASSERT_EQ(port.messages.size(), 1u);
    // rfind(text, 0) == 0 holds only when the message begins with that text.
    EXPECT_EQ(port.messages[0].text.rfind(Msg(c.message), 0), 0u) << port.messages[0].text;
    EXPECT_TRUE(testing::Contains(port.messages[0].text, c.detail)) << port.messages[0].text;
    EXPECT_EQ(s.Doc.Product, before.Product);
    EXPECT_EQ(s.Doc.ElementCount, 2);
    EXPECT_EQ(s.Doc.Element, before.Element);
    EXPECT_EQ(s.Doc.MonT, before.MonT);
  }
}

// ---- ASCII base products ---------------------------------------------------------------------

// One element line: number, centre, corners of a cube at x = i, neighbours, view codes, code.
// A width of 0 gives a flat element.
std::string AsciiElement(int number, int i, std::vector<int> neighbours, int code,
                         std::vector<int> views = {0, 0, 1, 0, 0, 2}, int width = 100) {
  // One element takes two lines: the number, centre and eight corners joined by commas, then six
  // neighbours, six view codes and the component code. For i = 2 and a width of 100, x runs from
  // 200 to 300 and the centre is 250 50 50.
  std::string line = std::to_string(number);
  const int x0 = i * 100, x1 = x0 + width;
  const int corners[8][3] = {{x0, 0, 0},   {x1, 0, 0},   {x1, 100, 0},   {x0, 100, 0},
                             {x0, 0, 100}, {x1, 0, 100}, {x1, 100, 100}, {x0, 100, 100}};
  line += " " + std::to_string(x0 + width / 2) + " 50 50";
  for (const auto &c : corners)
    line += ", " + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
  line += "\r\n";
  for (int n : neighbours) line += std::to_string(n) + " ";
  for (int v : views) line += std::to_string(v) + " ";
  return line + std::to_string(code) + "\r\n";
}

// Element numbers carry the layer in their thousands: 3002 is element 2 of layer 3, so it goes to
// slot 1, and the elements may come in any order.
TEST_F(ProductImportTest, AsciiProductBecomesAKeyedProductOfItsName) {
  std::string text = "\"Staaf, drie delen\",Een staaf\r\n";
  // Given out of order; element 2 carries layer 3.
  text += AsciiElement(1003, 2, {0, 0, 0, 0, 0, 2}, 12, {0, 0, 1, 0, 0, 3});
  text += AsciiElement(3002, 1, {0, 0, 0, 0, 3, 1}, 10);
  text += AsciiElement(1001, 0, {-9, 0, 0, 0, 2, 0}, 10);
  text += "\r\n\r\n"; // empty lines at the end
  const std::string path = dir.Write("Staaf.asc", text);
  ASSERT_TRUE(OpenProductFile(s, path));
  EXPECT_EQ(Texts().size(), 0u);
  EXPECT_EQ(s.Doc.ElementCount, 3);
  EXPECT_EQ(s.Doc.Product.NrElements, 3);
  EXPECT_EQ(s.Doc.Product.ProdName.Trimmed(), "Staaf, drie delen");
  // The source file's name becomes BaseGeometrie, while the product is keyed by the same name with
  // .pdx and placed in a Product folder inside `dir`.
  EXPECT_EQ(s.Doc.Product.BaseGeometrie.Trimmed(), "Staaf.asc");
  EXPECT_EQ(s.Doc.Project.ProductName, "Staaf.pdx");
  EXPECT_EQ(s.Paths.ProductFile, JoinPath(JoinPath(dir.path(), "Product"), "Staaf.pdx"));
  // Element 2 of layer 3 is slot 1.
  EXPECT_EQ(s.Doc.Element[1].Layer, 3);
  EXPECT_EQ(s.Doc.Product.NrLayers, 3);
  EXPECT_EQ(s.Doc.Product.ActiveLayerNr, 1);
  // Neighbours: element numbers become slots, 0 becomes boundary -1, -9 becomes -10.
  EXPECT_EQ(s.Doc.Element[1].Face[4].Neighbour, 2);
  EXPECT_EQ(s.Doc.Element[1].Face[0].Neighbour, -1);
  EXPECT_EQ(s.Doc.Element[0].Face[0].Neighbour, -10);
  // The last face with view code 3 decides the layer orientation.
  EXPECT_EQ(s.Doc.Product.LayerOrient.str(), "3");
  EXPECT_EQ(s.Doc.Element[2].Face[5].ViewCode.str(), "3");
  // Three cubes of 100 side by side along x give a length of 300.
  EXPECT_EQ(s.Doc.Product.Xlen, 300);
  // Components in element order, named from the database.
  EXPECT_EQ(s.Doc.NComponents, 2);
  EXPECT_EQ(s.Doc.Product.Component[1].Code, 10);
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.Trimmed(), "Rundvlees mager");
  EXPECT_EQ(s.Doc.Product.Component[2].Code, 12);
  // Monitor points on slots 1 and 2; the entries beyond the product end the lists.
  EXPECT_EQ(s.Doc.MonT[1], 1);
  EXPECT_EQ(s.Doc.MonT[2], 2);
  EXPECT_EQ(s.Doc.MonT[3], 0);
  EXPECT_EQ(s.Doc.MonTn[3], "MonT3");
  EXPECT_EQ(s.Doc.Element[1].MonTFlag.str(), "Y");
  EXPECT_GT(s.Mesh.TotalVolume, 2.9f);
}

// The active layer is half the layer count rounded down, but at least 1: 9 gives 4, 2 gives 1, and
// 1 gives 0, which is raised to 1.
TEST_F(ProductImportTest, TheActiveLayerIsTheMiddleOneAndAtLeastTheFirst) {
  // One layer gives layer 1: layer 0 holds no element, and the layer view would stay empty.
  for (const auto &[layers, active] : {std::pair{9, 4}, std::pair{2, 1}, std::pair{1, 1}}) {
    std::string text = "Toren,Lagen\r\n";
    // Element n lies in layer n (number n * 1000 + n) at x = (n - 1) * 100, so the layer count
    // equals `layers`.
    for (int n = 1; n <= layers; ++n)
      text += AsciiElement(n * 1000 + n, n - 1, {0, 0, 0, 0, 0, 0}, 10);
    const std::string path = dir.Write("t.asc", text);
    ASSERT_TRUE(OpenProductFile(s, path));
    EXPECT_EQ(s.Doc.Product.NrLayers, layers);
    EXPECT_EQ(s.Doc.Product.ActiveLayerNr, active) << layers << " layers";
  }
}

// Each case is refused with one message that begins with the message text, the path and a line
// end, and its detail is searched for after that prefix; the product, its element count and the
// project's product name must stay as before.
TEST_F(ProductImportTest, DamagedAsciiProductsAreRefusedAndTheProductStays) {
  const std::string head = "Naam,Omschrijving\r\n";
  const std::string one = AsciiElement(1001, 0, {0, 0, 0, 0, 0, 0}, 10);
  std::string many = head;
  for (int n = 1; n <= 801; ++n)
    many += AsciiElement(1000 + (n - 1) % 800 + 1, 0, {0, 0, 0, 0, 0, 0}, 10);
  std::string codes = head;
  // Element n gets component code n, giving 21 distinct codes, one past the 20 rows.
  for (int n = 1; n <= 21; ++n) codes += AsciiElement(1000 + n, n - 1, {0, 0, 0, 0, 0, 0}, n);
  struct Case {
    const char *name;
    std::string text;
    const char *detail;
  };
  const Case cases[] = {
      {"a gap in the element numbers", head + one + AsciiElement(1003, 2, {0, 0, 0, 0, 0, 0}, 10),
       "2"},
      {"an element given twice", head + one + one, "1"},
      {"element number above 800", head + AsciiElement(1801, 0, {0, 0, 0, 0, 0, 0}, 10), "1801"},
      {"number too short to hold an element", head + AsciiElement(7, 0, {0, 0, 0, 0, 0, 0}, 10),
       "7"},
      {"layer above 50", head + AsciiElement(51001, 0, {0, 0, 0, 0, 0, 0}, 10), "51"},
      {"neighbour beyond the elements", head + AsciiElement(1001, 0, {0, 0, 0, 0, 2, 0}, 10), "2"},
      {"boundary below -9", head + AsciiElement(1001, 0, {-10, 0, 0, 0, 0, 0}, 10), "-10"},
      {"an incomplete element", head + "1001 50 50 50\r\n", "1"},
      {"a number outside 16 bits", head + "1001 50 50 70000\r\n", "70000"},
      {"more than 800 elements", many, "800"},
      {"more than 20 components", codes, "20"},
      {"view code 7", head + AsciiElement(1001, 0, {0, 0, 0, 0, 0, 0}, 10, {0, 0, 7, 0, 0, 1}),
       "7"},
      {"view code -1", head + AsciiElement(1001, 0, {0, 0, 0, 0, 0, 0}, 10, {0, -1, 1, 0, 0, 1}),
       "-1"},
      {"no elements", head + "\r\n", ""},
      // The mesh check of the product file's reader: what it would refuse on reopening.
      {"an element of code 0",
       head + AsciiElement(1001, 0, {0, 0, 0, 0, 2, 0}, 0) +
           AsciiElement(1002, 1, {0, 0, 0, 0, 0, 1}, 10),
       "Element 1 heeft componentcode 0, die niet in de componententabel van het product staat."},
      {"a negative component code", head + one + AsciiElement(1002, 1, {0, 0, 0, 0, 0, 1}, -5),
       "Element 2 heeft componentcode -5."},
      {"an element without volume",
       head + one + AsciiElement(1002, 1, {0, 0, 0, 0, 0, 0}, 10, {0, 0, 1, 0, 0, 2}, 0),
       "Element 2 heeft geen volume."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    MakeProduct(2, 1, 1);
    s.Doc.Project.ProductName = "blok.pdx";
    const ProductRec before = s.Doc.Product;
    port.Clear();
    const std::string path = dir.Write("d.asc", c.text);
    EXPECT_FALSE(OpenProductFile(s, path));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(13) + path + "\r\n", 0), 0u) << port.messages[0].text;
    EXPECT_NE(port.messages[0].text.find(c.detail, (Msg(13) + path).size()), std::string::npos)
        << port.messages[0].text;
    EXPECT_EQ(s.Doc.Product, before);
    EXPECT_EQ(s.Doc.ElementCount, 2);
    EXPECT_EQ(s.Doc.Project.ProductName, "blok.pdx");
  }
}

// An element line of AsciiElement with its field `field` (0..40) written as `text`.
std::string AsciiElementWith(int number, int i, std::vector<int> neighbours, int field,
                             const std::string &text) {
  std::string line = AsciiElement(number, i, neighbours, 10);
  for (char &c : line)
    if (c == ',' || c == '\r' || c == '\n') c = ' ';
  std::istringstream items(line);
  std::vector<std::string> fields{std::istream_iterator<std::string>(items), {}};
  fields.at(static_cast<std::size_t>(field)) = text;
  std::string out;
  // The rebuilt element sits on one line with spaces only, and the good cases further down show
  // the reader still accepts it.
  for (const std::string &f : fields) out += f + " ";
  return out + "\r\n";
}

// A field that is not wholly a number is refused, naming the element as the file numbers it and
// the field, in the language of the program; a field that is a number in another form is read.
TEST_F(ProductImportTest, AsciiFieldsThatAreNoNumberAreRefusedNamingElementAndField) {
  const std::string head = "Plak2,Twee elementen\r\n";
  const std::string first = AsciiElement(1001, 0, {0, 0, 0, 0, 2, 0}, 10);
  struct Case {
    int field;
    std::string text;
    const char *dutch;
    const char *english;
  };
  const Case cases[] = {
      {1, "1x0", "Element 1002, midden X: \"1x0\" is geen getal.",
       "Element 1002, centre X: \"1x0\" is not a number."},
      {0, "10x2", "Elementnummer: \"10x2\" is geen getal.",
       "Element number: \"10x2\" is not a number."},
      {13, "1O0", "Element 1002, hoek h3 X: \"1O0\" is geen getal.",
       "Element 1002, corner h3 X: \"1O0\" is not a number."},
      {27, "100-", "Element 1002, hoek h7 Z: \"100-\" is geen getal.",
       "Element 1002, corner h7 Z: \"100-\" is not a number."},
      {33, "1e", "Element 1002, buur van vlak V5: \"1e\" is geen getal.",
       "Element 1002, neighbour of face V5: \"1e\" is not a number."},
      {36, "1.2.3", "Element 1002, zichtcode van vlak V2: \"1.2.3\" is geen getal.",
       "Element 1002, view code of face V2: \"1.2.3\" is not a number."},
      {40, "nan", "Element 1002, componentcode: \"nan\" is geen getal.",
       "Element 1002, component code: \"nan\" is not a number."},
      {2, "--50", "Element 1002, midden Y: \"--50\" is geen getal.",
       "Element 1002, centre Y: \"--50\" is not a number."},
      // A number in double quotes with text after its closing quote, at the end of a line and
      // in its middle (where the rest of the line would be passed over with it).
      {40, "\"10\"x9", "Element 1002, componentcode: \"\"10\"x9\" is geen getal.",
       "Element 1002, component code: \"\"10\"x9\" is not a number."},
      {5, "\"75\"abc", "Element 1002, hoek h0 Y: \"\"75\"abc\" is geen getal.",
       "Element 1002, corner h0 Y: \"\"75\"abc\" is not a number."},
      {0, "\"1002\"x", "Elementnummer: \"\"1002\"x\" is geen getal.",
       "Element number: \"\"1002\"x\" is not a number."},
  };
  // Reading the language file for each language switches the message texts, and each case must
  // then give exactly the Dutch or the English text.
  for (int language : {1, 2}) {
    s.Program.Language = language;
    ASSERT_TRUE(ReadLanguageFile(s));
    for (const Case &c : cases) {
      SCOPED_TRACE(c.text);
      MakeProduct(2, 1, 1);
      const Documents before = s.Doc;
      port.Clear();
      const std::string path =
          dir.Write("Plak2.asc",
                    head + first + AsciiElementWith(1002, 1, {0, 0, 0, 0, 0, 1}, c.field, c.text));
      EXPECT_FALSE(OpenProductFile(s, path));
      EXPECT_EQ(Texts(), std::vector<std::string>{Msg(13) + path + "\r\n" +
                                                  (language == 1 ? c.dutch : c.english)});
      EXPECT_EQ(s.Doc.Product, before.Product);
      EXPECT_EQ(s.Doc.Element, before.Element);
    }
  }
  // An empty field between two commas is no number either.
  port.Clear();
  std::string gap = AsciiElement(1002, 1, {0, 0, 0, 0, 0, 1}, 10);
  // "1002, ," leaves an empty field in place of centre X; the message is English because the
  // language loop ended on 2.
  gap.replace(0, 4, "1002, ,");
  const std::string gapPath = dir.Write("Plak2.asc", head + first + gap);
  EXPECT_FALSE(OpenProductFile(s, gapPath));
  EXPECT_EQ(Texts(), std::vector<std::string>{Msg(13) + gapPath + "\r\n" +
                                              "Element 1002, centre X: \"\" is not a number."});
  // A number with a sign, a point or an exponent is read: 1E2 is 100, +150 is 150.
  port.Clear();
  std::string second = AsciiElementWith(1002, 1, {0, 0, 0, 0, 0, 1}, 1, "+150");
  // The first " 50 50 " after "+150" is centre Y and Z, now written as 50.0 and 0.5e2, both of
  // which must read as 50.
  second.replace(second.find(" 50 50 "), 7, " 50.0 0.5e2 ");
  ASSERT_TRUE(OpenProductFile(s, dir.Write("Plak2.asc", head + first + second))) << Texts()[0];
  EXPECT_EQ(s.Doc.Element[1].Centre.X, 150);
  EXPECT_EQ(s.Doc.Element[1].Centre.Y, 50);
  EXPECT_EQ(s.Doc.Element[1].Centre.Z, 50);
  // So is a number in double quotes with nothing after its closing quote.
  port.Clear();
  const std::string quoted = AsciiElementWith(1002, 1, {0, 0, 0, 0, 0, 1}, 40, "\"12\"");
  ASSERT_TRUE(OpenProductFile(s, dir.Write("Plak2.asc", head + first + quoted))) << Texts()[0];
  EXPECT_EQ(s.Doc.Element[1].Component, 12);
}

// Thirty elements in a row, eight to a layer (layers 1 to 4); element 30 written "0030", so in
// layer 0, where it belongs in layer 4 ("4030").
std::string AsciiInLayerZero(bool mended) {
  // Element n lies in layer (n - 1) / 8 + 1, so elements 1..8 are in layer 1 and 25..30 are in
  // layer 4, which makes 30 a 4030.
  std::string text = "Reep,Dertig elementen\r\n";
  for (int n = 1; n <= 30; ++n) {
    const int layer = (n - 1) / 8 + 1;
    std::string line = AsciiElement(layer * 1000 + n, n - 1, {0, 0, 0, 0, 0, 0}, 10);
    // "4030" is four characters, so the first four of the line are replaced by "0030".
    if (n == 30 && !mended) line.replace(0, 4, "0030");
    text += line;
  }
  return text;
}

TEST_F(ProductImportTest, AsciiElementInLayerZeroIsRefusedAtImportNamingTheElement) {
  const std::string path = dir.Write("Reep.asc", AsciiInLayerZero(false));
  const struct {
    int language;
    const char *reason;
  } cases[] = {
      {1, "Element 30 ligt in laag 0, maar het product heeft 4 lagen."},
      {2, "Element 30 lies in layer 0, but the product has 4 layers."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.language);
    s.Program.Language = c.language;
    ASSERT_TRUE(ReadLanguageFile(s));
    MakeProduct(2, 1, 1);
    s.Doc.Project.ProductName = "blok.pdx";
    // The product file path is also set beforehand, so the refusal can be seen to leave it
    // unchanged.
    s.Paths.ProductFile = dir.File("blok.pdx");
    const Documents before = s.Doc;
    port.Clear();
    EXPECT_FALSE(OpenProductFile(s, path));
    EXPECT_EQ(Texts(), std::vector<std::string>{Msg(13) + path + "\r\n" + c.reason});
    EXPECT_EQ(s.Doc.Product, before.Product);
    EXPECT_EQ(s.Doc.Element, before.Element);
    EXPECT_EQ(s.Doc.ElementCount, 2);
    EXPECT_EQ(s.Doc.Project.ProductName, "blok.pdx");
    EXPECT_EQ(s.Paths.ProductFile, dir.File("blok.pdx"));
  }
}

TEST_F(ProductImportTest, AHugeItemIsQuotedShortInTheMessage) {
  // One item of 2^20 sevens: the message must stay under 400 characters and quote only the start
  // of the item, followed by "...".
  const std::string huge(1 << 20, '7');
  ASSERT_FALSE(OpenProductFile(s, dir.Write("groot.asc", "Naam,Omschrijving\r\n" + huge + "\r\n")));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_LT(port.messages[0].text.size(), 400u);
  EXPECT_TRUE(testing::Contains(port.messages[0].text, "777..."));
}

TEST_F(ProductImportTest, SavingAnImportedAsciiProductWritesKeyedText) {
  // The mended file of the layer-0 product: imported, saved, and opened by a fresh program.
  const std::string path = dir.Write("Reep.asc", AsciiInLayerZero(true));
  ASSERT_TRUE(OpenProductFile(s, path));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(s.Doc.Product.NrLayers, 4);
  // The import set the product path into a Product folder inside `dir`, which must exist before
  // StoreProduct can write there; StoreProduct also needs a project file path.
  std::filesystem::create_directories(dir.File("Product"));
  s.Paths.ProjectFile = dir.File("p.kel");
  ASSERT_TRUE(StoreProduct(s));
  // A fresh state reopens the stored file, and it must give the same 30 elements with no message.
  auto back = Fresh();
  ASSERT_TRUE(OpenProductFile(*back, s.Paths.ProductFile));
  EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;
  EXPECT_EQ(back->Doc.ElementCount, 30);
  EXPECT_EQ(back->Doc.Product.ProdName.Trimmed(), "Reep");
  EXPECT_EQ(back->Doc.Element, s.Doc.Element);
}

} // namespace
} // namespace caldon
