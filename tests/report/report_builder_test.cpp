// The report builder: building after a run or during one, the pictures in place of their
// placeholders, clearing with its question, the report's name, and saving and opening report
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/save_set.h"
#include "report/report_builder.h"
#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "tests/report/png_maker.h"
#include "tests/report/section_fixtures.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon {
namespace {

namespace fs = std::filesystem;
using testing::MakePng;
using testing::MakeSectionProject;
using testing::RecordingWindows;
using testing::TempDir;

// The report role of a window: charts that give PNG pictures, and a list of what was asked.
class ChartsWindow : public ReportView {
public:
  std::vector<std::string> calls;
  std::pair<int, int> overviewSize{400, 300};
  bool givesPictures = true;
  bool shown = true;

  std::vector<std::uint8_t> ChartPicture(int chart, int widthPx, int heightPx) override {
    calls.push_back("ChartPicture " + std::to_string(chart) + " " + std::to_string(widthPx) + "x" +
                    std::to_string(heightPx));
    if (!givesPictures) return {};
    const std::string png = MakePng(widthPx, heightPx, static_cast<std::uint8_t>(chart));
    return {png.begin(), png.end()};
  }
  std::pair<int, int> ChartSize(int chart) override {
    return chart == 4 ? overviewSize : std::pair<int, int>{0, 0};
  }
  void DrawResultGraph(int kind) override {
    calls.push_back("DrawResultGraph " + std::to_string(kind));
  }
  void FillResultForm() override { calls.push_back("FillResultForm"); }
  void ClearResultCharts() override { calls.push_back("ClearResultCharts"); }
  void ShowReport() override { calls.push_back("ShowReport"); }
  void ShowReportPage(bool finished) override {
    calls.push_back(finished ? "ShowReportPage finished" : "ShowReportPage interrupted");
  }
  bool MainWindowShown() override { return shown; }
  char DecimalMark() override { return ','; }

