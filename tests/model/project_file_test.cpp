#include <gtest/gtest.h>

#include <filesystem>

#include "model/calc_settings_file.h"
#include "model/keyed_file.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/project_file.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::FileFixture;
using testing::TempDir;

struct ProjectFileTest : FileFixture {
  void SetUp() override {
    FileFixture::SetUp();
    for (const char *f : {"Product", "Proces", "Calc", "Report"})
      fs::create_directories(dir.File(f));
  }
  // A complete project with parts of its own names.
  void MakeProject() {
    MakeProduct(2, 2, 1);
    ProjectRec &p = s.Project;
    p.Name = "proef.kel";
    p.Description = "Proefproject";
    p.Editor = "Ingenieur";
    p.Remarks = "Opmerking";
    p.ProductName = "blok.pdx";
    p.ProcesName = "koelen.prx";
    p.SettingsName = "koelen.cax";
    p.ReportName = "proef.rtf";
    p.ReportTables = true;
    BuildProjectPaths(s, true);
    s.ProjectFile = dir.File("proef.kel");
    s.Process.nFasen = 1;
    s.Process.ProcesDescript = "Koelen";
    s.Process.Fases[0].ProcName = "Koelcel";
    s.Process.Fases[0].Time = 60;
    s.CalcSettings.OutputFrequency = 5;
    s.ProjectChanged = s.ProductChanged = s.ProcesChanged = s.CalcSettingsChanged = true;
    s.ReportChanged = true;
  }
  std::unique_ptr<AppState> Fresh() {
    auto f = std::make_unique<AppState>();
    f->Port = &port;
    f->Lang = s.Lang;
    f->Language = s.Language;
    f->Edition = s.Edition;
    f->Datapath = s.Datapath;
    f->CompDbasePath = s.CompDbasePath;
    f->CompDbaseFile = s.CompDbaseFile;
    return f;
  }
};

TEST_F(ProjectFileTest, NewProjectHasDefaultPartsAndAKeyedProduct) {
  MakeProject();
  s.Project.Date = "vroeger";
  int resets = 0;
  s.ResetCalcSettingsHook = [&](AppState &st) {
    ++resets;
    ResetCalcSettingsRecord(st);
  };
  s.CalcSettings.OutputFrequency = 9;
  InitNewProject(s);
  const ProjectRec &p = s.Project;
  EXPECT_EQ(p.Description, Msg(7));
  EXPECT_EQ(p.Editor, "");
  EXPECT_EQ(p.ProductName, "default.pdx");
  EXPECT_EQ(p.ProcesName, "default.prx");
  EXPECT_EQ(p.SettingsName, "default.cax");
  EXPECT_EQ(p.ReportName, "default.rtf");
  EXPECT_FALSE(p.ReportTables);
  EXPECT_NE(p.Date, "vroeger");
  EXPECT_EQ(s.SavedProject.Date, "vroeger"); // copied before the date and flag were reset
  EXPECT_TRUE(s.SavedProject.ReportTables);
  EXPECT_EQ(s.ProductFile, dir.File("Product/default.pdx"));
  EXPECT_EQ(s.ReportFile, dir.File("Report/proef.rtf")); // keeps its value
  EXPECT_EQ(s.ElementCount, 0);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(s.CalcSettings.OutputFrequency, 1);
  EXPECT_EQ(port.Count("ClearReport"), 1);
  EXPECT_EQ(port.Count("ClearProjectCharts"), 1);
}

TEST_F(ProjectFileTest, SaveOpenSaveGivesTheSameBytes) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
  EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;

  auto f = Fresh();
  ASSERT_TRUE(OpenProjectFile(*f, s.ProjectFile));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(f->Project, s.Project);
  EXPECT_EQ(f->SavedProject, s.Project);
  EXPECT_EQ(f->Product, s.Product);
  EXPECT_EQ(f->Process.Fases[0].ProcName, s.Process.Fases[0].ProcName);
  EXPECT_EQ(f->CalcSettings.OutputFrequency, 5);
  EXPECT_EQ(f->ProcesFile, dir.File("Proces/koelen.prx"));

  f->ProjectFile = dir.File("kopie.kel");
  ASSERT_TRUE(SaveProjectFile(*f, f->ProjectFile));
  EXPECT_EQ(TempDir::Read(f->ProjectFile), TempDir::Read(s.ProjectFile));
  // Saving over the file again keeps it as it is after the first rewrite.
  ASSERT_TRUE(SaveProjectFile(*f, f->ProjectFile));
  const std::string twice = TempDir::Read(f->ProjectFile);
  ASSERT_TRUE(SaveProjectFile(*f, f->ProjectFile));
  EXPECT_EQ(TempDir::Read(f->ProjectFile), twice);
}

