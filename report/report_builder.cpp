#include "report/report_builder.h"

#include <optional>

#include "calc/calc_settings.h"
#include "calc/engine_calls.h"
#include "calc/engine_messages.h"
#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/document_sequence.h"
#include "model/file_common.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/project_part.h"
#include "model/save_batch.h"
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

std::vector<ReportPictureSpec> ReportPictures(std::string_view edition) {
  std::vector<ReportPictureSpec> pictures{{"[Wiregraph]", 4, 0, 0, 0, false},
                                          {"[Anigraph]", 3, 0, 8000, 6000, true}};
  for (const ReportGraph &graph : EditionOf(edition).reportGraphs)
    pictures.push_back({graph.placeholder, 5, graph.kind, 8000, 4000, true});
  return pictures;
}

// The report file on the document sequence: kept in the data folder's report folder under the
// name chosen, opened from there whatever folder was chosen, and asked about with Yes, No and
// Cancel before a changed report is replaced.
class ReportBuilder::FilePart : public DocumentPart {
public:
  explicit FilePart(ReportBuilder &builder) : b_(builder), s_(builder.state_) {}

  // The report has no new command of its own (a new report is built, see RefreshReport).
  Titles titles() const override { return {0, 32, 32, 32}; }
  bool unsaved() const override { return s_.Program.ReportChanged; }
  std::string unsavedNameForOpen(int) const override { return s_.Doc.Project.ReportName; }
  MsgButtons unsavedButtons() const override { return MsgButtons::YesNoCancel; }

  FileDialogRequest openDialog(int) const override { return dialog(34); }
  // The file of the chosen name in the report folder; the project keeps its own report name. A
  // file chosen in another folder is told to be read from the report folder; a name that folder
  // does not hold, or a file that is no report, is said and leaves the report as it was.
  bool read(const std::string &chosen, int) override {
    const std::optional<Place> kept = place(chosen);
    if (!kept) return false;
    const LanguageTables &t = s_.Program.Lang;
    if (!OwnFolderFileThere(s_, kept->path, kept->elsewhere, t.Message[78] + kept->path,
                            t.Button[34]))
      return false;
    if (ReadReportFile(kept->path, b_.doc_)) return true;
    ShowFileMessage(s_, 48, kept->path);
    return false;
  }
  void showRead(int) override {
    // The report shown no longer belongs to the results in memory.
    s_.Program.ReportChanged = false;
    s_.Program.ResultsFinal = false;
    s_.Windows.Report().ShowReport();
  }

  std::string saveTarget() override {
    ProjectRec &project = s_.Doc.Project;
    // A report without a name of its own is named after the project.
    if (!IsBareFileName(project.ReportName)) project.ReportName = ReportNameFor(project.Name);
    s_.Paths.ReportFile = ReportPathFor(s_.Paths.Datapath, project.ReportName);
    return s_.Paths.ReportFile;
  }
  // The project file records the date as it stood; the project is dated today after the save.
  bool write(const std::string &path) override {
    if (!b_.WriteReportFile(path, s_.Doc.Project.Date)) return false;
    UpdateProjectDate(s_);
    return true;
  }
  void showWritten(bool saved) override {
    // A written report holds no unsaved edits.
    if (saved) s_.Program.ReportChanged = false;
    s_.Windows.Report().ShowReport();
    // The dates shown while it was written were those of the files before.
    s_.Windows.Frame().ShowProjectDates();
  }

  FileDialogRequest saveDialog() const override { return dialog(32); }
  std::string extension() const override { return "rtf"; }
  // Reports live in the report folder: only the chosen file's name is used.
  std::optional<Place> place(const std::string &chosen) const override {
    const std::string name = FileTitleOf(chosen);
    if (!IsBareFileName(name)) return std::nullopt;
    const std::string path = ReportPathFor(s_.Paths.Datapath, name);
    return Place{path, !SameFolder(FolderOf(chosen), FolderOf(path))};
  }
  bool writeAs(const std::string &path) override {
    ProjectRec &project = s_.Doc.Project;
    const std::string name = project.ReportName, file = s_.Paths.ReportFile;
    project.ReportName = FileTitleOf(path);
    s_.Paths.ReportFile = path;
    UpdateProjectDate(s_);
    if (b_.WriteReportFile(path, project.Date)) return true;
    project.ReportName = name;
    s_.Paths.ReportFile = file;
    return false;
  }
  std::string placedNote(const std::string &path) const override {
    return Say(s_, "Het rapport is opgeslagen in de rapportmap van de gegevensmap: ",
               "The report was saved in the report folder of the data folder: ") +
           path;
  }

private:
  FileDialogRequest dialog(int title) const {
    FileDialogRequest request;
    request.title = s_.Program.Lang.Button[title];
    request.folder = FindNoCase(s_.Paths.Datapath, kReportFolder);
    request.fileName = s_.Doc.Project.ReportName;
    request.filter = kReportFilter;
    return request;
  }