  int Count(const std::string &call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

class ReportBuilderTest : public ::testing::Test {
protected:
  ReportBuilderTest() {
    MakeSectionProject(state, "KORkel", true);
    windows.AttachTo(state);
    state.Windows.report = &charts;
    fs::create_directories(dir.File("Report"));
    state.Paths.Datapath = dir.path();
    state.Paths.JournalDir = journals.path();
    state.Paths.ProjectFile = dir.Write("Proef.kel", "[Projectsettings]\r\nName=Proef.kel\r\n");
  }
  // The engine's general results: 250 g at the start, 248.75 g at the end.
  static std::int16_t Engine(std::array<float, 7> &v) {
    v = {0.25f, 0.24875f, 30, 100.5f, 80.25f, 0.05f, 0.1875f};
    return 1;
  }
  std::string ReportFile(const std::string &name) { return dir.File("Report/" + name); }
  // A document read from a report file.
  static ReportDocument Read(const std::string &path) {
    ReportDocument doc;
    EXPECT_EQ(ReadRtf(TempDir::Read(path), doc), RtfReadError::None) << path;
    return doc;
  }
  bool HasPlaceholderText(const ReportDocument &doc) {
    for (const std::string &line : doc.Lines())
      if (line.size() > 2 && line.front() == '[' && line.back() == ']') return true;
    return false;
  }
  int Pictures(const ReportDocument &doc) {
    int n = 0;
    for (const ReportBlock &b : doc.Blocks()) n += b.kind == ReportBlock::Kind::Picture;
    return n;
  }

  TempDir dir;
  TempDir journals;
  AppState state;
  RecordingWindows windows;
  ChartsWindow charts;
  ReportBuilder builder{state, Engine};
};

TEST_F(ReportBuilderTest, AFinishedRunGivesInputResultsAndPictures) {
  const float alpha0 = state.Results.ResSurface[0].Alpha;
  ASSERT_TRUE(builder.MakeReport(true, false));
  const ReportDocument &doc = builder.Document();
  EXPECT_FALSE(HasPlaceholderText(doc));
  EXPECT_EQ(Pictures(doc), 10);
  EXPECT_EQ(doc.Lines()[0], "") << "the first line of a report is empty";
  EXPECT_TRUE(state.Program.ResultsFinal);
  EXPECT_FALSE(state.Program.ReportChanged) << "a built report holds no edits";
  EXPECT_EQ(state.Results.ResSurface[0].Alpha, alpha0) << "the results stay as recorded";
  EXPECT_EQ(windows.Count("SetStatus"), 1);

  // The overview at its own size, the map at 8000 by 6000 twips, each graph of the edition
  // drawn in turn at 8000 by 4000 twips, and graph kind 1 shown again at the end.
  std::vector<std::string> expected{"ClearResultCharts", "ShowReport", "FillResultForm",
                                    "ChartPicture 4 400x300", "ChartPicture 3 533x400"};
  for (int kind = 1; kind <= 8; ++kind) {
    expected.push_back("DrawResultGraph " + std::to_string(kind));
    expected.push_back("ChartPicture 5 533x266");
  }
  expected.insert(expected.end(), {"DrawResultGraph 1", "ShowReport", "ShowReportPage finished"});
  EXPECT_EQ(charts.calls, expected);

  std::vector<std::string> sizes;
  for (const ReportBlock &b : doc.Blocks())
    if (b.kind == ReportBlock::Kind::Picture)
      sizes.push_back(std::to_string(b.picture.widthTwips) + "x" +
                      std::to_string(b.picture.heightTwips));
  ASSERT_EQ(sizes.size(), 10u);
  EXPECT_EQ(sizes[0], "6000x4500");
  EXPECT_EQ(sizes[1], "8000x6000");
  EXPECT_EQ(sizes[2], "8000x4000");

  // The report's rich text reads back as the same document, pictures and all.
  ReportDocument read;
  ASSERT_EQ(ReadRtf(WriteRtf(doc), read), RtfReadError::None);
  EXPECT_EQ(read.Dump(), doc.Dump());
}

TEST_F(ReportBuilderTest, EachEditionDrawsItsOwnGraphs) {
  struct Case {
    const char *edition;
    std::vector<int> kinds;
  };
  const Case cases[] = {{"KAVkel", {1, 2, 3, 4, 5, 6, 7, 8}},
                        {"MOPkel", {1, 2, 3, 4, 6, 7}},
                        {"VELNAkel", {1, 2, 3, 4, 6, 7}},
                        {"KIMRAkel", {1, 4, 5, 6, 7, 8}}};
  for (const Case &c : cases) {
    MakeSectionProject(state, c.edition, false);
    charts.calls.clear();
    ASSERT_TRUE(builder.MakeReport(true, false)) << c.edition;
    std::vector<int> drawn;
    for (const std::string &call : charts.calls)
      if (call.rfind("DrawResultGraph ", 0) == 0) drawn.push_back(std::stoi(call.substr(16)));
    ASSERT_FALSE(drawn.empty());
    drawn.pop_back(); // kind 1 again at the end
    EXPECT_EQ(drawn, c.kinds) << c.edition;
    EXPECT_EQ(Pictures(builder.Document()), static_cast<int>(c.kinds.size()) + 2) << c.edition;
    EXPECT_FALSE(HasPlaceholderText(builder.Document())) << c.edition;
  }
  EXPECT_TRUE(windows.messages.empty()) << "an unedited report is rebuilt without a question";
}

TEST_F(ReportBuilderTest, AnInterruptedRunLeavesTheCalculationPageInFront) {
  ASSERT_TRUE(builder.MakeReport(false, false));
  EXPECT_FALSE(state.Program.ResultsFinal);
  EXPECT_FALSE(state.Program.ReportChanged);
  EXPECT_EQ(charts.calls.back(), "ShowReportPage interrupted");
}

TEST_F(ReportBuilderTest, WithoutGeneralResultsTheReportStaysEmpty) {
  ReportBuilder failing(state, [](std::array<float, 7> &) -> std::int16_t { return 100; });
  state.Program.ResultsFinal = true;
  EXPECT_FALSE(failing.MakeReport(true, false));
  EXPECT_FALSE(failing.Document().HasContent());
  EXPECT_FALSE(state.Program.ResultsFinal);
  EXPECT_FALSE(state.Program.ReportChanged);
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "M44");
  EXPECT_EQ(windows.messages[0].title, "C14");
  EXPECT_EQ(windows.messages[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(windows.Count("SetStatus"), 0) << "the status bar is left as it was";
  EXPECT_EQ(charts.Count("ShowReportPage finished"), 0);
}

// A placeholder is never left for the reader: a chart that gives no picture, or an overview
// with no size yet, takes its place out of the report, and only that place.
TEST_F(ReportBuilderTest, APictureThatCannotBeMadeTakesItsPlaceholderOut) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  const std::size_t lines = builder.Document().Lines().size();

  charts.givesPictures = false;
  ASSERT_TRUE(builder.MakeReport(true, false));
  EXPECT_EQ(Pictures(builder.Document()), 0);
  EXPECT_FALSE(HasPlaceholderText(builder.Document()));
  EXPECT_EQ(builder.Document().Lines().size(), lines) << "nothing but the placeholders went";

  charts.givesPictures = true;
  charts.overviewSize = {0, 0};
  ASSERT_TRUE(builder.MakeReport(true, false));
  EXPECT_EQ(Pictures(builder.Document()), 9);
  EXPECT_FALSE(HasPlaceholderText(builder.Document()));
  EXPECT_EQ(charts.Count("ChartPicture 4 0x0"), 0) << "no picture asked of a chart without size";
}

TEST_F(ReportBuilderTest, WhileTheMainWindowIsHiddenTheInputIsLeftOut) {
  charts.shown = false;
  ASSERT_TRUE(builder.MakeReport(true, false));
  EXPECT_EQ(charts.Count("ChartPicture 4 400x300"), 0) << "no overview without its place";
  EXPECT_EQ(Pictures(builder.Document()), 8);
}

TEST_F(ReportBuilderTest, RegeneratingFollowsTheStateOfTheResults) {
  state.Program.ResultsFinal = true;
  ASSERT_TRUE(builder.RefreshReport());
  EXPECT_TRUE(state.Program.ResultsFinal);
  EXPECT_EQ(Pictures(builder.Document()), 10);

  state.Program.ReportChanged = false;
  state.Program.ResultsFinal = false;
  state.Program.CalcPaused = true;
  ASSERT_TRUE(builder.RefreshReport());
  EXPECT_FALSE(state.Program.ResultsFinal);
  EXPECT_EQ(charts.calls.back(), "ShowReportPage interrupted");

  // No results: the input alone with the picture it has without a run (the product's
  // overview), no map and no graph, the result arrays emptied.
  state.Program.ReportChanged = false;
  state.Program.CalcPaused = false;
  charts.calls.clear();
  ASSERT_TRUE(builder.RefreshReport());
  EXPECT_EQ(Pictures(builder.Document()), 1);
  EXPECT_FALSE(HasPlaceholderText(builder.Document()));
  EXPECT_EQ(charts.Count("ChartPicture 4 400x300"), 1);
  EXPECT_EQ(charts.Count("ChartPicture 3 533x400"), 0);
  for (const std::string &call : charts.calls)
    EXPECT_NE(call.rfind("DrawResultGraph", 0), 0u) << call;
  EXPECT_FALSE(state.Program.ReportChanged);
  EXPECT_EQ(state.Results.ResTemp[0].Mean, 0);
  EXPECT_EQ(state.Results.NrResults, 0) << "no output is recorded any more";

  // A report loaded from its file without the run's results (a reopened project) is final
  // but holds nothing to build results from: the input section again.
  state.Program.ResultsFinal = true;
  ASSERT_TRUE(builder.RefreshReport());
  EXPECT_EQ(Pictures(builder.Document()), 1);
  EXPECT_EQ(charts.Count("ShowReportPage finished"), 0);

  // Charts that give no picture: the input without any placeholder text.
  charts.givesPictures = false;
  ASSERT_TRUE(builder.RefreshReport());
  EXPECT_EQ(Pictures(builder.Document()), 0);
  EXPECT_FALSE(HasPlaceholderText(builder.Document()));
}

// A report the user edited is asked about before it is replaced; whatever is answered, also a
// save dialog that is cancelled, the new report is built with the run's results.
TEST_F(ReportBuilderTest, ABuildAfterTheUsersEditsAsksAndAlwaysGoesOn) {
  struct Case {
    MsgAnswer answer;
    std::optional<std::string> dialog; // the save dialog's answer after Yes
    bool saved;
  };
  const Case cases[] = {
      {MsgAnswer::No, std::nullopt, false},
      {MsgAnswer::Yes, std::nullopt, false}, // the save was cancelled
      {MsgAnswer::Yes, std::string("/elders/Bewaard.rtf"), true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    fs::remove(ReportFile("Bewaard.rtf"));
    ASSERT_TRUE(builder.MakeReport(false, false));
    builder.Document().AddReportLine("Notitie van de gebruiker");
    state.Program.ReportChanged = true; // the user typed in the report
    const std::string edited = builder.Document().Dump();
    windows.messages.clear();
    windows.answers = {c.answer};
    windows.fileAnswers = {c.dialog};
    EXPECT_TRUE(builder.MakeReport(true, false));
    // Saved from elsewhere into the report folder: the user is told where it went.
    ASSERT_EQ(windows.messages.size(), c.saved ? 2u : 1u);
    if (c.saved) {
      EXPECT_EQ(windows.messages[1].text,
                "Het rapport is opgeslagen in de rapportmap van de gegevensmap: " +
                    ReportFile("Bewaard.rtf"));
    }
    EXPECT_EQ(windows.messages[0].text, "M49");
    EXPECT_EQ(windows.messages[0].title, "C21");
    EXPECT_EQ(windows.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(FileExists(ReportFile("Bewaard.rtf")), c.saved);
    if (c.saved) {
      EXPECT_EQ(Read(ReportFile("Bewaard.rtf")).Dump(), edited);
    }
    EXPECT_NE(builder.Document().Dump(), edited) << "the new report replaced the edited one";
    EXPECT_EQ(Pictures(builder.Document()), 10);
    EXPECT_TRUE(state.Program.ResultsFinal);
    EXPECT_FALSE(state.Program.ReportChanged);
    EXPECT_EQ(charts.calls.back(), "ShowReportPage finished");
  }
  // Clearing asks the same way, and an empty or unedited report asks nothing.
  state.Program.ReportChanged = true;
  windows.messages.clear();
  windows.answers = {MsgAnswer::No};
  builder.ClearReport();
  EXPECT_EQ(windows.messages.size(), 1u);
  EXPECT_FALSE(builder.Document().HasContent());
  EXPECT_FALSE(state.Program.ResultsFinal || state.Program.ReportChanged);
  state.Program.ReportChanged = true;
  builder.ClearReport();
  ASSERT_TRUE(builder.MakeReport(true, false));
  builder.ClearReport();
  EXPECT_EQ(windows.messages.size(), 1u);
}

TEST(ReportNameTest, TakesTheProjectNameUpToItsFirstPoint) {
  const std::pair<const char *, const char *> cases[] = {
      {"Default.kel", "Default.rtf"},
      {"proef.2025.kel", "proef.rtf"},
      {"/data/versie.2/Koel.kel", "Koel.rtf"}, // a point in a folder name changes nothing
      {"C:\\Data\\v1.0\\Koel.kel", "Koel.rtf"},
      {"zonder", "zonder.rtf"},
      {"", "default.rtf"},
      {".kel", "default.rtf"},
  };
  for (const auto &[project, report] : cases) EXPECT_EQ(ReportNameFor(project), report) << project;
}

TEST_F(ReportBuilderTest, ClearingNamesTheReportAfterTheProjectInTheFolderOnDisk) {
  fs::remove_all(dir.File("Report"));
  fs::create_directories(dir.File("report"));
  state.Doc.Project.Name = "Koel.proef.kel";
  builder.ClearReport();
  EXPECT_EQ(state.Doc.Project.ReportName, "Koel.rtf");
  EXPECT_EQ(state.Paths.ReportFile, dir.File("report/Koel.rtf"));
}

TEST_F(ReportBuilderTest, SaveWritesTheReportAndRecordsItInTheProject) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  state.Doc.Project.Date = "vroeger";
  state.Program.ReportChanged = true; // edited by the user
  ASSERT_TRUE(builder.SaveReport());
  EXPECT_TRUE(windows.messages.empty()) << "a new file is not asked about";
  const std::string file = ReportFile("Proef.rtf");
  EXPECT_EQ(Read(file).Dump(), builder.Document().Dump());
  EXPECT_EQ(ReadIniValue(state, state.Paths.ProjectFile, "Projectsettings", "ReportName"),
            "Proef.rtf");
  EXPECT_EQ(ReadIniValue(state, state.Paths.ProjectFile, "Projectsettings", "Date"), "vroeger");
  EXPECT_NE(state.Doc.Project.Date, "vroeger");
  EXPECT_FALSE(state.Program.ReportChanged) << "the edits are saved";

  // An existing file is replaced only after Yes.
  const std::string first = TempDir::Read(file);
  builder.Document().AddReportLine("Extra");
  windows.answers = {MsgAnswer::No};
  EXPECT_FALSE(builder.SaveReport());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "M1" + file + "\r\nM3");
  EXPECT_EQ(windows.messages[0].title, "B32");
  EXPECT_EQ(TempDir::Read(file), first);
  windows.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(builder.SaveReport());
  EXPECT_EQ(Read(file).Lines().back(), "Extra");
}

TEST_F(ReportBuilderTest, AReportWithoutAUsableNameIsSavedUnderTheProjectsName) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  state.Doc.Project.Name = "Proef.kel";
  for (const char *name : {"", "../Elders.rtf", "Report/Sub.rtf"}) {
    SCOPED_TRACE(name);
    fs::remove(ReportFile("Proef.rtf"));
    state.Doc.Project.ReportName = name;
    ASSERT_TRUE(builder.SaveReport());
    EXPECT_TRUE(windows.messages.empty()) << windows.messages[0].text;
    EXPECT_EQ(state.Doc.Project.ReportName, "Proef.rtf");
    EXPECT_TRUE(fs::exists(ReportFile("Proef.rtf")));
  }
  EXPECT_FALSE(fs::exists(dir.File("Elders.rtf")));
}

TEST_F(ReportBuilderTest, AFailedWriteSaysSoAndKeepsTheOldFile) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  const std::string file = dir.Write("Report/Proef.rtf", "old report");
  state.Program.ReportChanged = true;
  ::chmod(file.c_str(), 0444);
  windows.answers = {MsgAnswer::Yes};
  EXPECT_FALSE(builder.SaveReport());
  ASSERT_EQ(windows.messages.size(), 2u);
  EXPECT_EQ(windows.messages[1].text.rfind("M27" + file, 0), 0u) << windows.messages[1].text;
  EXPECT_EQ(windows.messages[1].icon, MsgIcon::Critical);
  EXPECT_EQ(TempDir::Read(file), "old report");
  EXPECT_TRUE(state.Program.ReportChanged) << "the edits are not saved";
  ::chmod(file.c_str(), 0644);

