// The product commands: new, open (own folder, authorised folder, every product kind), save,
// save as and restore, with their questions and file dialogs; the symmetry rule, the typed
// name and description, and when the filling data are asked for.
#include "model/product_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/keyed_file.h"
#include "model/product_file.h"
#include "model/product_import.h"
#include "model/product_records.h"
#include "model/product_reset.h"
#include "tests/product/product_fixture.h"

namespace caldon::testing {
namespace {

// Adds helpers that write one product file of each kind into the test's temporary folder, and a
// hook on the port that mimics a calculation page setting its own flag. The cases below pick a
// file written by one helper and then check what the command under test read.
struct ProductCommandsTest : ProductFixture {
  // The layered product written as a keyed product file at `relative`; the records are then
  // emptied, so that an open shows what it read.
  std::string WriteLayers(const std::string &relative, std::int16_t code = 10) {
    BuildLayeredMesh(s, 2, 2, 2, 100, 200, code);
    CalcElementVolumes(s);
    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's fatal assertions only work in
    // functions that return void, and this helper returns the path.
    EXPECT_TRUE(WriteProductFile(s, dir.File(relative)));
    ClearProduct(s);
    return dir.File(relative);
  }
  // A binary product of three elements in a row (and its header file).
  std::string WriteBinary(const std::string &stem) {
    // Each binary element record is appended to one string, so the .ele file holds the three
    // records back to back.
    std::string records;
    for (int i = 0; i < 3; ++i) {
      ElementRec e;
      // The elements run along x: element i spans i*100 to i*100+100, so element 2 covers 200 to
      // 300, and each is 100 deep and 100 high.
      MakeLayerElement(e, i * 100, 0, 0, i * 100 + 100, 100, 100, 1, 10);
      records += EncodeBinaryElement(e);
    }
    // The .ele and .pro files share a stem under "oud", a folder other than the data folder. The
    // .ele path is what the dialog returns, and the command is expected to store the product as
    // "oud.pdx" in the data folder.
    dir.Write(stem + ".ele", records);
    ProductRec p;
    p.ProdName = "Binair";
    p.NrLayers = 1;
    p.NrElements = 3;
    p.LayerOrient = "2";
    p.Component[1].Code = 10;
    p.Component[1].ShortName = "Rundvlees";
    dir.Write(stem + ".pro", EncodeBinaryHeader(p));
    return dir.File(stem + ".ele");
  }
  // An ASCII base product of two cubes side by side.
  std::string WriteAscii(const std::string &relative) {
    std::string text = "Staaf,Twee kubussen\r\n";
    for (int i = 0; i < 2; ++i) {
      // The first field of each element line is a number from 1001 up, followed by the cube's
      // centre: "1001 50 50 50" for the first cube and "1002 150 50 50" for the second.
      text += std::to_string(1001 + i) + " " + std::to_string(i * 100 + 50) + " 50 50";
      const int x0 = i * 100, x1 = x0 + 100;
      // The eight corners list the bottom face at z 0 and then the top face at z 100, each in the
      // same turning order.
      const int c[8][3] = {{x0, 0, 0},   {x1, 0, 0},   {x1, 100, 0},   {x0, 100, 0},
                           {x0, 0, 100}, {x1, 0, 100}, {x1, 100, 100}, {x0, 100, 100}};
      for (const auto &p : c)
        text +=
            ", " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
      // Every line ends in CR LF, matching the header line. Only the two fields "2 0" and "0 1"
      // differ between the two cubes.
      text += "\r\n0 0 0 0 " + std::string(i == 0 ? "2 0" : "0 1") + " 1 0 0 0 0 2 30\r\n";
    }
    return dir.Write(relative, text);
  }
  // An empty name gives the data folder itself, which the cases use as the dialog's expected start
  // folder.
  std::string ProductPath(const std::string &name) const {
    return JoinPath(JoinPath(dir.path(), "Product"), name);
  }
  // A calculation page whose fill touches its controls (and so, without care, the flag).
  void CalcPageMarksItsSettings() {
    // A command that lets this flag stand after filling the page fails the CalcSettingsChanged
    // checks in the tests below.
    port.onElsewhere = [this] { s.Program.CalcSettingsChanged = true; };
  }
};

// Each case scripts one file answer, runs one command, and then checks the single dialog, the
// keyed name and path, the element count, the flags and the port calls.
TEST_F(ProductCommandsTest, EveryProductKindOpensUnderAKeyedNameInTheDataFolder) {
  struct Case {
    const char *what;
    std::function<std::string()> file; // the file chosen in the dialog
    std::function<bool(AppState &)> command;
    std::string title;  // the dialog's title
    std::string folder; // where the dialog starts
    std::string filter;
    std::string name; // the product's name afterwards
    int elements;
    int reports; // NewReport calls
  };
  // The own folder is the data folder's Product subfolder; the authorised folder is Auth under the
  // temporary folder.
  const std::string own = ProductPath("");
  const std::string auth = dir.File("Auth/");
  // The packaging file "pot 370.pck" ends up named "pot 370.pdx". Only Newproduct, which reads the
  // ASCII base product, makes no NewReport call. The element counts 8, 3 and 2 come from the three
  // helpers.
  const Case cases[] = {
      {"keyed product", [&] { return WriteLayers("Product/blok.pdx"); }, OpenProduct,
       s.Program.Lang.Button[14], own, kOpenProductFilter, "blok.pdx", 8, 1},
      {"binary product from another folder", [&] { return WriteBinary("oud/oud"); }, OpenProduct,
       s.Program.Lang.Button[14], own, kOpenProductFilter, "oud.pdx", 3, 1},
      {"packaging from the authorised folder", [&] { return WriteLayers("Auth/pot 370.pck"); },
       [](AppState &a) { return OpenAuthProd(a, true); }, s.Program.Lang.Button[14], auth,
       kPackagingFilter, "pot 370.pdx", 8, 1},
      {"authorised product", [&] { return WriteLayers("Auth/saus.pdx", 12); },
       [](AppState &a) { return OpenAuthProd(a, false); }, s.Program.Lang.Button[14], auth,
       kAuthProductFilter, "saus.pdx", 8, 1},
      {"base product", [&] { return WriteAscii("Product/Staaf.asc"); }, Newproduct,
       s.Program.Lang.Button[13], own, kBaseProductFilter, "Staaf.pdx", 2, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The file is written before port.Clear, so the counts checked below see only the command's
    // own calls.
    const std::string chosen = c.file();
    port.Clear();
    CalcPageMarksItsSettings();
    // Each flag is set to the opposite of its expected value, so every expectation below shows
    // that the command itself changed it.
    s.Program.ProjectChanged = false;
    s.Program.ResultsFinal = true;
    s.Program.CalcPaused = true;
    s.Program.CalcSettingsChanged = false;
    // Only one file answer is scripted, which matches the single dialog each command is expected
    // to show.
    port.fileAnswers = {chosen};
    ASSERT_TRUE(c.command(s));
    ASSERT_EQ(port.fileRequests.size(), 1u);
    EXPECT_EQ(port.fileRequests[0].title, c.title);
    EXPECT_EQ(Folder(port.fileRequests[0].folder), Folder(c.folder));
    EXPECT_EQ(port.fileRequests[0].filter, c.filter);
    EXPECT_EQ(s.Doc.Project.ProductName, c.name);
    EXPECT_EQ(NativePath(s.Paths.ProductFile), NativePath(ProductPath(c.name)));
    EXPECT_EQ(s.Doc.ElementCount, c.elements);
    EXPECT_TRUE(s.Program.ProjectChanged);
    EXPECT_FALSE(s.Program.ProductChanged);
    EXPECT_FALSE(s.Program.ResultsFinal);
    EXPECT_FALSE(s.Program.CalcPaused);
    EXPECT_FALSE(s.Program.CalcSettingsChanged) << "a product is no calculation setting";
    EXPECT_EQ(Count("FillProdForm"), 1);
    EXPECT_EQ(Count("ShowProductElsewhere"), 1);
    EXPECT_EQ(Count("NewReport"), c.reports);
    // The status line is the last call the port receives.
    EXPECT_EQ(port.calls.back().method, "SetStatus");
    EXPECT_TRUE(port.messages.empty()) << port.messages[0].text;
  }
}

TEST_F(ProductCommandsTest, TheFullEditModeOffersBaseProductsInTheAuthorisedFolder) {
  s.Program.FullEditMode = true;
  OpenAuthProd(s, false);
  ASSERT_EQ(port.fileRequests.size(), 1u);
  EXPECT_EQ(port.fileRequests[0].filter, kAuthProductFullFilter);
}

// The file on disk holds code 10 everywhere, while element 0 in memory holds an unsaved 12. Each
// command must ask about this first, and Cancel must leave the 12, the flag and the name
// untouched.
TEST_F(ProductCommandsTest, EveryQuestionAboutUnsavedChangesHasACancelThatStopsTheCommand) {
  const std::string file = WriteLayers("Product/blok.pdx");
  MakeLayers();
  s.Doc.Project.ProductName = "blok.pdx";
  s.Paths.ProductFile = file;
  s.Doc.Element[0].Component = 12; // the unsaved change
  s.Program.ProductChanged = true;
  const auto unchanged = [&] {
    EXPECT_EQ(s.Doc.Element[0].Component, 12);
    EXPECT_TRUE(s.Program.ProductChanged);
    EXPECT_EQ(s.Doc.Project.ProductName, "blok.pdx");
  };
  struct Case {
    const char *what;
    std::function<bool(AppState &)> command;
    int title; // Button(n)
  };
  // The title index is 13 for new and 14 for the three commands that read a file.
  const Case cases[] = {{"new", Newproduct, 13},
                        {"open", OpenProduct, 14},
                        {"open authorised", [](AppState &a) { return OpenAuthProd(a, false); }, 14},
                        {"restore", RestoreProduct, 14}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    port.Clear();
    port.answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(c.command(s));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(port.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(port.messages[0].title, s.Program.Lang.Button[c.title]);
    // rfind with start position 0 checks that the text begins with Msg(29).
    EXPECT_EQ(port.messages[0].text.rfind(Msg(29), 0), 0u);
    EXPECT_TRUE(port.fileRequests.empty()) << "no dialog after Cancel";
    unchanged();
  }
  // Yes saves first; a Cancel in that save dialog stops the command too.
  port.Clear();
  // Yes leads to the save dialog first; its nullopt answer cancels that save, and the whole
  // command with it.
  port.answers = {MsgAnswer::Yes};
  port.fileAnswers = {std::nullopt};
  EXPECT_FALSE(OpenProduct(s));
  // Only one request is made, so the open dialog never came after the cancelled save.
  ASSERT_EQ(port.fileRequests.size(), 1u) << "only the save dialog";
  EXPECT_EQ(port.Count("SaveFileDialog"), 1);
  unchanged();
  // No goes on to the open dialog, whose Cancel changes nothing either.
  port.Clear();
  port.answers = {MsgAnswer::No};
  port.fileAnswers = {std::nullopt};
  EXPECT_FALSE(OpenProduct(s));
  EXPECT_EQ(port.Count("OpenFileDialog"), 1);
  unchanged();
  // The restore keeps the changes on Yes: only No reads the file again.
  port.Clear();
  // For restore, Yes returns false and keeps the edits. No reads the file again, bringing back
  // code 10 and clearing the flag.
  port.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(RestoreProduct(s));
  unchanged();
  port.answers = {MsgAnswer::No};
  EXPECT_TRUE(RestoreProduct(s));
  EXPECT_EQ(s.Doc.Element[0].Component, 10);
  EXPECT_FALSE(s.Program.ProductChanged);
}

TEST_F(ProductCommandsTest, SavingFirstWithYesSavesUnderTheChosenNameAndGoesOn) {
  const std::string base = WriteAscii("Product/Staaf.asc");
  MakeLayers();
  s.Doc.Project.ProductName = "blok.pdx";
  s.Program.ProductChanged = true;
  port.answers = {MsgAnswer::Yes};
  // The file answers are used in order: "kopie" for the save, which gains the .pdx extension, and
  // then the base product for the open.
  port.fileAnswers = {ProductPath("kopie"), base};
  ASSERT_TRUE(Newproduct(s));
  EXPECT_TRUE(std::filesystem::exists(ProductPath("kopie.pdx")));
  EXPECT_EQ(s.Doc.Project.ProductName, "Staaf.pdx");
  EXPECT_EQ(s.Doc.ElementCount, 2);
}

TEST_F(ProductCommandsTest, SaveAsKeepsTheProductInTheDataFolderUnderAKeyedName) {
  MakeLayers();
  s.Doc.Project.ProductName = "blok.pdx";
  s.Program.ProductChanged = true;
  // A name typed without an extension is stored as "abc.pdx".
  port.fileAnswers = {ProductPath("abc")};
  ASSERT_TRUE(SaveAsProduct(s));
  ASSERT_EQ(port.fileRequests.size(), 1u);
  EXPECT_EQ(port.fileRequests[0].title, s.Program.Lang.Button[16]);
  EXPECT_EQ(port.fileRequests[0].fileName, "blok.pdx");
  EXPECT_EQ(port.fileRequests[0].filter, kSaveProductFilter);
  EXPECT_EQ(s.Doc.Project.ProductName, "abc.pdx") << "listed by the open dialog";
  EXPECT_TRUE(std::filesystem::exists(ProductPath("abc.pdx")));
  EXPECT_FALSE(s.Program.ProductChanged);
  EXPECT_EQ(Count("NewReport"), 1) << "the product had changed";
  // The new name is also written to the project file under Projectsettings/ProductName.
  EXPECT_EQ(KeyedFileReader(s, s.Paths.ProjectFile).Read("Projectsettings", "ProductName"),
            "abc.pdx");
  // Saved again unchanged: no new report.
  port.Clear();
  // The flag was cleared by the first save, so this second save makes no NewReport call.
  port.fileAnswers = {ProductPath("abc.pdx")};
  ASSERT_TRUE(SaveAsProduct(s));
  EXPECT_EQ(Count("NewReport"), 0);

  // A name chosen in another folder is kept in the data folder: a file of that name there is
  // asked about before it is replaced.
  const std::string before = TempDir::Read(ProductPath("abc.pdx"));
  s.Doc.Element[0].Component = 12;
  port.Clear();
  // The "elders" folder is not the data folder. The name is redirected to the Product folder,
  // where abc.pdx already exists, so the replace question comes first and No stops the command
  // before anything is written.
  port.fileAnswers = {dir.File("elders/abc.pdx")};
  port.answers = {MsgAnswer::No};
  EXPECT_FALSE(SaveAsProduct(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(1), 0), 0u);
  EXPECT_EQ(TempDir::Read(ProductPath("abc.pdx")), before) << "nothing written after No";
}

TEST_F(ProductCommandsTest, SaveAsksBeforeReplacingTheProductFile) {
  MakeLayers();
  s.Doc.Project.ProductName = "blok.pdx";
  s.Program.ProductChanged = true;
  // No file yet: saved without a question.
  ASSERT_TRUE(SaveProduct(s));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_FALSE(s.Program.ProductChanged);
  const std::string saved = TempDir::Read(ProductPath("blok.pdx"));
  s.Doc.Element[0].Component = 12;
  s.Program.ProductChanged = true;
  port.Clear();
  port.answers = {MsgAnswer::No};
  EXPECT_FALSE(SaveProduct(s));
  ASSERT_EQ(port.messages.size(), 1u);
  // The replace question is Msg(1), the full product path, CR LF, and then Msg(3).
  EXPECT_EQ(port.messages[0].text, Msg(1) + s.Paths.ProductFile + "\r\n" + Msg(3));
  EXPECT_EQ(NativePath(s.Paths.ProductFile), NativePath(ProductPath("blok.pdx")));
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Button[15]);
  EXPECT_EQ(TempDir::Read(ProductPath("blok.pdx")), saved);
  EXPECT_TRUE(s.Program.ProductChanged);
  port.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(SaveProduct(s));
  // Yes writes element 0's new code 12, so the file's content differs from the earlier save.
  EXPECT_NE(TempDir::Read(ProductPath("blok.pdx")), saved);
  EXPECT_FALSE(s.Program.ProductChanged);
}

TEST_F(ProductCommandsTest, RestoreReadsTheFileAgainWithoutMarkingTheSettings) {
  const std::string file = WriteLayers("Product/blok.pdx");
  MakeLayers();
  s.Doc.Project.ProductName = "blok.pdx";
  s.Paths.ProductFile = file;
  s.Doc.Element[3].Component = 12;
  s.Program.ProductChanged = true;
  CalcPageMarksItsSettings();
  port.answers = {MsgAnswer::No};
  ASSERT_TRUE(RestoreProduct(s));
  EXPECT_EQ(s.Doc.Element[3].Component, 10);
  EXPECT_FALSE(s.Program.ProductChanged);
  EXPECT_FALSE(s.Program.CalcSettingsChanged);
  EXPECT_FALSE(s.Program.ProjectChanged) << "the project still names the same product";
}

// The project file stores its own copy of the product. Restoring marks the project changed only
// when that copy differs from what the product file gives back.
TEST_F(ProductCommandsTest, RestoreMarksTheProjectChangedWhenItsFileHoldsAnotherProduct) {
  // The product file holds code 10 everywhere; the project was saved with what it holds then.
  const std::string file = WriteLayers("Product/blok.pdx");
  struct Case {
    const char *what;
    std::int16_t held; // element 3's component in the project file
    bool projectFile;
    bool changed;
  };
  const Case cases[] = {
      {"the project was saved with a changed product", 12, true, true},
      {"the project holds the product of the file", 10, true, false},
      {"the project has no file yet", 12, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The project file is removed at the start of every case, so the third case has none and no
    // case sees an earlier one's file.
    std::filesystem::remove(s.Paths.ProjectFile);
    MakeLayers();
    s.Doc.Project.ProductName = "blok.pdx";
    s.Paths.ProductFile = file;
    s.Doc.Element[3].Component = c.held;
    if (c.projectFile) {
      // The product name and then the product records are written into the project file, with
      // element 3 set to c.held: 12 differs from the product file's 10, while 10 matches it.
      ASSERT_TRUE(
          WriteIniValue(s, s.Paths.ProjectFile, "Projectsettings", "ProductName", "blok.pdx"));
      ASSERT_TRUE(WriteProductFile(s, s.Paths.ProjectFile));
    }
    s.Program.ProjectChanged = false;
    s.Program.ProductChanged = false;
    port.Clear();
    ASSERT_TRUE(RestoreProduct(s));
    EXPECT_EQ(s.Doc.Element[3].Component, 10);
    EXPECT_FALSE(s.Program.ProductChanged);
    // 12 against 10 marks the project changed. A matching 10, or no project file to compare
    // against, leaves it unchanged.
    EXPECT_EQ(s.Program.ProjectChanged, c.changed);
    EXPECT_EQ(port.calls.back().method, "SetStatus");
  }
}

// No weg.pdx is ever written, so the open fails with a message starting with Msg(2). The earlier
// product, its name and its path all stay in place.
TEST_F(ProductCommandsTest, AFileThatCannotBeOpenedLeavesTheProductAndItsName) {
  MakeLayers();
  s.Doc.Project.ProductName = "blok.pdx";
  s.Paths.ProductFile = ProductPath("blok.pdx");
  port.fileAnswers = {ProductPath("weg.pdx")};
  EXPECT_FALSE(OpenProduct(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(2), 0), 0u);
  EXPECT_EQ(s.Doc.Project.ProductName, "blok.pdx");
  EXPECT_EQ(s.Paths.ProductFile, ProductPath("blok.pdx"));
  EXPECT_EQ(s.Doc.ElementCount, 8);
  EXPECT_FALSE(s.Program.ProjectChanged);
}

// In this edition the open first asks which folder to use: Yes starts in Auth, No in the data
// folder, and Cancel shows no dialog. No file answers are scripted, so any dialog that does appear
// is cancelled and the command returns false.
TEST_F(ProductCommandsTest, TheMopkelOpenAsksWhichFolder) {
  UseEdition(kMopkel);
  struct Case {
    MsgAnswer answer;
    int dialogs;
    std::string folder;
  };
  const Case cases[] = {{MsgAnswer::Cancel, 0, ""},
                        {MsgAnswer::Yes, 1, dir.File("Auth/")},
                        {MsgAnswer::No, 1, ProductPath("")}};
  for (const Case &c : cases) {
    port.Clear();
    port.answers = {c.answer};
    EXPECT_FALSE(OpenProductAsked(s)) << "the dialogs answer Cancel";
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, Msg(60));
    EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[23]);
    ASSERT_EQ(static_cast<int>(port.fileRequests.size()), c.dialogs);
    if (c.dialogs) {
      EXPECT_EQ(Folder(port.fileRequests[0].folder), Folder(c.folder));
    }
  }
}

// TimerEnabled marks a running calculation. Each of the seven commands must answer with Msg(63)
// alone: no dialog, no change to the eight elements or the flag, and no default.pdx written by a
// save.
TEST_F(ProductCommandsTest, EveryCommandIsRefusedWhileACalculationRuns) {
  MakeLayers();
  s.Program.ProductChanged = true;
  s.Results.Run.TimerEnabled = true;
  const std::function<bool(AppState &)> commands[] = {
      Newproduct,      OpenProduct,   [](AppState &a) { return OpenAuthProd(a, true); },
      SaveProduct,     SaveAsProduct, RestoreProduct,
      OpenProductAsked};
  for (const auto &command : commands) {
    port.Clear();
    EXPECT_FALSE(command(s));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, Msg(63));
    EXPECT_TRUE(port.fileRequests.empty());
  }
  EXPECT_EQ(s.Doc.ElementCount, 8);
  EXPECT_TRUE(s.Program.ProductChanged);
  EXPECT_FALSE(std::filesystem::exists(ProductPath("default.pdx")));
}

// Orient "2" takes its angle from x and z, ignoring y; orient "3" takes it from x and y, ignoring
// z. Ratios of 1000/1000 give 45, and 577/1000 gives 30, matching tan 30 ≈ 0.577. A zero extent on
// either side gives 0.
TEST(SymmetryRuleTest, TheSectorAngleFollowsTheExtentsAcrossTheLayers) {
  struct Case {
    const char *orient;
    int x, y, z;
    int angle;
  };
  const Case cases[] = {
      {"2", 1000, 0, 1000, 45},   {"2", 1000, 9999, 577, 30}, {"3", 1000, 1000, 0, 45},
      {"3", 1000, 577, 9999, 30}, {"2", 0, 100, 100, 0}, // no extent along x: no angle
      {"2", 1000, 0, 0, 0},
  };
  for (const Case &c : cases) {
    AppState s;
    s.Doc.Product.LayerOrient = c.orient;
    s.Doc.Product.Xlen = static_cast<std::int16_t>(c.x);
    s.Doc.Product.Ylen = static_cast<std::int16_t>(c.y);
    s.Doc.Product.Zlen = static_cast<std::int16_t>(c.z);
    // With the rule on, the angle is set without marking the product changed; with it off, the
    // angle goes back to 0.
    ApplySymmetryRule(s, true);
    EXPECT_EQ(s.Doc.CircSym, c.angle) << c.orient << " " << c.x << " " << c.y << " " << c.z;
    EXPECT_FALSE(s.Program.ProductChanged);
    ApplySymmetryRule(s, false);
    EXPECT_EQ(s.Doc.CircSym, 0);
  }
}

// The name is cut to 21 characters, so 30 n's become 21. The description is padded with spaces to
// 81 characters, so "kort" gains 77. Both texts mark the product changed and drop the final and
// paused states of the results.
TEST(ProductTextsTest, NameAndDescriptionAreFittedAndMarkTheProductChanged) {
  AppState s;
  s.Program.ResultsFinal = true;
  s.Program.CalcPaused = true;
  SetProductTexts(s, std::string(30, 'n'), "kort");
  EXPECT_EQ(s.Doc.Product.ProdName.str(), std::string(21, 'n'));
  EXPECT_EQ(s.Doc.Product.ProdDescript.str(), "kort" + std::string(77, ' '));
  EXPECT_TRUE(s.Program.ProductChanged);
  EXPECT_FALSE(s.Program.ResultsFinal);
  EXPECT_FALSE(s.Program.CalcPaused);
}

// Only the jar edition, not Korkel, asks for filling data, and only when VulTemp is 0. The first
// call that finds them due also records that they were asked for, so a second call returns false
// until ClearProduct starts a new product.
TEST(FillingDataTest, AskedOnceForEachJarProductWithoutAFillingTemperature) {
  AppState s;
  s.Program.Edition = std::string(kKorkel);
  EXPECT_FALSE(FillingDataDue(s)) << "not a jar edition";
  s.Program.Edition = std::string(kVelnakel);
  s.Doc.VulTemp = 70;
  EXPECT_FALSE(FillingDataDue(s));
  s.Doc.VulTemp = 0;
  EXPECT_TRUE(FillingDataDue(s));
  EXPECT_FALSE(FillingDataDue(s)) << "asked already: 0 degrees is a value now";
  ClearProduct(s); // another product is read
  EXPECT_TRUE(FillingDataDue(s));
}

} // namespace
} // namespace caldon::testing
