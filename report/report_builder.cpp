#include "report/report_builder.h"

#include "calc/calc_settings.h"
#include "calc/engine_calls.h"
#include "calc/engine_messages.h"
#include "model/app_state.h"
#include "model/file_common.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "report/rtf_reader.h"
#include "report/rtf_writer.h"

namespace caldon {

namespace {

// One name for the report files, in the save and the open dialog alike.
constexpr const char *kReportFilter = "RTF report (*.rtf)|*.rtf";

std::int16_t AskTheEngine(AppState &state, std::array<float, 7> &values) {
  EngineCalls engine(state);
  EngineValues v{};
  const std::int16_t result = engine.GetGeneralResults(v);
  if (result == kEngineOk) std::copy(v.begin() + 1, v.begin() + 8, values.begin());
  return result;
}

// The report file read into a document; false (the document untouched) when it cannot be
// read or is no report.
bool ReadReportFile(const std::string &path, ReportDocument &doc) {
  std::string bytes;
  if (ReadFileBytes(path, bytes) != FileStatus::Ok) return false;
  ReportDocument read;
  if (ReadRtf(bytes, read) != RtfReadError::None) return false;
  doc = std::move(read);
  return true;
}

} // namespace

std::string ReportNameFor(std::string_view projectName) {
  const std::string title = FileTitleOf(projectName);
  const std::string base = title.substr(0, title.find('.'));
  return IsBlank(base) ? std::string(kDefaultReportName) : base + ".rtf";
}

std::string ReportPathFor(std::string_view datapath, std::string_view reportName) {
  return DataFilePath(datapath, kReportFolder, reportName);
}

std::vector<ReportPictureSpec> ReportPictures(std::string_view edition) {
  std::vector<ReportPictureSpec> pictures{{"[Wiregraph]", 4, 0, 0, 0},
                                          {"[Anigraph]", 3, 0, 8000, 6000}};
  for (const ReportGraph &graph : EditionOf(edition).reportGraphs)
    pictures.push_back({graph.placeholder, 5, graph.kind, 8000, 4000});
  return pictures;
}

ReportBuilder::ReportBuilder(AppState &state, GeneralResultsSource source)
    : state_(state), source_(std::move(source)) {
  if (!source_)
    source_ = [this](std::array<float, 7> &values) { return AskTheEngine(state_, values); };
}

ReportContext ReportBuilder::Context() const {
  ReportView &view = state_.Windows.Report();
  ReportContext c = ReportContext::Now(state_.Program.Language);
  c.decimalMark = view.DecimalMark();
  c.windowVisible = view.MainWindowShown();
  return c;
}

void ReportBuilder::ClearReport() {
  ProgramState &program = state_.Program;
  const LanguageTables &t = program.Lang;
  // Only a report the user edited is asked about. Whatever is answered, and also when the save
  // dialog is cancelled, the clearing goes on: a build after a run never stops here.
  if (doc_.HasContent() && program.ReportChanged) {
    const MsgAnswer answer = state_.Windows.Prompt().Ask(t.Message[49], t.Caption[21],
                                                         MsgIcon::Exclamation, MsgButtons::YesNo);
    if (answer == MsgAnswer::Yes) SaveAsReport();
  }
  program.ResultsFinal = false;
  program.ReportChanged = false;
  doc_.Clear();
  ProjectRec &project = state_.Doc.Project;
  project.ReportName = ReportNameFor(project.Name);
  state_.Paths.ReportFile = ReportPathFor(state_.Paths.Datapath, project.ReportName);
  ReportView &view = state_.Windows.Report();
  view.ClearResultCharts();
  view.ShowReport();
}

bool ReportBuilder::MakeReport(bool final, bool save) {
  ClearReport();
  const LanguageTables &t = state_.Program.Lang;
  std::array<float, 7> engine{};
  if (source_(engine) != kEngineOk) {
    state_.Windows.Prompt().ShowMessage(t.Message[44], t.Caption[14], MsgIcon::None);
    return false;
  }
  const GeneralResults general = MakeGeneralResults(engine, state_.Program.Edition);
  ReportView &view = state_.Windows.Report();
  view.FillResultForm();
  WriteReportResults(state_, general, Context(), doc_);
  PutPictures();
  view.DrawResultGraph(1);
  view.ShowReport();
  view.ShowReportPage(final);
  state_.Program.ResultsFinal = final;
  state_.Program.ReportChanged = false; // a built report holds no edits of the user
  if (save) StoreReport();
  state_.Windows.Frame().SetStatus();
  return true;
}

void ReportBuilder::PutPictures() {
  ReportView &view = state_.Windows.Report();
  for (const ReportPictureSpec &spec : ReportPictures(state_.Program.Edition)) {
    const auto lines = doc_.Lines();
    if (std::find(lines.begin(), lines.end(), spec.placeholder) == lines.end()) continue;
    int widthTwips = spec.widthTwips;
    int heightTwips = spec.heightTwips;
    if (widthTwips == 0) {
      const auto [w, h] = view.ChartSize(spec.chart);
      widthTwips = w * kPictureTwipsPerPixel;
      heightTwips = h * kPictureTwipsPerPixel;
    }
    if (widthTwips <= 0 || heightTwips <= 0) continue;
    if (spec.graphKind > 0) view.DrawResultGraph(spec.graphKind);
    const std::vector<std::uint8_t> png = view.ChartPicture(
        spec.chart, widthTwips / kPictureTwipsPerPixel, heightTwips / kPictureTwipsPerPixel);
    // A chart that gives no picture leaves its placeholder in the text.
    auto picture =
        ReportPicture::FromPng(std::string(png.begin(), png.end()), widthTwips, heightTwips);
    if (picture) doc_.ReplacePlaceholder(spec.placeholder, std::move(*picture));
  }
}

bool ReportBuilder::RefreshReport() {
  // Results are built from what the result arrays hold; a report loaded from its file without
  // the run's results (a reopened project) gets the input section.
  const bool loaded = state_.Results.NrResults > 0;
  if (state_.Program.ResultsFinal && loaded) return MakeReport(true, false);
  if (state_.Program.CalcPaused && loaded) return MakeReport(false, false);
  ClearReport();
  ResizeResults(state_.Results);
  WriteReportInput(state_, Context(), doc_);
  state_.Windows.Report().ShowReport();
  return true;
}

// ---- The report file ------------------------------------------------------------------------

bool ReportBuilder::WriteReportFile(const std::string &path, const std::string &date) {
  FileBatch batch(state_);
  batch.Put(path, WriteRtf(doc_));
  if (!IsBlank(state_.Paths.ProjectFile)) {
    KeyedFileWriter &project = batch.For(state_.Paths.ProjectFile);
    project.Write(kProjectSection, "ReportName", state_.Doc.Project.ReportName);
    project.Write(kProjectSection, "Date", date);
  }
  return batch.Commit();
}

bool ReportBuilder::SaveReport() {
  const LanguageTables &t = state_.Program.Lang;
  ProjectRec &project = state_.Doc.Project;
  // A report without a name of its own is named after the project.
  if (!IsBareFileName(project.ReportName)) project.ReportName = ReportNameFor(project.Name);
  const std::string path = ReportPathFor(state_.Paths.Datapath, project.ReportName);
  state_.Paths.ReportFile = path;
  if (FileExists(path)) {
    const MsgAnswer answer =
        state_.Windows.Prompt().Ask(t.Message[1] + path + "\r\n" + t.Message[3], t.Button[32],
                                    MsgIcon::Exclamation, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) return false;
  }
  if (!WriteReportFile(path, project.Date)) return false;
  state_.Program.ReportChanged = false;
  state_.Windows.Report().ShowReport();
  UpdateProjectDate(state_);
  return true;
}

bool ReportBuilder::SaveAsReport() {
  const LanguageTables &t = state_.Program.Lang;
  ProjectRec &project = state_.Doc.Project;
  FileDialogRequest request;
  request.title = t.Button[32];
  request.folder = FindNoCase(state_.Paths.Datapath, kReportFolder);
  request.fileName = project.ReportName;
  request.filter = kReportFilter;
  const std::optional<std::string> chosen = state_.Windows.Prompt().SaveFileDialog(request);
  if (!chosen) return false;
  // Reports live in the report folder: only the chosen file's name is used.
  const std::string name = FileTitleOf(*chosen);
  if (!IsBareFileName(name)) return false;
  project.ReportName = name;
  state_.Paths.ReportFile = ReportPathFor(state_.Paths.Datapath, name);
  UpdateProjectDate(state_);
  const bool written = WriteReportFile(state_.Paths.ReportFile, project.Date);
  if (written) state_.Program.ReportChanged = false;
  state_.Windows.Report().ShowReport();
  return written;
}

bool ReportBuilder::OpenReport() {
  const LanguageTables &t = state_.Program.Lang;
  ProgramState &program = state_.Program;
  const ProjectRec &project = state_.Doc.Project;
  if (program.ReportChanged) {
    const MsgAnswer answer =
        state_.Windows.Prompt().Ask(t.Message[29] + project.ReportName, t.Button[34],
                                    MsgIcon::Exclamation, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::Cancel) return false;
    if (answer == MsgAnswer::Yes && !SaveAsReport()) return false;
  }
  FileDialogRequest request;
  request.title = t.Button[34];
  request.folder = FindNoCase(state_.Paths.Datapath, kReportFolder);
  request.fileName = project.ReportName;
  request.filter = kReportFilter;
  const std::optional<std::string> chosen = state_.Windows.Prompt().OpenFileDialog(request);
  if (!chosen) return false;
  // The file of the chosen name in the report folder; the project keeps its own report name.
  const std::string name = FileTitleOf(*chosen);
  if (!IsBareFileName(name)) return false;
  if (!ReadReportFile(ReportPathFor(state_.Paths.Datapath, name), doc_)) return false;
  program.ReportChanged = false;
  program.ResultsFinal = false;
  state_.Windows.Report().ShowReport();
  state_.Windows.Frame().SetStatus();
  return true;
}

bool ReportBuilder::LoadReport(const std::string &path) {
  if (!ReadReportFile(path, doc_)) {
    ShowFileMessage(state_, 48, path);
    return false;
  }
  state_.Windows.Report().ShowReport();
  return true;
}

void ReportBuilder::StoreReport() {
  ProjectRec &project = state_.Doc.Project;
  project.ReportName = ReportNameFor(project.Name);
  state_.Paths.ReportFile = ReportPathFor(state_.Paths.Datapath, project.ReportName);
  UpdateProjectDate(state_);
  const bool stored = FileExists(state_.Paths.ReportFile)
                          ? SaveAsReport()
                          : WriteReportFile(state_.Paths.ReportFile, project.Date);
  state_.Windows.Report().ShowReport();
  // A project without a file gets one; its save records the report's name with the rest.
  if (IsBlank(state_.Paths.ProjectFile)) state_.Windows.Frame().SaveProjectAs();
  // A report that was not stored stays marked as changed.
  if (stored) state_.Program.ReportChanged = false;
}

} // namespace caldon