  // No report folder at all.
  fs::remove_all(dir.File("Report"));
  windows.messages.clear();
  EXPECT_FALSE(builder.SaveReport());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text.rfind("M27", 0), 0u);
}

// The report and its record in the project file are one save: with a project file that may
// not be written, neither changes and one message says why.
TEST_F(ReportBuilderTest, AReportIsNotSavedWhenItsProjectFileCannotBe) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  const std::string project = TempDir::Read(state.Paths.ProjectFile);
  ::chmod(state.Paths.ProjectFile.c_str(), 0444);
  EXPECT_FALSE(builder.SaveReport());
  ::chmod(state.Paths.ProjectFile.c_str(), 0644);
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text.rfind("M27" + state.Paths.ProjectFile, 0), 0u)
      << windows.messages[0].text;
  EXPECT_FALSE(fs::exists(ReportFile("Proef.rtf")));
  EXPECT_EQ(TempDir::Read(state.Paths.ProjectFile), project);
}

// A report save cut off between its two renames is completed when the project is read next.
TEST_F(ReportBuilderTest, AReportSaveCutOffIsCompletedByTheNextRead) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  const std::string report = ReportFile("Proef.rtf");
  for (std::size_t stop = 0; stop <= 2; ++stop) {
    SCOPED_TRACE(stop);
    fs::remove(report);
    dir.Write("Proef.kel", "[Projectsettings]\r\nName=Proef.kel\r\n");
    SaveHooks().stopAfterRename = [stop](std::size_t renamed) { return renamed == stop; };
    EXPECT_FALSE(builder.SaveReport());
    SaveHooks().stopAfterRename = nullptr;
    ASSERT_TRUE(ReadProjectSettings(state, state.Paths.ProjectFile));
    EXPECT_EQ(Read(report).Dump(), builder.Document().Dump());
    EXPECT_EQ(state.Doc.Project.ReportName, "Proef.rtf");
    for (const auto &e : fs::recursive_directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().rfind(".", 0), std::string::npos) << e.path();
  }
}

