// The data tree the program ships: every file opens without a message in its edition, and the
// default projects are fit to be calculated.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/calc_settings_file.h"
#include "model/edition.h"
#include "model/jar_process.h"
#include "model/measured_profile.h"
#include "model/phase_split.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/product_import.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "model/project_part.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

namespace fs = std::filesystem;
using testing::FileFixture;

const std::string_view kEditions[] = {kKorkel, kKavkel, kMopkel, kVelnakel, kKimrakel};

struct ShippedDataTest : FileFixture {
  // A copy of the edition's shipped tree as the user's data folder (the program folder is
  // never written into).
  void UseShippedTree(std::string_view edition) {
    UseEdition(edition);
    s.Paths.CompDbasePath.clear(); // the database is found in the data folder, as in the program
    s.Paths.Datapath = dir.File(std::string(edition) + " Data/");
    CopyFolderTree(s, ShippedDataFolder(s), s.Paths.Datapath);
    ASSERT_TRUE(port.messages.empty());
    s.Paths.AuthDatapath =
        edition == kMopkel ? s.Paths.Datapath + kAuthorisedFolder + "/" : std::string();
  }
  // One message, that the filling values replaced the begin temperatures; then none is left.
  void ExpectTheFillingValuesSaid() {
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(s.Program.Lang.Message[116], 0), 0u)
        << port.messages[0].text;
    port.Clear();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(s.Paths.Datapath))
      if (e.is_regular_file()) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(ShippedDataTest, EveryShippedFileOpensWithoutAMessage) {
  for (std::string_view edition : kEditions) {
    SCOPED_TRACE(edition);
    UseShippedTree(edition);
    EXPECT_TRUE(FileExists(ComponentDatabasePath(s)));
    EXPECT_TRUE(FolderExists(s.Paths.Datapath + "Report"));
    int opened = 0;
    for (const std::string &file : Files()) {
      SCOPED_TRACE(file);
      const std::string kind = ToUpperAscii(ExtensionOf(file));
      port.Clear();
      if (kind == "KEL") {
        EXPECT_TRUE(OpenProjectFile(s, file));
      } else if (kind == "PDX" || kind == "PCK" || kind == "ASC") {
        EXPECT_TRUE(OpenProductFile(s, file));
        EXPECT_GT(s.Doc.ElementCount, 0);
        // A base product brings the database's begin temperatures; in a jar the filling values
        // replace them, and the import says so.
        if (kind == "ASC" && EditionOf(edition).hasJarProcess) ExpectTheFillingValuesSaid();
      } else if (kind == "PRX" || kind == "PSX") {
        EXPECT_TRUE(ReadProcess(s, file));
        EXPECT_GT(s.Doc.Process.nFasen, 0);
      } else if (kind == "TXT") {
        // A logger file: its scans import and can be split into the steriliser's sections.
        EXPECT_TRUE(ImportTrackSenseFile(s, file, 1, 5000));
        EXPECT_EQ(CheckTrackProfile(s.Doc.Process.TrackScans, s.Doc.Process.nTrackScans),
                  SplitProblem::None);
      } else if (kind == "CAX") {
        EXPECT_TRUE(ReadCalcSettings(s, file));
        EXPECT_GE(s.Doc.CalcSettings.OutputFrequency, 1);
      } else {
        // Component databases, and the chart template, which the graphs page's tests read.
        EXPECT_TRUE(kind == "SQLITE" || kind == "TEE") << "a file of no known kind";
        continue;
      }
      ++opened;
      EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;
    }
    EXPECT_GE(opened, 7);
  }
}

