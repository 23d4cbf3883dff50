/*
 * Tests how a project is created, saved, opened, validated and restored, together with the helpers
 * for date texts and bare file names. Most tests use ProjectFixture, which provides the
 * application state s, a temporary folder dir and a recording port. The port logs messages, calls,
 * file-dialog requests and report loads and saves, and can be told to fail or cancel. MakeProject
 * builds a known project, and Fresh returns an empty state for opening into. Each test either
 * saves s and reads the files back, or edits a saved file and checks what OpenProjectFile accepts.
 * A refused open must leave the target state untouched, and a failed save must leave every file as
 * it was.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>

#include "model/calc_settings_file.h"
#include "model/date_text.h"
#include "model/file_common.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/project_file.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::FileFixture;
using testing::ProjectFixture;
using testing::TempDir;

using ProjectFileTest = ProjectFixture;

TEST_F(ProjectFileTest, NewProjectHasDefaultPartsAndAKeyedProduct) {
  MakeProject();
  // A recognisable date shows that InitNewProject copies the record into SavedProject before it
  // stamps a new date.
  s.Doc.Project.Date = "vroeger";
  int resets = 0;
  // The hook counts its calls and still performs the real reset, so the test can check both that
  // it ran once and its effect on OutputFrequency.
  s.Doc.ResetCalcSettingsHook = [&](AppState &st) {
    ++resets;
    ResetCalcSettingsRecord(st.Doc);
  };
  // A non-default value, so the later check against 1 proves the reset actually ran.
  s.Doc.CalcSettings.OutputFrequency = 9;
  InitNewProject(s);
  const ProjectRec &p = s.Doc.Project;
  EXPECT_EQ(p.Description, Msg(7));
  EXPECT_EQ(p.Editor, "");
  EXPECT_EQ(p.ProductName, "default.pdx");
  EXPECT_EQ(p.ProcesName, "default.prx");
  EXPECT_EQ(p.SettingsName, "default.cax");
  EXPECT_EQ(p.ReportName, "default.rtf");
  EXPECT_FALSE(p.ReportTables);
  EXPECT_NE(p.Date, "vroeger");
  EXPECT_EQ(s.Doc.SavedProject.Date, "vroeger"); // copied before the date and flag were reset
  EXPECT_TRUE(s.Doc.SavedProject.ReportTables);
  // The product path is rebuilt from the new default name under Product, while the report path
  // stays as the fixture set it.
  EXPECT_EQ(s.Paths.ProductFile, dir.File("Product/default.pdx"));
  EXPECT_EQ(s.Paths.ReportFile, dir.File("Report/proef.rtf")); // keeps its value
  EXPECT_EQ(s.Doc.ElementCount, 0);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(s.Doc.CalcSettings.OutputFrequency, 1);
  EXPECT_EQ(port.Count("ClearReport"), 1);
  EXPECT_EQ(port.Count("ClearProjectCharts"), 1);
}

TEST_F(ProjectFileTest, SaveOpenSaveGivesTheSameBytes) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  // gtest evaluates the streamed text only when the expectation fails, so front() is reached only
  // when a message exists.
  EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;

  auto f = Fresh();
  ASSERT_TRUE(OpenProjectFile(*f, s.Paths.ProjectFile));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(f->Doc.Project, s.Doc.Project);
  // An opened project counts as unchanged because its saved copy equals what was read.
  EXPECT_EQ(f->Doc.SavedProject, s.Doc.Project);
  EXPECT_EQ(f->Doc.Product, s.Doc.Product);
  EXPECT_EQ(f->Doc.Process.Fases[0].ProcName, s.Doc.Process.Fases[0].ProcName);
  // 5 is the output frequency the fixture project saves, as the settings-file check in a later
  // test also shows.
  EXPECT_EQ(f->Doc.CalcSettings.OutputFrequency, 5);
  EXPECT_EQ(f->Paths.ProcesFile, dir.File("Proces/koelen.prx"));

  // Saving the opened copy under another name must give the same bytes, so nothing is lost or
  // reordered in the round trip.
  f->Paths.ProjectFile = dir.File("kopie.kel");
  ASSERT_TRUE(SaveProjectFile(*f, f->Paths.ProjectFile));
  EXPECT_EQ(TempDir::Read(f->Paths.ProjectFile), TempDir::Read(s.Paths.ProjectFile));
  // Saving over the file again keeps it as it is after the first rewrite.
  ASSERT_TRUE(SaveProjectFile(*f, f->Paths.ProjectFile));
  // A second and third save must agree byte for byte, so a rewrite is stable.
  const std::string twice = TempDir::Read(f->Paths.ProjectFile);
  ASSERT_TRUE(SaveProjectFile(*f, f->Paths.ProjectFile));
  EXPECT_EQ(TempDir::Read(f->Paths.ProjectFile), twice);
}

TEST_F(ProjectFileTest, SavingUnderANewNameShowsTheWrittenFilesDatesBeforeTheReport) {
  MakeProject();
  s.Program.ResultsFinal = true; // the save goes on to the report after the files
  s.Paths.ProjectFile = dir.File("nieuw.kel");
  std::vector<std::string> shown;
  // Records the project file's date text at each dates refresh; the text "Nonexisting" would mean
  // the refresh came before the file was written.
  port.onShowProjectDates = [&] { shown.push_back(FileDateText(s.Paths.ProjectFile)); };
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back(), "Nonexisting");
  // The dates the report's question is asked under are those of the written files.
  const auto &calls = port.calls;
  const auto report = std::find_if(calls.begin(), calls.end(),
                                   [](const auto &c) { return c.method == "SaveReport"; });
  ASSERT_NE(report, calls.end());
  // Searches backwards from the first SaveReport call, so a match proves dates were shown before
  // the report was saved.
  const auto lastDates = std::find_if(std::make_reverse_iterator(report), calls.rend(),
                                      [](const auto &c) { return c.method == "ShowProjectDates"; });
  EXPECT_NE(lastDates, calls.rend());
}

TEST_F(ProjectFileTest, SaveWritesProcessAndSettingsFilesButOnlyTheLayerIntoTheProductFile) {
  MakeProject();
  // A hand-written product file with its own layer number and spacing; the save must change only
  // the ActiveLayerNr line and keep NrElements exactly as written.
  dir.Write("Product/blok.pdx", "[Product]\r\nActiveLayerNr= 7\r\nNrElements= 0\r\n");
  s.Doc.Product.ActiveLayerNr = 2;
  // Without final results the save builds a new report (NewReport) and does not save the old one.
  s.Program.ResultsFinal = false;
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProcesFile), "ProcName1=Koelcel"));
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.SettingsFile), "OutputFrequency=5"));
  EXPECT_EQ(TempDir::Read(s.Paths.ProductFile),
            "[Product]\r\nActiveLayerNr=2\r\nNrElements= 0\r\n");
  const std::string project = TempDir::Read(s.Paths.ProjectFile);
  // The project file carries a copy of every part's section, besides the separate process and
  // settings files.
  for (const char *section :
       {"[Projectsettings]", "[Product]", "[Monitor]", "[Elements]", "[Proces]", "[CalcSettings]"})
    EXPECT_TRUE(Contains(project, section)) << section;
  EXPECT_TRUE(Contains(project, "ReportTables=1"));
  EXPECT_EQ(port.Count("NewReport"), 1);
  EXPECT_EQ(port.Count("SaveReport"), 0);
  // After a save every change flag is clear and the saved copy is the project.
  EXPECT_FALSE(s.Program.ProjectChanged || s.Program.ProductChanged || s.Program.ProcesChanged ||
               s.Program.CalcSettingsChanged || s.Program.ReportChanged);
  EXPECT_EQ(s.Doc.SavedProject, s.Doc.Project);
}

TEST_F(ProjectFileTest, OpeningMakesMissingFoldersAndTakesTheReportState) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  // Both folders are removed so the open has to create them again.
  fs::remove_all(dir.File("Calc"));
  fs::remove_all(dir.File("Report"));
  // No report file exists, so the open must clear the results flag and the report.
  s.Program.ResultsFinal = true;
  ASSERT_TRUE(OpenProjectFile(s, s.Paths.ProjectFile));
  EXPECT_TRUE(FolderExists(dir.File("Calc")));
  EXPECT_TRUE(FolderExists(dir.File("Report")));
  EXPECT_FALSE(s.Program.ResultsFinal);
  EXPECT_EQ(port.Count("ClearReport"), 1);

  // Once a report file exists, the open loads it, marks results final and clears the
  // report-changed flag.
  dir.Write("Report/proef.rtf", "{\\rtf1}");
  s.Program.ReportChanged = true;
  ASSERT_TRUE(OpenProjectFile(s, s.Paths.ProjectFile));
  EXPECT_TRUE(s.Program.ResultsFinal);
  EXPECT_FALSE(s.Program.ReportChanged);
  ASSERT_EQ(port.Count("LoadReport"), 1);
  EXPECT_EQ(port.calls.back().args[0], dir.File("Report/proef.rtf"));
}

TEST_F(ProjectFileTest, AReportThatIsNotReadOrNotSavedKeepsItsState) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  // The port is told that loading fails, so the flags must stay as they were.
  dir.Write("Report/proef.rtf", "not a report");
  port.reportLoads = false;
  s.Program.ResultsFinal = false;
  s.Program.ReportChanged = true;
  ASSERT_TRUE(OpenProjectFile(s, s.Paths.ProjectFile));
  EXPECT_EQ(port.Count("LoadReport"), 1);
  EXPECT_FALSE(s.Program.ResultsFinal) << "no results come with a report that was not read";
  EXPECT_TRUE(s.Program.ReportChanged);

  // A failed report save does not fail the project save, but it leaves ReportChanged set.
  port.reportSaves = false;
  s.Program.ResultsFinal = true;
  s.Program.ReportChanged = true;
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  EXPECT_EQ(port.Count("SaveReport"), 1);
  EXPECT_TRUE(s.Program.ReportChanged) << "the report was not saved";
  EXPECT_FALSE(s.Program.ProjectChanged);
}

// The project file names the report the project shows. Without final results the save builds
// the report anew under the project's name, so the file names that one, not a report another
// project may share; with final results the report keeps the name it was saved under.
TEST_F(ProjectFileTest, TheSavedFileNamesTheReportTheProjectShows) {
  struct Case {
    bool final;
    const char *expected;
  };
  for (const Case &c : {Case{false, "proef.rtf"}, Case{true, "Gedeeld.rtf"}}) {
    SCOPED_TRACE(c.final);
    MakeProject();
    s.Doc.Project.ReportName = "Gedeeld.rtf";
    // Rebuilds the paths from the record, so ReportFile points at the shared name before the save.
    BuildProjectPaths(s, true);
    s.Program.ResultsFinal = c.final;
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    // Without final results the name falls back to proef.rtf, the stem of the project file
    // proef.kel.
    EXPECT_EQ(s.Doc.Project.ReportName, c.expected);
    EXPECT_EQ(s.Paths.ReportFile, dir.File(std::string("Report/") + c.expected));
    EXPECT_EQ(ReadIniValue(s, s.Paths.ProjectFile, "Projectsettings", "ReportName"), c.expected);
    EXPECT_EQ(s.Doc.SavedProject.ReportName, c.expected);
  }
}

TEST_F(ProjectFileTest, KeysReadByTheirRules) {
  struct Case {
    const char *text;
    bool tables;
    const char *editor;
  };
  // A missing ReportTables reads as true and a missing Editor as "leeg"; a non-numeric value reads
  // as false and 1.0 as true.
  const Case cases[] = {{"[Projectsettings]\r\nName=a.kel\r\n", true, "leeg"},
                        {"[Projectsettings]\r\nReportTables=0\r\nEditor=Jan\r\n", false, "Jan"},
                        {"[Projectsettings]\r\nReportTables=ja\r\n", false, "leeg"},
                        {"[Projectsettings]\r\nReportTables=1.0\r\n", true, "leeg"}};
  for (const auto &c : cases) {
    // The same file is rewritten for each case, and Remarks is absent in all of them.
    ASSERT_TRUE(ReadProjectSettings(s, dir.Write("k.kel", c.text)));
    EXPECT_EQ(s.Doc.Project.ReportTables, c.tables) << c.text;
    EXPECT_EQ(s.Doc.Project.Editor, c.editor) << c.text;
    EXPECT_EQ(s.Doc.Project.Remarks, "leeg");
  }
  // A project file that is gone holds no process: it is refused, and the project stays.
  s.Doc.Project.Name = "vorig.kel";
  s.Doc.Process.nFasen = 2;
  const std::string gone = dir.File("weg.kel");
  // A missing file reads as zero phases, so it fails the 1 to 10 phase check and the earlier
  // project is kept.
  EXPECT_FALSE(OpenProjectFile(s, gone));
  EXPECT_EQ(s.Doc.Project.Name, "vorig.kel");
  EXPECT_EQ(s.Doc.Process.nFasen, 2);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text,
            Msg(48) + gone + "\r\nHet aantal fasen (0) ligt niet tussen 1 en 10.");
}

TEST_F(ProjectFileTest, StoredNamesWithFoldersAreRefused) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  struct Case {
    const char *key, *value, *fallback;
  };
  // Each key gets a value that points into or out of a folder; parts fall back to their defaults,
  // while the report and project names fall back to the project's own stem.
  const Case cases[] = {{"ProductName", "../../etc/x.pdx", "default.pdx"},
                        {"ProcesName", "/tmp/elders.prx", "default.prx"},
                        {"SettingsName", "sub\\s.cax", "default.cax"},
                        {"ReportName", "..", "proef.rtf"},
                        {"Name", "map/proef.kel", "proef.kel"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    // Each case starts from a clean save, so only one key is bad at a time.
    ASSERT_TRUE(WriteIniValue(s, s.Paths.ProjectFile, "Projectsettings", c.key, c.value));
    port.Clear();
    ASSERT_TRUE(OpenProjectFile(s, s.Paths.ProjectFile));
    ASSERT_EQ(port.messages.size(), 1u);
    // rfind at position 0 equal to 0 is a starts-with test: the message begins with Msg(48), the
    // file path and a line break.
    EXPECT_EQ(port.messages[0].text.rfind(Msg(48) + s.Paths.ProjectFile + "\r\n", 0), 0u);
    EXPECT_TRUE(Contains(port.messages[0].text, c.value));
    EXPECT_TRUE(Contains(port.messages[0].text, c.fallback));
    // The project opened all the same, with the part at its default.
    EXPECT_EQ(s.Doc.ElementCount, 4);
    const ProjectRec &p = s.Doc.Project;
    const std::string got = std::string(c.key) == "ProductName"    ? p.ProductName
                            : std::string(c.key) == "ProcesName"   ? p.ProcesName
                            : std::string(c.key) == "SettingsName" ? p.SettingsName
                            : std::string(c.key) == "ReportName"   ? p.ReportName
                                                                   : p.Name;
    EXPECT_EQ(got, c.fallback);
    // Every resolved path must still lie inside the temporary folder.
    for (const std::string *file :
         {&s.Paths.ProductFile, &s.Paths.ProcesFile, &s.Paths.SettingsFile, &s.Paths.ReportFile})
      EXPECT_EQ(file->rfind(dir.path(), 0), 0u) << *file;
    // Restore the project's own names for the next case.
    MakeProject();
  }
}

// Dates follow the program's language: Dutch month names and day first in Dutch (language 1,
// and 0, which counts as 1), the English forms otherwise.
TEST(DateTexts, FollowTheProgramsLanguage) {
  std::tm tm{};
  // tm_year counts from 1900 and tm_mon from 0, so this is 4 March 2026, taken in local time by
  // mktime.
  tm.tm_year = 2026 - 1900, tm.tm_mon = 2, tm.tm_mday = 4, tm.tm_hour = 12;
  const std::time_t march = std::mktime(&tm);
  // The same tm is reused for 14 December, so month 11 gives December.
  tm.tm_mon = 11, tm.tm_mday = 14;
  const std::time_t december = std::mktime(&tm);
  struct Case {
    std::time_t when;
    int language;
    const char *longText;
    const char *shortText;
  } const cases[] = {
      {march, 1, "4 maart 2026", "04-03-2026"},        {march, 0, "4 maart 2026", "04-03-2026"},
      {december, 1, "14 december 2026", "14-12-2026"}, {march, 2, "4 March 2026", "03/04/26"},
      {december, 2, "14 December 2026", "12/14/26"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(LongDateText(c.when, c.language), c.longText) << c.language;
    EXPECT_EQ(ShortDateText(c.when, c.language), c.shortText) << c.language;
  }
}

TEST(BareFileNames, OnlyNamesThatLeaveTheirFolderAreRefused) {
  // Dots inside a name and a drive-style colon are accepted; empty or blank names, ".", "..",
  // either kind of slash and a line break are refused.
  const std::pair<const char *, bool> cases[] = {{"proef.kel", true},
                                                 {"a..b.pdx", true},
                                                 {"..x.prx", true},
                                                 {"C:boot.prx", true},
                                                 {"", false},
                                                 {"  ", false},
                                                 {".", false},
                                                 {"..", false},
                                                 {"../x.pdx", false},
                                                 {"map/proef.kel", false},
                                                 {"a\\b", false},
                                                 {"/etc", false},
                                                 {"twee\nregels", false}};
  for (const auto &[name, bare] : cases) EXPECT_EQ(IsBareFileName(name), bare) << name;
}

TEST_F(ProjectFileTest, ProjectBreakingTheTablesIsRefusedWhole) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  const std::string good = TempDir::Read(s.Paths.ProjectFile);
  struct Case {
    const char *name, *from, *to;
    // Most refusals use message 48; a case sets its own number only where the message differs.
    int message = 48;
  };
  // Each case swaps the first occurrence of a fragment in a valid saved file, making a single
  // fault.
  const Case cases[] = {
      {"too many elements", "NrElements= 4", "NrElements= 900"},
      {"element count outside 16 bits", "NrElements= 4", "NrElements=1e9"},
      {"too many phases", "Fasen=1", "Fasen=12"},
      {"no phase", "Fasen=1", "Fasen=0"},
      {"no process section", "[Proces]", "[Procesgegevens]"},
      {"a neighbour outside the product", ",0,-1,0,1,0,-1,10", ",0,-1,0,9,0,-1,10"},
      // Parts that fail while they are read fail the whole project as well.
      {"no element section", "[Elements]", "[Elementen]", 9},
      {"a phase time spelled nan", "Time1=60", "Time1=nan"},
      {"a step outside the float range", "Stepsize=0", "Stepsize=1e39"},
      // Values the editor refuses, and the mesh as the binary import holds it.
      {"a phase time beyond the grid's", "Time1=60", "Time1=3e38"},
      {"a weight beyond the weight box", "ScaleFactor=-1", "ScaleFactor=3e38"},
      {"an element in layer 0", "Element0= 1,", "Element0= 0,"},
      {"an element of a component the table lacks", ",0,-1,10,", ",0,-1,11,"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = good;
    const auto at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, std::string(c.from).size(), c.to);
    const std::string path = dir.Write("bad.kel", bad);
    // The fresh state is filled with distinct values so the checks can prove a refused open takes
    // none of the file's contents.
    auto f = Fresh();
    f->Doc.Project.Name = "vorig.kel";
    f->Doc.Process.nFasen = 2;
    // MakeProduct rebuilds the product in s, and the result is copied to f as the product to keep.
    MakeProduct(3, 1, 1);
    f->Doc.Product = s.Doc.Product;
    port.Clear();
    f->Doc.CalcSettings.OutputFrequency = 7;
    f->Paths.ProductFile = "vorig.pdx";
    EXPECT_FALSE(OpenProjectFile(*f, path));
    ASSERT_EQ(port.messages.size(), 1u);
    // The message must begin with the expected message text followed directly by the bad file's
    // path.
    EXPECT_EQ(port.messages[0].text.rfind(Msg(c.message) + path, 0), 0u) << port.messages[0].text;
    EXPECT_EQ(f->Doc.Project.Name, "vorig.kel");
    EXPECT_EQ(f->Doc.Process.nFasen, 2);
    EXPECT_EQ(f->Doc.Product, s.Doc.Product);
    EXPECT_EQ(f->Doc.CalcSettings.OutputFrequency, 7);
    EXPECT_EQ(f->Paths.ProductFile, "vorig.pdx");
    // A refused open must neither load nor clear the report.
    EXPECT_EQ(port.Count("LoadReport") + port.Count("ClearReport"), 0);
    // Restores s, because MakeProduct replaced its product.
    MakeProject();
  }
}

TEST_F(ProjectFileTest, SavingDoesNotOverwriteTheSharedDefaultFilesSilently) {
  // Existing default files that the new project would otherwise write over.
  const std::string defaultProcess = dir.Write("Proces/default.prx", "gedeeld");
  const std::string defaultSettings = dir.Write("Calc/default.cax", "gedeeld");
  InitNewProject(s);
  s.Doc.Project.Name = "nieuw.kel";
  s.Paths.ProjectFile = dir.File("nieuw.kel");

  // Cancel in the dialog stops the save before anything is written.
  EXPECT_FALSE(SaveProjectFile(s, s.Paths.ProjectFile));
  EXPECT_FALSE(FileExists(s.Paths.ProjectFile));
  ASSERT_EQ(port.fileRequests.size(), 1u);
  // The dialog proposes a name from the project stem, nieuw, in the Proces folder.
  EXPECT_EQ(port.fileRequests[0].fileName, "nieuw.prx");
  EXPECT_EQ(port.fileRequests[0].folder, dir.File("Proces"));

  // Names of their own: the default files stay as they were.
  port.fileAnswers = {dir.File("Proces/nieuw.prx"), dir.File("Calc/mijn")};
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  EXPECT_EQ(s.Doc.Project.ProcesName, "nieuw.prx");
  EXPECT_EQ(s.Doc.Project.SettingsName, "mijn.cax");
  EXPECT_TRUE(FileExists(dir.File("Proces/nieuw.prx")));
  EXPECT_TRUE(FileExists(dir.File("Calc/mijn.cax")));
  EXPECT_EQ(TempDir::Read(defaultProcess), "gedeeld");
  EXPECT_EQ(TempDir::Read(defaultSettings), "gedeeld");
  // The product keeps its default name, since only the process and settings files were asked
  // about.
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProjectFile), "ProductName=default.pdx"));
}

TEST_F(ProjectFileTest, FailedSaveChangesNoFileAndShowsOneMessage) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  const std::string project = TempDir::Read(s.Paths.ProjectFile);
  const std::string settings = TempDir::Read(s.Paths.SettingsFile);
  MakeProject();
  s.Doc.Project.Description = "Gewijzigd";
  s.Doc.Process.Fases[0].Time = 90;
  // A folder that does not exist makes the process write fail.
  s.Paths.ProcesFile = dir.File("geen-map/koelen.prx");
  port.Clear();
  EXPECT_FALSE(SaveProjectFile(s, s.Paths.ProjectFile));
  // Every change flag stays set and the saved copy stays behind, so the project still counts as
  // unsaved.
  EXPECT_TRUE(s.Program.ProjectChanged && s.Program.ProductChanged && s.Program.ProcesChanged &&
              s.Program.CalcSettingsChanged);
  EXPECT_NE(s.Doc.SavedProject, s.Doc.Project);
  // One message: the file at fault and every file of the save, none of them saved.
  ASSERT_EQ(port.messages.size(), 1u);
  const std::string &text = port.messages[0].text;
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[8]);
  // The message begins with Msg(27) and the failing process path, then lists the other files of
  // the save.
  EXPECT_EQ(text.rfind(Msg(27) + s.Paths.ProcesFile + "\r\n", 0), 0u) << text;
  EXPECT_TRUE(Contains(text, "Geen van deze bestanden is opgeslagen:")) << text;
  EXPECT_TRUE(Contains(text, s.Paths.ProjectFile)) << text;
  EXPECT_TRUE(Contains(text, s.Paths.SettingsFile)) << text;
  // The files that could be written were not: no mix of old and new.
  EXPECT_EQ(TempDir::Read(s.Paths.ProjectFile), project);
  EXPECT_EQ(TempDir::Read(s.Paths.SettingsFile), settings);
  // No temporary file with kTemporarySuffix may remain after the failed save.
  for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(kTemporarySuffix), std::string::npos)
        << entry.path();
}

// Each file of a project save whose content changes is replaced exactly once, however many
// sections it gets; a file that keeps its bytes (the settings here) is not replaced.
TEST_F(ProjectFileTest, EachFileOfASaveIsReplacedOnce) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  // IN_MOVED_TO fires when a file is renamed into a watched folder, which is how the save replaces
  // a file; the watch is non-blocking so reading stops once the queue is empty.
  const int watch = ::inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  // An empty folder name watches the project folder itself.
  for (const char *folder : {"", "Proces", "Calc", "Product"})
    ASSERT_GE(::inotify_add_watch(watch, dir.File(folder).c_str(), IN_MOVED_TO), 0) << folder;
  // Only the phase time changes, which touches the process file and the project file's copy of it.
  s.Doc.Process.Fases[0].Time = 75;
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  std::map<std::string, int> replaced;
  alignas(inotify_event) char buffer[8192];
  // A non-blocking read returns -1 once no events are left, which ends the loop.
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
    for (char *at = buffer; at < buffer + n;) {
      const auto *event = reinterpret_cast<inotify_event *>(at);
      if (event->len > 0 && event->name[0] != '.') ++replaced[event->name]; // not the journal
      // Each event is its header followed by len bytes of name.
      at += sizeof(inotify_event) + event->len;
    }
  ::close(watch);
  // The settings and product files keep their bytes, so neither is renamed over.
  EXPECT_EQ(replaced, (std::map<std::string, int>{{"proef.kel", 1}, {"koelen.prx", 1}}));
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProcesFile), "Time1=75"));
}

// A save removes the temporaries that an interrupted save of the program left in its folders,
// once they are old enough not to belong to a save going on now; other files stay.
TEST_F(ProjectFileTest, ASaveRemovesStaleTemporariesOfTheProgram) {
  MakeProject();
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  // Stale temporaries are named as a dot, the target file name, a six-character token and
  // .caldon-tmp.
  const std::string stale = dir.Write(".proef.kel.a1B2c3.caldon-tmp", "half");
  const std::string staleProcess = dir.Write("Proces/.oud.prx.Zz9Yy8.caldon-tmp", "half");
  // Left with its current time, so it counts as a save still going on and must stay.
  const std::string fresh = dir.Write(".proef.kel.x1y2z3.caldon-tmp", "bezig");
  const std::string own = dir.Write(".notities", "van de gebruiker");
  // Its token has only five characters, so it does not match the pattern and stays even though it
  // is old.
  const std::string alike = dir.Write(".proef.kel.a1B2c.caldon-tmp", "geen van ons");
  // One hour in the past, old enough to count as stale.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string &f : {stale, staleProcess, own, alike})
    std::filesystem::last_write_time(f, old);
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(staleProcess));
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_TRUE(std::filesystem::exists(own));
  EXPECT_TRUE(std::filesystem::exists(alike));
}

TEST_F(ProjectFileTest, LineBreaksInTextsAddNoKeys) {
  MakeProject();
  // The line breaks and the section text must not become keys when the file is read back.
  s.Doc.Project.Remarks = "eerste regel\r\n[CalcSettings]\r\nOutputFrequency=99";
  ASSERT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
  auto f = Fresh();
  ASSERT_TRUE(OpenProjectFile(*f, s.Paths.ProjectFile));
  EXPECT_EQ(f->Doc.CalcSettings.OutputFrequency, 5);
  // Each of the two line-break characters becomes a space, so "\r\n" turns into two spaces.
  EXPECT_EQ(f->Doc.Project.Remarks, "eerste regel  [CalcSettings]  OutputFrequency=99");
}

TEST_F(ProjectFileTest, RestoreTakesTheSavedRecordAndItsFiles) {
  MakeProject();
  s.Doc.SavedProject = s.Doc.Project;
  s.Doc.Project.Description = "gewijzigd";
  s.Doc.Project.ProcesName = "ander.prx";
  s.Program.ProjectChanged = true;
  dir.Write("Report/proef.rtf", "{\\rtf1}");
  // Takes the saved record as the project, rebuilds the paths from it and loads the existing
  // report.
  SelectProjectRecord(s, s.Doc.Project, s.Doc.SavedProject);
  EXPECT_EQ(s.Doc.Project.Description, "Proefproject");
  EXPECT_EQ(s.Paths.ProcesFile, dir.File("Proces/koelen.prx"));
  EXPECT_FALSE(s.Program.ProjectChanged);
  EXPECT_TRUE(s.Program.ResultsFinal);
  EXPECT_EQ(port.Count("LoadReport"), 1);
}

} // namespace
} // namespace caldon