// A report is not written through a link out of the data folder: a linked report file or
// report folder, or a link to nothing.
TEST_F(ReportBuilderTest, AReportIsNotWrittenThroughALinkOut) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  TempDir outside;
  const std::string elsewhere = outside.Write("Proef.rtf", "buiten");
  const std::string report = ReportFile("Proef.rtf");
  const std::string project = TempDir::Read(state.Paths.ProjectFile);
  struct Case {
    const char *what;
    std::string link, to;
  };
  const Case cases[] = {
      {"file", report, elsewhere},
      {"folder", dir.File("Report"), outside.path()},
      {"nothing", report, outside.File("nergens/Proef.rtf")},
  };
  // Refused with its message before the question whether to replace the file: the report's
  // own save, and the project's save of its report.
  for (const bool withProject : {false, true})
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withProject ? ", with the project" : ""));
      fs::remove_all(dir.File("Report"));
      if (c.link == report) fs::create_directories(dir.File("Report"));
      fs::create_symlink(c.to, c.link);
      windows.messages.clear();
      windows.answers = {MsgAnswer::Yes};
      EXPECT_FALSE(withProject ? builder.SaveWithProject() : builder.SaveReport());
      EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
      EXPECT_FALSE(fs::exists(outside.File("nergens")));
      ASSERT_EQ(windows.messages.size(), 1u);
      EXPECT_EQ(windows.messages[0].text.rfind("M27" + report, 0), 0u) << windows.messages[0].text;
      EXPECT_EQ(windows.messages[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(TempDir::Read(state.Paths.ProjectFile), project);
      fs::remove(c.link);
    }
}