// What the program saves, it opens: every shipped ASCII base product, imported and saved as a
// keyed product, opens again in a fresh program without a message and with the same product.
TEST_F(ShippedDataTest, ShippedAsciiProductsOpenAgainOnceSaved) {
  for (std::string_view edition : kEditions) {
    SCOPED_TRACE(edition);
    UseShippedTree(edition);
    int imported = 0;
    s.Paths.ProjectFile = s.Paths.Datapath + "Opgeslagen.kel";
    for (const std::string &file : Files()) {
      if (ToUpperAscii(ExtensionOf(file)) != "ASC") continue;
      SCOPED_TRACE(file);
      port.Clear();
      ASSERT_TRUE(OpenProductFile(s, file));
      if (EditionOf(edition).hasJarProcess) ExpectTheFillingValuesSaid();
      ASSERT_TRUE(StoreProduct(s));
      auto back = Fresh();
      back->Paths.AuthDatapath = s.Paths.AuthDatapath;
      ASSERT_TRUE(OpenProductFile(*back, s.Paths.ProductFile));
      EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;
      EXPECT_EQ(back->Doc.ElementCount, s.Doc.ElementCount);
      EXPECT_EQ(back->Doc.Element, s.Doc.Element);
      EXPECT_EQ(back->Doc.NComponents, s.Doc.NComponents);
      for (int c = 1; c <= s.Doc.NComponents; ++c)
        EXPECT_EQ(back->Doc.Product.Component[static_cast<std::size_t>(c)].Code,
                  s.Doc.Product.Component[static_cast<std::size_t>(c)].Code);
      ++imported;
    }
    EXPECT_GT(imported, 0); // every edition ships a base product
  }
}

TEST_F(ShippedDataTest, DefaultProjectsAreCompleteAndFitToRun) {
  for (std::string_view edition : kEditions) {
    SCOPED_TRACE(edition);
    UseShippedTree(edition);
    port.Clear();
    const std::string project = s.Paths.Datapath + kDefaultProjectName;
    ASSERT_TRUE(OpenProjectFile(s, project));
    EXPECT_TRUE(port.messages.empty());
    // The parts it names are in the data folder, none of them the shared default files.
    for (const std::string *file :
         {&s.Paths.ProductFile, &s.Paths.ProcesFile, &s.Paths.SettingsFile})
      EXPECT_TRUE(FileExists(*file)) << *file;
    EXPECT_NE(s.Doc.Project.ProcesName, kDefaultProcessName);
    EXPECT_NE(s.Doc.Project.SettingsName, kDefaultSettingsName);
    EXPECT_GT(s.Doc.ElementCount, 5);
    EXPECT_GT(s.Mesh.ConnectionCount, s.Doc.ElementCount);
    EXPECT_GT(s.Mesh.TotalMass, 0);
    EXPECT_GT(s.Doc.Process.nFasen, 0);
    EXPECT_GE(s.Doc.CalcSettings.OutputFrequency, 1);
    for (int c = 1; c <= s.Doc.NComponents; ++c)
      EXPECT_GT(s.Doc.ComponentProps[static_cast<std::size_t>(c)].SOORTGEW, 0) << c;
    // A monitor list ends at its first entry 0: no monitor point stands after one.
    for (const auto *list : {&s.Doc.MonT, &s.Doc.MonX}) {
      bool ended = false;
      for (int i = 1; i <= kMonitorPoints; ++i) {
        const int e = (*list)[static_cast<std::size_t>(i)];
        if (ended) {
          EXPECT_EQ(e, 0) << i;
        }
        ended = ended || e == 0;
        EXPECT_LT(e, s.Doc.ElementCount);
      }
      EXPECT_GT((*list)[1], 0);
    }
  }
}

TEST_F(ShippedDataTest, JarHasGlassAsItsFirstBoundaryElementAndAHeadspace) {
  for (std::string_view edition : {kMopkel, kVelnakel}) {
    SCOPED_TRACE(edition);
    UseShippedTree(edition);
    ASSERT_TRUE(OpenProjectFile(s, s.Paths.Datapath + kDefaultProjectName));
    // The first boundary connection the engine keeps (type -2 it drops) is glass in the medium.
    int first = -1;
    bool headspace = false;
    for (int c = 0; c < s.Mesh.ConnectionCount; ++c) {
      const int nb = s.Mesh.ConNeighbour[static_cast<std::size_t>(c)];
      if (nb < 0 && nb != -2 && first < 0) first = c;
      headspace = headspace || (nb <= -7 && nb >= -9);
    }
    ASSERT_GE(first, 0);
    const int element = s.Mesh.ConElement[static_cast<std::size_t>(first)];
    EXPECT_EQ(element, 0);
    EXPECT_EQ(s.Doc.Element[0].Component, 69);
    EXPECT_EQ(s.Mesh.ConNeighbour[static_cast<std::size_t>(first)], -1);
    EXPECT_TRUE(headspace);
    EXPECT_GT(s.Doc.CircSym, 0);
    EXPECT_GT(s.Doc.VulTemp, 0);
    // The process read with the product gives the jar its own begin temperature.
    for (int c = 1; c <= s.Doc.NComponents; ++c) {
      const auto &cache = s.Doc.ComponentProps[static_cast<std::size_t>(c)];
      EXPECT_EQ(cache.BEGINTEMP, cache.Code == 69 ? s.Doc.PotTemp : s.Doc.VulTemp);
    }
  }
}