  ReportBuilder &b_;
  AppState &s_;
};

ReportBuilder::ReportBuilder(AppState &state, GeneralResultsSource source)
    : state_(state), source_(std::move(source)), file_(std::make_unique<FilePart>(*this)) {
  if (!source_)
    source_ = [this](std::array<float, 7> &values) { return AskTheEngine(state_, values); };
}

ReportBuilder::~ReportBuilder() = default;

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
    // The copy saved here is the user's own: the project's report is replaced right after,
    // so the project file keeps naming the project's report, not the copy.
    if (answer == MsgAnswer::Yes) {
      keepingCopy_ = true;
      SaveAsReport();
      keepingCopy_ = false;
    }
  }
  program.ResultsFinal = false;
  program.ReportChanged = false;
  doc_.Clear();
  NameReportAfterProject(state_);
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
  PutPictures(true);
  view.DrawResultGraph(1);
  view.ShowReport();
  view.ShowReportPage(final);
  state_.Program.ResultsFinal = final;
  state_.Program.ReportChanged = false; // a built report holds no edits of the user
  if (save) StoreReport();
  state_.Windows.Frame().SetStatus();
  return true;
}

void ReportBuilder::PutPictures(bool withRun) {
  ReportView &view = state_.Windows.Report();
  for (const ReportPictureSpec &spec : ReportPictures(state_.Program.Edition)) {
    const auto lines = doc_.Lines();
    if (std::find(lines.begin(), lines.end(), spec.placeholder) == lines.end()) continue;
    if (spec.ofTheRun && !withRun) {
      doc_.RemovePlaceholder(spec.placeholder);
      continue;
    }
    int widthTwips = spec.widthTwips;
    int heightTwips = spec.heightTwips;
    if (widthTwips == 0) {
      const auto [w, h] = view.ChartSize(spec.chart);
      widthTwips = w * kPictureTwipsPerPixel;
      heightTwips = h * kPictureTwipsPerPixel;
    }
    std::optional<ReportPicture> picture;
    if (widthTwips > 0 && heightTwips > 0) {
      if (spec.graphKind > 0) view.DrawResultGraph(spec.graphKind);
      const std::vector<std::uint8_t> png = view.ChartPicture(
          spec.chart, widthTwips / kPictureTwipsPerPixel, heightTwips / kPictureTwipsPerPixel);
      picture =
          ReportPicture::FromPng(std::string(png.begin(), png.end()), widthTwips, heightTwips);
    }
    // The placeholder is the builder's own mark, never text for the reader: a chart that gives
    // no picture takes its place out of the report.
    if (picture)
      doc_.ReplacePlaceholder(spec.placeholder, std::move(*picture));
    else
      doc_.RemovePlaceholder(spec.placeholder);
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
  // Without a run the product's overview is pictured; the map's picture belongs to a run (the
  // map keeps the last run's state after its results are dropped), so its place goes.
  PutPictures(false);
  state_.Windows.Report().ShowReport();
  return true;
}

// ---- The report file ------------------------------------------------------------------------

bool ReportBuilder::WriteReportFile(const std::string &path, const std::string &date) {
  FileBatch batch(state_);
  batch.Put(path, WriteRtf(doc_));
  if (keepingCopy_) return batch.Commit();
  if (!IsBlank(state_.Paths.ProjectFile)) {
    KeyedFileWriter &project = batch.For(state_.Paths.ProjectFile);
    project.Write(kProjectSection, "ReportName", state_.Doc.Project.ReportName);
    project.Write(kProjectSection, "Date", date);
  }
  if (!batch.Commit()) return false;
  ownFile_ = path;
  return true;
}

bool ReportBuilder::SaveReport() { return DocumentSequence(state_).save(*file_); }

bool ReportBuilder::SaveAsReport() { return DocumentSequence(state_).saveAs(*file_); }

bool ReportBuilder::OpenReport() { return DocumentSequence(state_).open(*file_); }

bool ReportBuilder::SaveWithProject() {
  const std::string path = file_->saveTarget();
  if (SaveRefusedBeforeAsking(state_, path)) return false;
  // The project's own report is no other file: it is replaced without a question.
  if (!SameFile(path, ownFile_) && !DocumentSequence(state_).mayReplace(path, file_->titles().save))
    return false;
  const bool saved = file_->write(path);
  file_->showWritten(saved);
  return saved;
}

bool ReportBuilder::LoadReport(const std::string &path) {
  if (!ReadReportFile(path, doc_)) {
    ShowFileMessage(state_, 48, path);
    return false;
  }
  ownFile_ = path;
  state_.Windows.Report().ShowReport();
  return true;
}

void ReportBuilder::StoreReport() {
  ProjectRec &project = state_.Doc.Project;
  NameReportAfterProject(state_);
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