// The project's save of its report asks only before replacing another file: the report's own
// file (loaded with the project, or saved under a new name just before) is no other file.
TEST_F(ReportBuilderTest, TheProjectsSaveReplacesItsOwnReportWithoutAQuestion) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  // Another project's report of the same name: asked about, No keeps it.
  ReportDocument stored;
  stored.AddReportLine("Another project's report");
  const std::string other = dir.Write("Report/Proef.rtf", WriteRtf(stored));
  windows.answers = {MsgAnswer::No};
  EXPECT_FALSE(builder.SaveWithProject());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "M1" + other + "\r\nM3");
  EXPECT_EQ(TempDir::Read(other), WriteRtf(stored));

  // Saved under a new name by the report's own command, then with the project: no question.
  windows.messages.clear();
  windows.fileAnswers = {ReportFile("Eigen.rtf")};
  ASSERT_TRUE(builder.SaveAsReport());
  builder.Document().AddReportLine("Later");
  ASSERT_TRUE(builder.SaveWithProject());
  EXPECT_TRUE(windows.messages.empty()) << windows.messages[0].text;
  EXPECT_EQ(Read(ReportFile("Eigen.rtf")).Lines().back(), "Later");

  // The report loaded with the project is its own as well.
  ASSERT_TRUE(builder.LoadReport(other));
  state.Doc.Project.ReportName = "Proef.rtf";
  ASSERT_TRUE(builder.SaveWithProject());
  EXPECT_TRUE(windows.messages.empty()) << windows.messages[0].text;
  // The report's own save command still asks before replacing its file.
  windows.answers = {MsgAnswer::No};
  EXPECT_FALSE(builder.SaveReport());
  EXPECT_EQ(windows.messages.size(), 1u);
}