// Over the whole range the open-process dialog admits (pressure levels of 1 to 5 bar, in any
// order), the scaled templates keep every phase longer than zero.
TEST_F(ShippedDataTest, TemplatesScaleOverTheWholeRangeOfTheDialog) {
  const float pressures[] = {1, 1.5f, 2.1f, 3.2f, 4, 4.5f, 5};
  const float times[] = {10, 65.652f, 500};
  for (std::string_view edition : {kMopkel, kVelnakel}) {
    UseShippedTree(edition);
    for (float pres1 : pressures)
      for (float pres2 : pressures)
        for (float tijd : times) {
          SCOPED_TRACE(std::string(edition) + " " + std::to_string(pres1) + " " +
                       std::to_string(pres2) + " " + std::to_string(tijd));
          JarInfoRec &j = s.Doc.Process.JarInfo;
          j.TijdSteri = tijd;
          j.Pres1 = pres1;
          j.Pres2 = pres2;
          ASSERT_TRUE(ReadProcess(s, s.Paths.Datapath + "Proces/" + kSterilisationTemplate));
          ASSERT_EQ(s.Doc.Process.nFasen, 20);
          EXPECT_EQ(j.ProcesType, 1);
          ScaleSterilisationTemplate(s.Doc.Process);
          for (int i = 0; i < 20; ++i) {
            const JarFaseRec &f = s.Doc.Process.JarFases[static_cast<std::size_t>(i)];
            EXPECT_GT(f.Time, 0) << "phase " << i + 1;
            for (float p : {f.DrukS, f.DrukE})
              EXPECT_TRUE(p == 1 || p == pres1 || p == pres2) << i << " " << p;
          }
        }
    for (float tijdPast : {0.1f, 11.46f, 500.0f}) {
      s.Doc.Process.JarInfo.TijdPast = tijdPast;
      ASSERT_TRUE(ReadProcess(s, s.Paths.Datapath + "Proces/" + kPasteuriserTemplate));
      EXPECT_EQ(s.Doc.Process.JarInfo.ProcesType, 2);
      ScalePasteuriserTemplate(s.Doc.Process);
      for (int i = 0; i < s.Doc.Process.nFasen; ++i)
        EXPECT_GT(s.Doc.Process.JarFases[static_cast<std::size_t>(i)].Time, 0) << i + 1;
    }
  }
}

TEST_F(ShippedDataTest, TheProgramsOwnTreeHoldsOneDataFolderPerEdition) {
  for (std::string_view edition : kEditions) {
    UseEdition(edition);
    const std::string shipped = ShippedDataFolder(s);
    EXPECT_TRUE(FileExists(shipped + "Default.kel")) << shipped;
    for (const char *folder : {"Product", "Proces", "Calc", "Report"})
      EXPECT_TRUE(FolderExists(shipped + folder)) << shipped << folder;
    EXPECT_TRUE(FileExists(shipped + "Product/default.pdx"));
    EXPECT_TRUE(FileExists(shipped + "Proces/default.prx"));
    EXPECT_TRUE(FileExists(shipped + "Calc/default.cax"));
    EXPECT_TRUE(FileExists(shipped + "Report/default.tee"));
  }
  UseEdition(kMopkel);
  EXPECT_TRUE(FileExists(ShippedDataFolder(s) + "Authorised/MOPcomp.sqlite"));
  EXPECT_FALSE(FileExists(ShippedDataFolder(s) + "Product/MOPcomp.sqlite"));
}

} // namespace
} // namespace caldon
