/*
 * Checks writing, reading, opening and storing of product files, together with the derived data
 * that reading rebuilds. Write saves the current product and returns its path. File builds a file
 * from [Product] keys, optional monitor text and element lines, so a case can damage one value.
 * Products come from MakeProduct: (2,2,1) gives 4 elements and (3,2,2) gives 12. The checks cover
 * the text form of each value, a byte-identical round trip, texts that hold commas or line breaks,
 * monitor lists rebuilt from element flags, damaged files that must leave the loaded product
 * untouched, encoding, component database lookups, and the store flow across the product and
 * project files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "model/derived_data.h"
#include "model/keyed_file.h"
#include "model/product_file.h"
#include "model/product_import.h"
#include "model/product_reset.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::Contains;
using testing::FileFixture;
using testing::TempDir;

struct ProductFileTest : FileFixture {
  // Writing must succeed, so every later read starts from a valid file.
  std::string Write(const std::string &name) {
    const std::string path = dir.File(name);
    EXPECT_TRUE(WriteProductFile(s, path));
    return path;
  }
  // A product file with the given [Product] keys and element lines.
  std::string File(const std::string &name, const std::string &product,
                   const std::string &elements = "", const std::string &monitor = "") {
    // The product keys and the monitor text form the [Product] section, followed by a blank line
    // and the [Elements] header. Any monitor text must bring its own section header.
    return dir.Write(name, "[Product]\r\n" + product + monitor + "\r\n[Elements]\r\n" + elements);
  }
};

// ProdName is padded to 21 characters. ActiveLayerNr is written with a leading space, while
// CircSym and ScaleFactor are not. The component row joins code, names, colour, pattern and begin
// temperature with commas.
TEST_F(ProductFileTest, WritesTheTextFormsOfEveryValue) {
  MakeProduct(3, 1, 1);
  s.Doc.Product.ActiveLayerNr = 3;
  s.Doc.ScaleFactor = -1;
  s.Doc.CircSym = 0;
  s.Doc.Product.Component[1].Color = 12;
  s.Doc.Product.Component[1].Patroon = 0;
  s.Doc.Element[0].MonTFlag = "Y";
  s.Doc.Element[0].MonXFlag = " ";
  const std::string text = TempDir::Read(Write("p.pdx"));
  EXPECT_TRUE(Contains(text, "\r\nProdName=Blok                 \r\n")); // full width, 21
  EXPECT_TRUE(Contains(text, "\r\nActiveLayerNr= 3\r\n"));
  EXPECT_TRUE(Contains(text, "\r\nCircSym=0\r\n"));
  EXPECT_TRUE(Contains(text, "\r\nScaleFactor=-1\r\n"));
  EXPECT_TRUE(Contains(text, "\r\nComponent1= 10,Rundvlees mager,Mager rundvlees, 12, 0,12.5\r\n"));
  EXPECT_TRUE(Contains(text, "\r\nMonT1= 1\r\nMonTn1=T1\r\nMonX1= 2\r\n"));
  // An element line: 43 values, a blank MonXFlag cut off so that the line ends with ",".
  EXPECT_TRUE(Contains(text, "\r\n\r\n\r\n[Elements]\r\nElement0= 1,50,50,50,"));
  // The element line ends with component code 10, MonTFlag Y and an empty MonXFlag.
  const std::regex line0("Element0= [^\r]*,10,Y,\r\n");
  EXPECT_TRUE(std::regex_search(text, line0));
}

// Layers with a negative number or an empty name, a view code and a flag must all read back equal
// and write the same bytes.
TEST_F(ProductFileTest, RoundTripGivesTheSameRecordsAndTheSameBytes) {
  MakeProduct(3, 2, 2);
  s.Doc.Element[4].Face[2].ViewCode = "1";
  s.Doc.Element[5].MonTFlag = "N";
  s.Doc.Product.Layer[1] = {7, "a"};
  s.Doc.Product.Layer[2] = {-3, ""};
  s.Doc.CircSym = 45;
  s.Doc.ScaleFactor = 250.5f;
  const std::string first = Write("a.pdx");

  // The fresh state shares the database path, so reading can fill the component cache.
  auto fresh = std::make_unique<AppState>();
  port.AttachTo(*fresh);
  fresh->Program.Lang = s.Program.Lang;
  fresh->Program.Edition = s.Program.Edition;
  fresh->Paths.CompDbasePath = s.Paths.CompDbasePath;
  fresh->Paths.JournalDir = s.Paths.JournalDir;
  ASSERT_TRUE(ReadProductFile(*fresh, first));
  // The streamed text is built only when the check fails, that is, only when a message exists.
  EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;
  EXPECT_EQ(fresh->Doc.Product, s.Doc.Product);
  for (int i = 0; i < s.Doc.ElementCount; ++i)
    EXPECT_EQ(fresh->Doc.Element[static_cast<std::size_t>(i)],
              s.Doc.Element[static_cast<std::size_t>(i)])
        << i;
  EXPECT_EQ(fresh->Doc.ElementCount, 12);
  EXPECT_EQ(fresh->Doc.MonT, s.Doc.MonT);
  EXPECT_EQ(fresh->Doc.MonXn, s.Doc.MonXn);
  // The database row is in the cache; the product's own begin temperature overrides it.
  EXPECT_EQ(fresh->Doc.ComponentProps[1].Code, 10);
  EXPECT_FLOAT_EQ(fresh->Doc.ComponentProps[1].BEGINTEMP, 12.5f);
  // The total volume is above 11.9, which shows that reading also rebuilds the element volumes.
  EXPECT_GT(fresh->Mesh.TotalVolume, 11.9f);

  ASSERT_TRUE(WriteProductFile(*fresh, dir.File("b.pdx")));
  EXPECT_EQ(TempDir::Read(dir.File("b.pdx")), TempDir::Read(first));
  // Writing over the same file again changes nothing: sections do not gather empty lines.
  ASSERT_TRUE(WriteProductFile(*fresh, first));
  ASSERT_TRUE(WriteProductFile(*fresh, first));
  EXPECT_EQ(TempDir::Read(first), TempDir::Read(dir.File("b.pdx")));
}

// A blank description reads back as "leeg", and a blank monitor name reads back as its key name,
// "MonTn4".
TEST_F(ProductFileTest, BlankTextsAndNamesReadBackAsTheirDefaults) {
  MakeProduct(1, 1, 1);
  s.Doc.Product.ProdDescript = "";
  s.Doc.MonTn[4] = "";
  const std::string path = Write("p.pdx");
  MakeProduct(1, 1, 1);
  ASSERT_TRUE(ReadProductFile(s, path));
  EXPECT_EQ(s.Doc.Product.ProdDescript.Trimmed(), "leeg");
  EXPECT_EQ(s.Doc.MonTn[4], "MonTn4");
}

// Commas become ";" and each line-break character becomes a space, so text that looks like a
// section or a key cannot split the row or start a new key. The begin temperature and the element
// count therefore read back intact.
TEST_F(ProductFileTest, CommasAndLineBreaksInTextsKeepTheRowsWhole) {
  MakeProduct(1, 1, 1);
  s.Doc.Product.Component[1].ShortName = "Vlees, mager";
  s.Doc.Product.Component[1].Descript = "regel 1\r\n[Elements]\r\nregel 2";
  s.Doc.Product.ProdDescript = "eerste\nNrElements=700";
  const std::string path = Write("p.pdx");
  MakeProduct(1, 1, 1);
  ASSERT_TRUE(ReadProductFile(s, path));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.Trimmed(), "Vlees; mager");
  EXPECT_EQ(s.Doc.Product.Component[1].Descript.Trimmed(), "regel 1  [Elements]  regel 2");
  EXPECT_EQ(s.Doc.Product.Component[1].BeginTemp, 12.5f);
  EXPECT_EQ(s.Doc.Product.NrElements, 1);
  EXPECT_EQ(s.Doc.ElementCount, 1);
}

// Without a [Monitor] section, the monitor lists come from the element flags, in either letter
// case. The odd elements 1 to 11 fill MonT[1] to MonT[6], and -1 ends the list, so MonT[7] is -1.
TEST_F(ProductFileTest, MonitorListsFromTheElementFlagsWhenTheFileHasNone) {
  MakeProduct(4, 3, 1); // 12 elements
  for (int e = 0; e < 12; ++e)
    s.Doc.Element[static_cast<std::size_t>(e)].MonTFlag = e % 2 ? "Y" : "n";
  for (int e = 0; e < 12; ++e)
    s.Doc.Element[static_cast<std::size_t>(e)].MonXFlag = e < 3 ? "y" : "N";
  std::string text = TempDir::Read(Write("p.pdx"));
  // Drop the whole [Monitor] section.
  const auto from = text.find("[Monitor]");
  const auto to = text.find("[Elements]");
  text.erase(from, to - from);
  const std::string path = dir.Write("q.pdx", text);
  ASSERT_TRUE(ReadProductFile(s, path));
  EXPECT_EQ(s.Doc.MonT[1], 1);
  EXPECT_EQ(s.Doc.MonT[6], 11);
  EXPECT_EQ(s.Doc.MonT[7], -1);
  // Element 0 is flagged on purpose but cannot be a monitor point: left out with a message.
  EXPECT_EQ(s.Doc.MonX[1], 1);
  EXPECT_EQ(s.Doc.MonX[2], 2);
  EXPECT_EQ(s.Doc.MonX[3], -1);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_TRUE(Contains(port.messages[0].text, "Element 0"));
  EXPECT_EQ(s.Doc.MonTn[1], "MonTn1");
}

// Renaming Element1 to Element7 breaks the order of the element lines. Reading stops with Msg(9)
// and the path, and the one-element product stays loaded.
TEST_F(ProductFileTest, ElementLineOutOfOrderStopsTheReadingAndKeepsTheProduct) {
  MakeProduct(3, 1, 1);
  std::string text = TempDir::Read(Write("p.pdx"));
  const auto at = text.find("Element1=");
  // 9 is the length of "Element1=".
  text.replace(at, 9, "Element7=");
  const std::string path = dir.Write("q.pdx", text);
  MakeProduct(1, 1, 1);
  EXPECT_FALSE(ReadProductFile(s, path));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(9) + path);
  EXPECT_EQ(s.Doc.ElementCount, 1);
  EXPECT_EQ(s.Doc.Product.NrElements, 1);
}

// Damaged files: the message each gives; every one leaves the loaded product, its elements,
// its monitor points and its derived data as they were.
struct DamagedCase {
  const char *name;
  std::string product;  // [Product] keys
  std::string elements; // element lines
  std::string monitor;
  int message;
  const char *detail; // part of the message's second line
  bool noElementsSection = false;
};

TEST_F(ProductFileTest, DamagedFilesGiveTheirMessageAndKeepTheLoadedProduct) {
  // One layer and one component with code 10. Count, extra keys and element lines are added per
  // case.
  const std::string head = "ProdName=Nieuw\r\nNrLayers= 1\r\nNComponents= 1\r\nLayer1= 1,\r\n"
                           "Component1= 10,a,b, 1, 0,4\r\n";
  // A valid line for element 0 in layer 1 with component 10 and both flags Y. The cases below
  // change one field of it at a time.
  const std::string one = "Element0= 1,50,50,50,0,0,0,100,0,0,100,100,0,0,100,0,0,0,100,100,0,100,"
                          "100,100,100,0,100,100,0,-1,0,-1,0,-1,0,-1,0,-1,0,-1,10,Y,Y\r\n";
  // Only the first match of from is replaced.
  auto changed = [](std::string line, const std::string &from, const std::string &to) {
    line.replace(line.find(from), from.size(), to);
    return line;
  };
  const std::string badNeighbour = changed(one, ",0,-1,0,-1,10", ",0,5,0,-1,10");
  const std::string boundary11 = changed(one, ",0,-1,0,-1,10", ",0,-11,0,-1,10");
  const std::string layer2 = changed(one, "Element0= 1,", "Element0= 2,");
  const std::string count1 = head + "NrElements= 1\r\n";
  // An element whose corners all lie at the origin.
  const std::string flat = [] {
    std::string line = "Element0= 1,0,0,0";
    for (int i = 0; i < 24; ++i) line += ",0";
    return line + ",0,-1,0,-1,0,-1,0,-1,0,-1,0,-1,10,Y,Y\r\n";
  }();
  // Most cases give Msg(48) with a detail that names the bad value. A letter in an element line
  // gives 27, and a missing [Elements] section gives 9. The limits checked include 901 elements,
  // 51 layers, 21 components, active layer 801 and a negative sector angle.
  const DamagedCase cases[] = {
      {"901 elements", head + "NrElements= 901\r\n", "", "", 48, "901"},
      {"negative element count", head + "NrElements=-2\r\n", "", "", 48, "-2"},
      {"element count outside 16 bits", head + "NrElements=1e9\r\n", "", "", 48, "1e9"},
      {"51 layers", "NrLayers= 51\r\nNrElements= 0\r\n", "", "", 48, "51"},
      {"layer count spelled nan", "NrLayers=nan\r\nNrElements= 0\r\n", "", "", 48, "nan"},
      {"21 components", "NrElements= 0\r\nNComponents= 21\r\n", "", "", 48, "21"},
      {"active layer beyond the layers", count1 + "ActiveLayerNr= 801\r\n", one, "", 48, "801"},
      {"negative sector angle", count1 + "CircSym=-1\r\n", one, "", 48, "-1"},
      {"sector angle outside 16 bits", count1 + "CircSym=1e9\r\n", one, "", 48, "1e9"},
      {"element in a layer the product lacks", count1, layer2, "", 48, "2"},
      {"neighbour beyond the elements", count1, badNeighbour, "", 48, "5"},
      {"boundary type -11", count1, boundary11, "", 48, "-11"},
      {"monitor entry beyond the elements", count1, one, "\r\n[Monitor]\r\nMonT1= 3\r\n", 48,
       "MonT1"},
      {"size outside 16 bits", count1 + "Xlen= 40000\r\n", one, "", 48, ""},
      {"weight outside the float range", count1 + "ScaleFactor=1e39\r\n", one, "", 48,
       "ScaleFactor (1e39)"},
      {"weight spelled inf", count1 + "ScaleFactor=inf\r\n", one, "", 48, "ScaleFactor (inf)"},
      {"begin temperature spelled nan",
       "NrElements= 0\r\nNComponents= 1\r\nComponent1= 10,a,b, 1, 0,nan\r\n", "", "", 48,
       "Component1"},
      // Values the editor refuses.
      {"weight beyond the weight box", count1 + "ScaleFactor=3e38\r\n", one, "", 48,
       "ScaleFactor (3e38)"},
      {"factor beyond the slider", count1 + "ScaleFactor=-6\r\n", one, "", 48, "ScaleFactor (-6)"},
      {"begin temperature beyond the chooser",
       "NrElements= 0\r\nNComponents= 1\r\nComponent1= 10,a,b, 1, 0,3e38\r\n", "", "", 48,
       "BeginTemp (3e38)"},
      // The mesh as the binary import holds it.
      {"element in layer 0", count1, changed(one, "Element0= 1,", "Element0= 0,"), "", 48,
       "laag 0"},
      {"elements but no layers", changed(count1, "NrLayers= 1", "NrLayers= 0"), one, "", 48,
       "0 lagen"},
      {"element without volume", count1, flat, "", 48, "geen volume"},
      {"element of a component the table lacks", count1, changed(one, ",-1,10,Y", ",-1,11,Y"), "",
       48, "componentcode 11"},
      {"negative component code", changed(count1, "Component1= 10,", "Component1= -5,"),
       changed(one, ",-1,10,Y", ",-1,-5,Y"), "", 48, "-5"},
      {"layer key missing", "NrLayers= 2\r\nNrElements= 0\r\nLayer1= 1,\r\n", "", "", 48, ""},
      {"component row without its commas", "NrElements= 0\r\nNComponents= 1\r\nComponent1= 10\r\n",
       "", "", 48, ""},
      {"element line with a letter for a number", count1, "Element0= 1,50,x\r\n", "", 27, ""},
      {"no element section", count1, "", "", 9, "", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same 4-element product with a monitor entry, a monitor name and
    // computed volumes. This state is copied so that the refused read can be compared field by
    // field.
    MakeProduct(2, 2, 1);
    s.Doc.MonT[2] = 3;
    s.Doc.MonXn[4] = "Kern";
    CalcElementVolumes(s);
    const Documents before = s.Doc;
    const float volume = s.Mesh.TotalVolume;
    port.Clear();
    const std::string path = c.noElementsSection ? dir.Write("d.pdx", "[Product]\r\n" + c.product)
                                                 : File("d.pdx", c.product, c.elements, c.monitor);
    EXPECT_FALSE(ReadProductFile(s, path));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(c.message) + path, 0), 0u) << port.messages[0].text;
    EXPECT_TRUE(Contains(port.messages[0].text, c.detail)) << port.messages[0].text;
    // Every damaged-file message carries Caption[8] as its title.
    EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[8]);
    EXPECT_EQ(s.Doc.Product, before.Product);
    EXPECT_EQ(s.Doc.ElementCount, 4);
    EXPECT_EQ(s.Doc.Element, before.Element);
    EXPECT_EQ(s.Doc.MonT, before.MonT);
    EXPECT_EQ(s.Doc.MonXn, before.MonXn);
    EXPECT_EQ(s.Doc.ScaleFactor, before.ScaleFactor);
    EXPECT_EQ(s.Doc.CircSym, before.CircSym);
    EXPECT_EQ(s.Mesh.TotalVolume, volume);
  }
}

// A file with CRLF line ends and single-byte Cp1252 letters opens without a message, and its texts
// are stored as UTF-8.
TEST_F(ProductFileTest, WindowsFileWithCrLfAndCp1252Opens) {
  const std::string text =
      "[Product]\r\nProdName=Pat\xe9\r\nProdDescript=cr\xe8me br\xfbl\xe9\x65\r\n"
      "NrLayers= 0\r\nNrElements= 0\r\nNComponents= 0\r\n\r\n[Elements]\r\n";
  const std::string path = dir.Write("w.pdx", text);
  ASSERT_TRUE(OpenProductFile(s, path));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(s.Doc.Product.ProdName.Trimmed(), "Pat\xc3\xa9");
  // The literal is split before "e" because e is a hex digit and would otherwise extend the
  // preceding escape.
  EXPECT_EQ(s.Doc.Product.ProdDescript.Trimmed(), "cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                                                  "e");
}

// A missing file gives Msg(2) and the path. A file that is no product gives a text beginning with
// Msg(48) and the path. In both cases the product and its two elements stay.
TEST_F(ProductFileTest, OpenRefusesMissingAndUnknownFilesAndKeepsTheProduct) {
  MakeProduct(2, 1, 1);
  const ProductRec before = s.Doc.Product;
  EXPECT_FALSE(OpenProductFile(s, dir.File("nothing.pdx")));
  EXPECT_EQ(port.messages.back().text, Msg(2) + dir.File("nothing.pdx"));
  const std::string other = dir.Write("notes.txt", "x");
  EXPECT_FALSE(OpenProductFile(s, other));
  EXPECT_EQ(port.messages.back().text.rfind(Msg(48) + other, 0), 0u);
  EXPECT_EQ(s.Doc.Product, before);
  EXPECT_EQ(s.Doc.ElementCount, 2);
}

// Stale Layer9 and Component7 keys in the target file are removed, and an empty product's file
// ends with the bare [Elements] header, whose 12 characters include the line break.
TEST_F(ProductFileTest, ProductWithoutElementsWritesOnlyItsCurrentKeys) {
  const std::string path =
      dir.Write("p.pdx", "[Product]\r\nLayer9= 1,x\r\nComponent7= 1,a,b, 1, 1,0\r\n");
  ClearProduct(s);
  ASSERT_TRUE(WriteProductFile(s, path));
  const std::string text = TempDir::Read(path);
  EXPECT_FALSE(Contains(text, "Layer9"));
  EXPECT_FALSE(Contains(text, "Component7"));
  EXPECT_TRUE(Contains(text, "[Elements]\r\n"));
  EXPECT_EQ(text.substr(text.size() - 12), "[Elements]\r\n");
}

// Code 999 is not in the database, so one message names the database file and the code. Cache slot
// 1 takes code 999 and drops the earlier density of 1050 to 0, while its short name and its begin
// temperature of 12.5 come from the product.
TEST_F(ProductFileTest, MissingDatabaseCodeIsReportedAndItsCacheSlotCarriesNoOldProperties) {
  MakeProduct(1, 1, 1);
  s.Doc.Element[0].Component = 999;
  s.Doc.Product.Component[1].Code = 999;
  s.Doc.Product.Component[1].ShortName = "Onbekend";
  const std::string path = Write("p.pdx");
  s.Doc.ComponentProps[1].Code = 10;
  s.Doc.ComponentProps[1].SOORTGEW = 1050; // properties of an earlier product
  ASSERT_TRUE(ReadProductFile(s, path));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text,
            Msg(15) + s.Paths.CompDbaseFile + "\r\n" + Msg(30) + " 999 " + Msg(31));
  EXPECT_EQ(s.Doc.ComponentProps[1].Code, 999);
  EXPECT_EQ(s.Doc.ComponentProps[1].SOORTGEW, 0.0f);
  EXPECT_EQ(s.Doc.ComponentProps[1].SHORTNAME, "Onbekend");
  EXPECT_FLOAT_EQ(s.Doc.ComponentProps[1].BEGINTEMP, 12.5f);
}

// A product opened while its database cannot be read: one message, with the cause, for all its
// components; none of their codes is said to be missing from the database.
TEST_F(ProductFileTest, ADatabaseThatCannotBeReadIsToldOnceAndNoCodeCalledMissing) {
  MakeProduct(2, 1, 1);
  s.Doc.Element[1].Component = 20;
  s.Doc.NComponents = 2;
  s.Doc.Product.Component[2] = s.Doc.Product.Component[1];
  s.Doc.Product.Component[2].Code = 20;
  const std::string path = Write("p.pdx");
  // A file that is not a database gives a single message ending in Msg(69) for both components.
  // Their codes are kept.
  s.Paths.CompDbasePath = dir.Write("KORcomp.sqlite", "geen database");
  ASSERT_TRUE(ReadProductFile(s, path));
  EXPECT_EQ(Texts(), std::vector<std::string>{Msg(15) + s.Paths.CompDbaseFile + "\r\n" + Msg(69)});
  EXPECT_EQ(s.Doc.Product.Component[2].Code, 20);
}

// StoreProduct writes the product file and copies its keys into the project file under the earlier
// date and the product name. It then sets today's date and refreshes the date display once.
TEST_F(ProductFileTest, StoreProductWritesProjectAndProductFile) {
  MakeProduct(2, 1, 1);
  s.Paths.ProjectFile = dir.Write("p.kel", "[Projectsettings]\r\nName=p.kel\r\n");
  s.Doc.Project.Date = "gisteren";
  s.Doc.Project.ProductName = "blok.pdx";
  s.Paths.ProductFile = dir.File("blok.pdx");
  ASSERT_TRUE(StoreProduct(s));
  const std::string project = TempDir::Read(s.Paths.ProjectFile);
  EXPECT_TRUE(Contains(project, "Date=gisteren\r\nProductName=blok.pdx\r\n"));
  EXPECT_TRUE(Contains(project, "NrElements= 2"));
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProductFile), "NrElements= 2"));
  EXPECT_NE(s.Doc.Project.Date, "gisteren"); // today after the save
  EXPECT_EQ(port.Count("ShowProjectDates"), 1);
}

// A product save that cannot write the product file (its elements section included) writes
// neither file and says so once, with Message(27) and the path.
TEST_F(ProductFileTest, FailedProductSaveWritesNeitherFileAndShowsOneMessage) {
  MakeProduct(2, 1, 1);
  const std::string before = "[Projectsettings]\r\nName=p.kel\r\n";
  s.Paths.ProjectFile = dir.Write("p.kel", before);
  s.Doc.Project.ProductName = "blok.pdx";
  // The "weg" directory is never created, so writing the product file fails.
  s.Paths.ProductFile = dir.File("weg/blok.pdx");
  EXPECT_FALSE(StoreProduct(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(27) + s.Paths.ProductFile + "\r\n", 0), 0u)
      << port.messages[0].text;
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[8]);
  EXPECT_EQ(port.messages[0].icon, MsgIcon::Critical);
  // The message also names the project file, which keeps its earlier text.
  EXPECT_TRUE(Contains(port.messages[0].text, s.Paths.ProjectFile));
  EXPECT_EQ(TempDir::Read(s.Paths.ProjectFile), before);

  port.Clear();
  // WriteProductFile on its own fails the same way and gives one message with Msg(27) and the
  // path.
  EXPECT_FALSE(WriteProductFile(s, dir.File("weg/ander.pdx")));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(27) + dir.File("weg/ander.pdx") + "\r\n", 0), 0u);
}

// An existing binary .ele product of 78 zero bytes is left byte for byte. The product is written
// to a .pdx file beside it, and both the product name and the product path switch to that file.
TEST_F(ProductFileTest, StoreProductNeverWritesKeysIntoABinaryProductFile) {
  MakeProduct(1, 1, 1);
  s.Paths.ProjectFile = dir.File("p.kel");
  const std::string binary = dir.Write("oud.ele", std::string(78, '\0'));
  s.Paths.ProductFile = binary;
  s.Doc.Project.ProductName = "oud.ele";
  ASSERT_TRUE(StoreProduct(s));
  EXPECT_EQ(TempDir::Read(binary), std::string(78, '\0'));
  EXPECT_EQ(s.Doc.Project.ProductName, "oud.pdx");
  EXPECT_EQ(s.Paths.ProductFile, dir.File("oud.pdx"));
  EXPECT_TRUE(Contains(TempDir::Read(dir.File("oud.pdx")), "NrElements= 1"));
}

// With no project file and a cancelled save-as, StoreProduct returns false and writes no product
// file.
TEST_F(ProductFileTest, StoreProductWithoutProjectFileStopsWhenSaveAsIsCancelled) {
  MakeProduct(1, 1, 1);
  s.Paths.ProjectFile.clear();
  s.Paths.ProductFile = dir.File("p.pdx");
  EXPECT_FALSE(StoreProduct(s));
  EXPECT_EQ(port.Count("SaveProjectAs"), 1);
  EXPECT_FALSE(FileExists(s.Paths.ProductFile));
  EXPECT_TRUE(port.messages.empty()); // nothing was written to an empty path
}

} // namespace
} // namespace caldon