TEST_F(ReportBuilderTest, SaveAsTakesTheChosenNameInTheReportFolder) {
  ASSERT_TRUE(builder.MakeReport(true, false));
  const std::string old = dir.Write("Report/Nieuw.rtf", "old report");
  // Chosen in another folder: the file of that name in the report folder is replaced only
  // after Yes.
  windows.fileAnswers = {std::string("/ergens/anders/Nieuw.rtf")};
  windows.answers = {MsgAnswer::No};
  EXPECT_FALSE(builder.SaveAsReport());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "M1" + old + "\r\nM3");
  EXPECT_EQ(windows.messages[0].title, "B32");
  EXPECT_EQ(TempDir::Read(old), "old report");
  EXPECT_EQ(state.Doc.Project.ReportName, "Proef.rtf");
  windows.fileRequests.clear();
  windows.messages.clear();
  windows.fileAnswers = {std::string("/ergens/anders/Nieuw.rtf")};
  windows.answers = {MsgAnswer::Yes};
  ASSERT_TRUE(builder.SaveAsReport());
  // The user is told where the report went.
  ASSERT_EQ(windows.messages.size(), 2u);
  EXPECT_EQ(windows.messages[1].text,
            "Het rapport is opgeslagen in de rapportmap van de gegevensmap: " + old);
  EXPECT_EQ(windows.messages[1].title, "B32");
  ASSERT_EQ(windows.fileRequests.size(), 1u);
  const FileDialogRequest &r = windows.fileRequests[0];
  EXPECT_EQ(r.title, "B32");
  EXPECT_EQ(r.folder, dir.File("Report"));
  EXPECT_EQ(r.fileName, "Proef.rtf");
  EXPECT_EQ(r.filter, "RTF report (*.rtf)|*.rtf");
  EXPECT_EQ(state.Doc.Project.ReportName, "Nieuw.rtf");
  EXPECT_EQ(state.Paths.ReportFile, old);
  EXPECT_EQ(Read(old).Dump(), builder.Document().Dump()) << "the old file is replaced";
  EXPECT_EQ(ReadIniValue(state, state.Paths.ProjectFile, "Projectsettings", "ReportName"),
            "Nieuw.rtf");
  EXPECT_EQ(ReadIniValue(state, state.Paths.ProjectFile, "Projectsettings", "Date"),
            state.Doc.Project.Date);

  windows.fileAnswers = {std::nullopt};
  EXPECT_FALSE(builder.SaveAsReport());
  EXPECT_EQ(state.Doc.Project.ReportName, "Nieuw.rtf");
  // A name typed without extension is a report file; chosen in the report folder, nothing more
  // is said.
  windows.messages.clear();
  windows.fileAnswers = {ReportFile("Derde")};
  ASSERT_TRUE(builder.SaveAsReport());
  EXPECT_TRUE(windows.messages.empty()) << windows.messages[0].text;
  EXPECT_EQ(state.Doc.Project.ReportName, "Derde.rtf");
  EXPECT_TRUE(fs::exists(ReportFile("Derde.rtf")));
  // A new name chosen elsewhere: nothing to ask, only where the report went.
  windows.fileAnswers = {std::string("/ergens/anders/Vierde.rtf")};
  ASSERT_TRUE(builder.SaveAsReport());
  EXPECT_TRUE(fs::exists(ReportFile("Vierde.rtf")));
  EXPECT_FALSE(fs::exists("/ergens/anders/Vierde.rtf"));
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text,
            "Het rapport is opgeslagen in de rapportmap van de gegevensmap: " +
                ReportFile("Vierde.rtf"));
}