TEST_F(ProjectFileTest, SaveWritesProcessAndSettingsFilesButOnlyTheLayerIntoTheProductFile) {
  MakeProject();
  dir.Write("Product/blok.pdx", "[Product]\r\nActiveLayerNr= 7\r\nNrElements= 0\r\n");
  s.Product.ActiveLayerNr = 2;
  s.ResultsFinal = false;
  ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
  EXPECT_TRUE(Contains(TempDir::Read(s.ProcesFile), "ProcName1=Koelcel"));
  EXPECT_TRUE(Contains(TempDir::Read(s.SettingsFile), "OutputFrequency=5"));
  EXPECT_EQ(TempDir::Read(s.ProductFile), "[Product]\r\nActiveLayerNr=2\r\nNrElements= 0\r\n");
  const std::string project = TempDir::Read(s.ProjectFile);
  for (const char *section :
       {"[Projectsettings]", "[Product]", "[Monitor]", "[Elements]", "[Proces]", "[CalcSettings]"})
    EXPECT_TRUE(Contains(project, section)) << section;
  EXPECT_TRUE(Contains(project, "ReportTables=1"));
  EXPECT_EQ(port.Count("GetActProc"), 1);
  EXPECT_EQ(port.Count("NewReport"), 1);
  EXPECT_EQ(port.Count("SaveReport"), 0);
  // After a save every change flag is clear and the saved copy is the project.
  EXPECT_FALSE(s.ProjectChanged || s.ProductChanged || s.ProcesChanged || s.CalcSettingsChanged ||
               s.ReportChanged);
  EXPECT_EQ(s.SavedProject, s.Project);
}

TEST_F(ProjectFileTest, OpeningMakesMissingFoldersAndTakesTheReportState) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
  fs::remove_all(dir.File("Calc"));
  fs::remove_all(dir.File("Report"));
  s.ResultsFinal = true;
  ASSERT_TRUE(OpenProjectFile(s, s.ProjectFile));
  EXPECT_TRUE(FolderExists(dir.File("Calc")));
  EXPECT_TRUE(FolderExists(dir.File("Report")));
  EXPECT_FALSE(s.ResultsFinal);
  EXPECT_EQ(port.Count("ClearReport"), 1);

  dir.Write("Report/proef.rtf", "{\\rtf1}");
  s.ReportChanged = true;
  ASSERT_TRUE(OpenProjectFile(s, s.ProjectFile));
  EXPECT_TRUE(s.ResultsFinal);
  EXPECT_FALSE(s.ReportChanged);
  ASSERT_EQ(port.Count("LoadReport"), 1);
  EXPECT_EQ(port.calls.back().args[0], dir.File("Report/proef.rtf"));
}

TEST_F(ProjectFileTest, KeysReadByTheirRules) {
  struct Case {
    const char *text;
    bool tables;
    const char *editor;
  };
  const Case cases[] = {{"[Projectsettings]\r\nName=a.kel\r\n", true, "leeg"},
                        {"[Projectsettings]\r\nReportTables=0\r\nEditor=Jan\r\n", false, "Jan"},
                        {"[Projectsettings]\r\nReportTables=ja\r\n", false, "leeg"},
                        {"[Projectsettings]\r\nReportTables=1.0\r\n", true, "leeg"}};
  for (const auto &c : cases) {
    ASSERT_TRUE(ReadProjectSettings(s, dir.Write("k.kel", c.text)));
    EXPECT_EQ(s.Project.ReportTables, c.tables) << c.text;
    EXPECT_EQ(s.Project.Editor, c.editor) << c.text;
    EXPECT_EQ(s.Project.Remarks, "leeg");
  }
  // A project file that is gone reads as defaults without a message.
  ASSERT_TRUE(OpenProjectFile(s, dir.File("weg.kel")));
  EXPECT_EQ(s.Project.Name, "leeg");
  EXPECT_EQ(s.Process.nFasen, 0);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProjectFileTest, StoredNamesWithFoldersAreRefused) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
  struct Case {
    const char *key, *value, *fallback;
  };
  const Case cases[] = {{"ProductName", "../../etc/x.pdx", "default.pdx"},
                        {"ProcesName", "/tmp/elders.prx", "default.prx"},
                        {"SettingsName", "sub\\s.cax", "default.cax"},
                        {"ReportName", "..", "proef.rtf"},
                        {"Name", "map/proef.kel", "proef.kel"},
                        {"ProcesName", "C:boot.prx", "default.prx"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
    ASSERT_TRUE(WriteIniValue(s, s.ProjectFile, "Projectsettings", c.key, c.value));
    port.Clear();
    ASSERT_TRUE(OpenProjectFile(s, s.ProjectFile));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(48) + s.ProjectFile + "\r\n", 0), 0u);
    EXPECT_TRUE(Contains(port.messages[0].text, c.value));
    EXPECT_TRUE(Contains(port.messages[0].text, c.fallback));
    // The project opened all the same, with the part at its default.
    EXPECT_EQ(s.ElementCount, 4);
    const ProjectRec &p = s.Project;
    const std::string got = std::string(c.key) == "ProductName"    ? p.ProductName
                            : std::string(c.key) == "ProcesName"   ? p.ProcesName
                            : std::string(c.key) == "SettingsName" ? p.SettingsName
                            : std::string(c.key) == "ReportName"   ? p.ReportName
                                                                   : p.Name;
    EXPECT_EQ(got, c.fallback);
    for (const std::string *file : {&s.ProductFile, &s.ProcesFile, &s.SettingsFile, &s.ReportFile})
      EXPECT_EQ(file->rfind(dir.path(), 0), 0u) << *file;
    // Restore the project's own names for the next case.
    MakeProject();
  }
}