TEST_F(ReportBuilderTest, OpenTakesTheFileOfTheChosenNameFromTheReportFolder) {
  ReportDocument stored;
  stored.AddReportLine("Bewaard rapport");
  dir.Write("Report/Oud.rtf", WriteRtf(stored));
  ASSERT_TRUE(builder.MakeReport(true, false));
  state.Program.CalcPaused = false;
  state.Program.ReportChanged = true;

  // A changed report: Cancel stops before the dialog.
  windows.answers = {MsgAnswer::Cancel};
  EXPECT_FALSE(builder.OpenReport());
  EXPECT_TRUE(windows.fileRequests.empty());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "M29Proef.rtf");
  EXPECT_EQ(windows.messages[0].title, "B34");

  // No: the file of that name in the report folder is opened, wherever it was chosen.
  windows.answers = {MsgAnswer::No};
  windows.fileAnswers = {std::string("/elders/Oud.rtf")};
  ASSERT_TRUE(builder.OpenReport());
  EXPECT_EQ(windows.fileRequests.back().filter, "RTF report (*.rtf)|*.rtf");
  EXPECT_EQ(builder.Document().Dump(), stored.Dump());
  EXPECT_FALSE(state.Program.ReportChanged);
  EXPECT_FALSE(state.Program.ResultsFinal);
  EXPECT_EQ(state.Doc.Project.ReportName, "Proef.rtf") << "the project keeps its report name";
  EXPECT_EQ(state.Results.NrResults, 3) << "the results stay";

  // A later save writes under the project's own name, and asks before replacing it.
  dir.Write("Report/Proef.rtf", "the project's report");
  windows.messages.clear();
  EXPECT_FALSE(builder.SaveReport());
  EXPECT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(TempDir::Read(ReportFile("Proef.rtf")), "the project's report");
}

TEST_F(ReportBuilderTest, AReportThatDoesNotOpenChangesNothing) {
  dir.Write("Report/Kapot.rtf", "geen rapport");
  ASSERT_TRUE(builder.MakeReport(true, false));
  const std::string before = builder.Document().Dump();
  state.Program.ReportChanged = true;
  for (const char *chosen : {"/elders/Kapot.rtf", "/elders/Ontbreekt.rtf"}) {
    windows.answers = {MsgAnswer::No};
    windows.fileAnswers = {std::string(chosen)};
    EXPECT_FALSE(builder.OpenReport()) << chosen;
    EXPECT_EQ(builder.Document().Dump(), before) << chosen;
    EXPECT_TRUE(state.Program.ResultsFinal && state.Program.ReportChanged) << chosen;
    EXPECT_EQ(state.Results.NrResults, 3);
  }
}