TEST_F(ProjectFileTest, ProjectBreakingTheTablesIsRefusedWhole) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
  const std::string good = TempDir::Read(s.ProjectFile);
  struct Case {
    const char *name, *from, *to;
  };
  const Case cases[] = {
      {"too many elements", "NrElements= 4", "NrElements= 900"},
      {"too many phases", "Fasen=1", "Fasen=12"},
      {"a neighbour outside the product", ",0,-1,0,1,0,-1,10", ",0,-1,0,9,0,-1,10"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = good;
    const auto at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, std::string(c.from).size(), c.to);
    const std::string path = dir.Write("bad.kel", bad);
    auto f = Fresh();
    f->Project.Name = "vorig.kel";
    f->Process.nFasen = 2;
    MakeProduct(3, 1, 1);
    f->Product = s.Product;
    port.Clear();
    EXPECT_FALSE(OpenProjectFile(*f, path));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(48) + path + "\r\n", 0), 0u);
    EXPECT_EQ(f->Project.Name, "vorig.kel");
    EXPECT_EQ(f->Process.nFasen, 2);
    EXPECT_EQ(f->Product, s.Product);
    MakeProject();
  }
}

TEST_F(ProjectFileTest, SavingDoesNotOverwriteTheSharedDefaultFilesSilently) {
  const std::string defaultProcess = dir.Write("Proces/default.prx", "gedeeld");
  const std::string defaultSettings = dir.Write("Calc/default.cax", "gedeeld");
  InitNewProject(s);
  s.Project.Name = "nieuw.kel";
  s.ProjectFile = dir.File("nieuw.kel");

  // Cancel in the dialog stops the save before anything is written.
  EXPECT_FALSE(SaveProjectFile(s, s.ProjectFile));
  EXPECT_FALSE(FileExists(s.ProjectFile));
  ASSERT_EQ(port.fileRequests.size(), 1u);
  EXPECT_EQ(port.fileRequests[0].fileName, "nieuw.prx");
  EXPECT_EQ(port.fileRequests[0].folder, dir.File("Proces"));

  // Names of their own: the default files stay as they were.
  port.fileAnswers = {dir.File("Proces/nieuw.prx"), dir.File("Calc/mijn")};
  ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
  EXPECT_EQ(s.Project.ProcesName, "nieuw.prx");
  EXPECT_EQ(s.Project.SettingsName, "mijn.cax");
  EXPECT_TRUE(FileExists(dir.File("Proces/nieuw.prx")));
  EXPECT_TRUE(FileExists(dir.File("Calc/mijn.cax")));
  EXPECT_EQ(TempDir::Read(defaultProcess), "gedeeld");
  EXPECT_EQ(TempDir::Read(defaultSettings), "gedeeld");
  EXPECT_TRUE(Contains(TempDir::Read(s.ProjectFile), "ProductName=default.pdx"));
}

TEST_F(ProjectFileTest, FailedWriteKeepsTheChangeFlags) {
  MakeProject();
  s.ProcesFile = dir.File("geen-map/koelen.prx");
  EXPECT_FALSE(SaveProjectFile(s, s.ProjectFile));
  EXPECT_TRUE(s.ProjectChanged && s.ProductChanged && s.ProcesChanged && s.CalcSettingsChanged);
  ASSERT_FALSE(port.messages.empty());
  EXPECT_EQ(port.messages[0].title, "Foutmelding");
  EXPECT_TRUE(Contains(port.messages[0].text, "geen-map"));
  EXPECT_NE(s.SavedProject, s.Project);
}

TEST_F(ProjectFileTest, LineBreaksInTextsAddNoKeys) {
  MakeProject();
  s.Project.Remarks = "eerste regel\r\n[CalcSettings]\r\nOutputFrequency=99";
  ASSERT_TRUE(SaveProjectFile(s, s.ProjectFile));
  auto f = Fresh();
  ASSERT_TRUE(OpenProjectFile(*f, s.ProjectFile));
  EXPECT_EQ(f->CalcSettings.OutputFrequency, 5);
  EXPECT_EQ(f->Project.Remarks, "eerste regel  [CalcSettings]  OutputFrequency=99");
}

TEST_F(ProjectFileTest, RestoreTakesTheSavedRecordAndItsFiles) {
  MakeProject();
  s.SavedProject = s.Project;
  s.Project.Description = "gewijzigd";
  s.Project.ProcesName = "ander.prx";
  s.ProjectChanged = true;
  dir.Write("Report/proef.rtf", "{\\rtf1}");
  SelectProjectRecord(s, s.Project, s.SavedProject);
  EXPECT_EQ(s.Project.Description, "Proefproject");
  EXPECT_EQ(s.ProcesFile, dir.File("Proces/koelen.prx"));
  EXPECT_FALSE(s.ProjectChanged);
  EXPECT_TRUE(s.ResultsFinal);
  EXPECT_EQ(port.Count("LoadReport"), 1);
}

} // namespace
} // namespace caldon