// A report chosen in another folder is read from the report folder, and the user is told so;
// a name the report folder does not hold is named, and a file there that is no report too. The
// report, its flags and the results then stay as they were.
TEST_F(ReportBuilderTest, OpenSaysWhereTheReportIsReadFromAndWhatIsMissing) {
  ReportDocument inReport, outside;
  inReport.AddReportLine("Rapport uit de rapportmap");
  outside.AddReportLine("Rapport van elders");
  dir.Write("Report/Elders.rtf", WriteRtf(inReport));
  dir.Write("Report/Kapot.rtf", "geen rapport");
  for (const char *name : {"buiten/Elders.rtf", "buiten/Alleen.rtf", "buiten/Kapot.rtf"})
    dir.Write(name, WriteRtf(outside));
  struct Shown {
    std::string text;
    MsgIcon icon;
  };
  struct Case {
    std::string chosen;
    bool opened;
    std::vector<Shown> shown; // every message, titled Button(34)
  };
  const std::string elders = ReportFile("Elders.rtf"), alleen = ReportFile("Alleen.rtf"),
                    kapot = ReportFile("Kapot.rtf"), weg = ReportFile("Weg.rtf");
  const Case cases[] = {
      {dir.File("buiten/Elders.rtf"), true, {{"M78" + elders, MsgIcon::Information}}},
      {dir.File("buiten/Alleen.rtf"),
       false,
       {{"M2" + alleen + "\r\nM78" + alleen, MsgIcon::Exclamation}}},
      {dir.File("buiten/Kapot.rtf"),
       false,
       {{"M78" + kapot, MsgIcon::Information}, {"M48" + kapot, MsgIcon::Critical}}},
      {elders, true, {}},
      {weg, false, {{"M2" + weg, MsgIcon::Exclamation}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chosen);
    ASSERT_TRUE(builder.MakeReport(true, false));
    const std::string built = builder.Document().Dump(); // dated to the second of the build
    state.Program.ReportChanged = false;
    windows.messages.clear();
    windows.fileAnswers = {c.chosen};
    const std::string own = state.Doc.Project.ReportName;
    EXPECT_EQ(builder.OpenReport(), c.opened);
    EXPECT_EQ(builder.Document().Dump(), c.opened ? inReport.Dump() : built);
    EXPECT_EQ(state.Program.ResultsFinal, !c.opened);
    EXPECT_EQ(state.Doc.Project.ReportName, own) << "the project keeps its report name";
    ASSERT_EQ(windows.messages.size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(windows.messages[i].text, c.shown[i].text);
      EXPECT_EQ(windows.messages[i].icon, c.shown[i].icon);
      // A file that cannot be read is told as every such file, the rest by the command.
      EXPECT_EQ(windows.messages[i].title, c.shown[i].icon == MsgIcon::Critical ? "C8" : "B34");
    }
  }
  EXPECT_FALSE(fs::exists(alleen)) << "nothing is copied into the report folder";
}

TEST_F(ReportBuilderTest, LoadingTheProjectsReport) {
  ReportDocument stored;
  stored.AddReportLine("Rapport van het project");
  const std::string good = dir.Write("Report/Proef.rtf", WriteRtf(stored));
  const std::string bad = dir.Write("Report/Kapot.rtf", "geen rapport");
  ASSERT_TRUE(builder.LoadReport(good));
  EXPECT_EQ(builder.Document().Dump(), stored.Dump());
  EXPECT_FALSE(builder.LoadReport(bad));
  EXPECT_EQ(builder.Document().Dump(), stored.Dump());
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].text, "M48" + bad);
}

TEST_F(ReportBuilderTest, StoringAfterTheBuild) {
  ASSERT_TRUE(builder.MakeReport(true, true));
  EXPECT_FALSE(state.Program.ReportChanged) << "stored";
  EXPECT_EQ(Read(ReportFile("Proef.rtf")).Dump(), builder.Document().Dump());
  EXPECT_TRUE(windows.fileRequests.empty());

  // The file exists: a name is asked for; Cancel leaves the file as it was.
  const std::string first = TempDir::Read(ReportFile("Proef.rtf"));
  windows.fileAnswers = {std::nullopt};
  ASSERT_TRUE(builder.MakeReport(true, true));
  EXPECT_EQ(windows.fileRequests.size(), 1u);
  EXPECT_EQ(TempDir::Read(ReportFile("Proef.rtf")), first);
  EXPECT_TRUE(state.Program.ResultsFinal);
}

} // namespace
} // namespace caldon
