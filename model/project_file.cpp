#include "model/project_file.h"
#include "model/project_part.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/calc_settings_file.h"
#include "model/core_texts.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/keyed_fields.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/process_edit.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/product_reset.h"
#include "model/save_batch.h"
#include "model/text_util.h"

namespace caldon {

std::string ReportNameFor(std::string_view projectName) {
  const std::string title = FileTitleOf(projectName);
  const std::string base = title.substr(0, title.find('.'));
  return IsBlank(base) ? std::string(kDefaultReportName) : base + ".rtf";
}

std::string ReportPathFor(std::string_view datapath, std::string_view reportName) {
  return DataFilePath(datapath, kReportFolder, reportName);
}

void NameReportAfterProject(AppState &state) {
  ProjectRec &p = state.Doc.Project;
  p.ReportName = ReportNameFor(p.Name);
  state.Paths.ReportFile = ReportPathFor(state.Paths.Datapath, p.ReportName);
}

void BuildProjectPaths(AppState &state, bool withReport) {
  const ProjectRec &p = state.Doc.Project;
  state.Paths.ProductFile = DataFilePath(state.Paths.Datapath, kProductFolder, p.ProductName);
  state.Paths.ProcesFile = DataFilePath(state.Paths.Datapath, kProcesFolder, p.ProcesName);
  state.Paths.SettingsFile = DataFilePath(state.Paths.Datapath, kCalcFolder, p.SettingsName);
  if (withReport)
    state.Paths.ReportFile = DataFilePath(state.Paths.Datapath, kReportFolder, p.ReportName);
}

void InitNewProject(AppState &state) {
  ProjectRec &p = state.Doc.Project;
  p.Description = state.Program.Lang.Message[7];
  p.Editor.clear();
  p.Remarks.clear();
  p.SettingsName = kDefaultSettingsName;
  p.ProcesName = kDefaultProcessName;
  p.ProductName = kDefaultProductName;
  p.ReportName = kDefaultReportName;
  state.Doc.SavedProject = p;
  UpdateProjectDate(state);
  p.ReportTables = false;
  BuildProjectPaths(state, false);
  ClearProduct(state); // clears the elements as well
  if (state.Doc.ResetCalcSettingsHook)
    state.Doc.ResetCalcSettingsHook(state);
  else
    ResetCalcSettingsRecord(state.Doc);
  state.Windows.Report().ClearReport();
  state.Windows.Product().ClearProjectCharts();
}

// ---- [Projectsettings] -------------------------------------------------------------------

namespace {

// The fields of [Projectsettings], in the order written. The part names are checked after
// reading (CheckPartName), as the fallback of one depends on another.
template <class Rec, class Visit> void ProjectFields(Rec &p, Visit &&field) {
  field(KeyedField(kProjectSection, "Name"), p.Name);
  field(KeyedField(kProjectSection, "Description"), p.Description);
  field(KeyedField(kProjectSection, "Date"), p.Date);
  field(KeyedField(kProjectSection, "Editor"), p.Editor);
  field(KeyedField(kProjectSection, "Remarks"), p.Remarks);
  field(KeyedField(kProjectSection, "ProductName"), p.ProductName);
  field(KeyedField(kProjectSection, "ProcesName"), p.ProcesName);
  field(KeyedField(kProjectSection, "SettingsName"), p.SettingsName);
  field(KeyedField(kProjectSection, "ReportName"), p.ReportName);
  field(KeyedField(kProjectSection, "ReportTables").Missing("1").Lenient(), p.ReportTables);
}

// A part name stored in a project file must be a bare file name; another is refused with a
// message and replaced by `fallback`.
void CheckPartName(AppState &state, std::string_view path, const char *key, std::string &name,
                   const std::string &fallback) {
  if (IsBareFileName(name)) return;
  ShowFileMessage(state, 48, path,
                  Say(state,
                      "De naam \"" + name + "\" bij " + key +
                          " wordt niet gebruikt: een bestandsnaam in een project mag geen map "
                          "bevatten. In plaats daarvan: " +
                          fallback,
                      "The name \"" + name + "\" under " + key +
                          " is not used: a file name in a project may not hold a folder. "
                          "Instead: " +
                          fallback));
  name = fallback;
}

} // namespace

bool ReadProjectSettings(AppState &state, std::string_view path) {
  return ReadDataFile(state, path, ReadProjectSettings);
}

bool ReadProjectSettings(AppState &state, std::string_view path, const KeyedFileReader &reader) {
  ProjectRec &p = state.Doc.Project;
  ProjectFields(p, FieldReader(state, reader));

  CheckPartName(state, path, "Name", p.Name, FileTitleOf(path));
  CheckPartName(state, path, "ProductName", p.ProductName, kDefaultProductName);
  CheckPartName(state, path, "ProcesName", p.ProcesName, kDefaultProcessName);
  CheckPartName(state, path, "SettingsName", p.SettingsName, kDefaultSettingsName);
  CheckPartName(state, path, "ReportName", p.ReportName, StripExtension(p.Name) + ".rtf");
  return true;
}

void WriteProjectSettings(const AppState &state, KeyedFileWriter &w) {
  ProjectFields(state.Doc.Project, FieldWriter(w));
}

bool WriteProjectSettings(AppState &state, std::string_view path) {
  FileBatch batch(state);
  WriteProjectSettings(state, batch.For(path));
  return batch.Commit();
}

// ---- Open ----------------------------------------------------------------------------------

namespace {

// A report that cannot be read leaves the report and its flags as they were.
void LoadReportIfPresent(AppState &state) {
  if (!state.Windows.Report().LoadReport(state.Paths.ReportFile)) return;
  state.Program.ResultsFinal = true;
  state.Program.ReportChanged = false;
}

bool ReadWholeProject(AppState &state, std::string_view path, const KeyedFileReader &reader) {
  ReadProjectSettings(state, path, reader);
  BuildProjectPaths(state, true);
  for (const char *folder : {kProductFolder, kProcesFolder, kCalcFolder, kReportFolder}) {
    const std::string dir = FindNoCase(state.Paths.Datapath, folder);
    if (!FolderExists(dir)) {
      std::error_code ec;
      std::filesystem::create_directories(NativePath(dir), ec);
      if (ec) {
        ShowFileMessage(state, 48, path, dir);
        return false;
      }
    }
  }
  // A part that cannot be read fails the whole project (the opener puts back what was loaded).
  // The begin temperatures the jar rule replaced, said once the whole project is read.
  ReplacedBeginTemps replaced;
  if (!ReadProductFile(state, path, reader, replaced)) return false;
  if (!ReadProcess(state, path, reader, replaced) || !ReadCalcSettings(state, path, reader))
    return false;
  // A project runs its process: one without a phase (or a measured profile without scans) is
  // refused as the process commands refuse it.
  if (const std::string problem = ProcessCountProblem(state); !problem.empty()) {
    ShowFileMessage(state, 48, path, problem);
    return false;
  }
  if (FileExists(state.Paths.ReportFile)) {
    LoadReportIfPresent(state);
  } else {
    state.Windows.Report().ClearReport();
    state.Program.ResultsFinal = false;
  }
  state.Doc.SavedProject = state.Doc.Project;
  SayReplacedBeginTemps(state, replaced);
  return true;
}

} // namespace

bool OpenProjectFile(AppState &state, std::string_view path) {
  // Counts and indices are checked before anything is replaced.
  return ReadDataFile(state, path, ReadWholeProject, {CheckProductFile, CheckProcessFile});
}

// ---- Save ----------------------------------------------------------------------------------

namespace {

// A process or settings file that still carries the name of the shared default file gets a
// name of its own first, through the save dialog in its folder; false after Cancel.
bool OwnPartName(AppState &state, std::string &name, std::string &file, const char *folder,
                 const char *defaultName, const char *extension, const char *filter) {
  if (!EqualsNoCase(name, defaultName)) return true;
  FileDialogRequest request;
  request.title = state.Program.Lang.Button[8];
  request.folder = FindNoCase(state.Paths.Datapath, folder);
  const std::string base = StripExtension(state.Doc.Project.Name);
  request.fileName = (IsBlank(base) ? std::string("project") : base) + extension;
  request.filter = filter;
  for (;;) {
    const std::optional<std::string> chosen = state.Windows.Prompt().SaveFileDialog(request);
    if (!chosen) return false;
    std::string title = FileTitleOf(*chosen);
    if (ExtensionOf(title).empty()) title += extension;
    if (IsBareFileName(title)) {
      name = title;
      file = DataFilePath(state.Paths.Datapath, folder, name);
      return true;
    }
  }
}

} // namespace

bool SaveProjectFile(AppState &state, std::string_view path) {
  ProjectRec &p = state.Doc.Project;
  const std::string path_(path); // the project file named by the caller
  if (!OwnPartName(state, p.ProcesName, state.Paths.ProcesFile, kProcesFolder, kDefaultProcessName,
                   ".prx", kProcessFilter) ||
      !OwnPartName(state, p.SettingsName, state.Paths.SettingsFile, kCalcFolder,
                   kDefaultSettingsName, ".cax", kSettingsFilter))
    return false;
  // Without final results the save builds the report anew, which names it after the project:
  // the project file names that report, not one it named before.
  if (!state.Program.ResultsFinal) NameReportAfterProject(state);
  UpdateProjectDate(state);
  // Every file's new content is built once and all are saved as one: the project file with
  // every part, the process and settings files with their own.
  FileBatch batch(state);
  KeyedFileWriter &project = batch.For(path);
  WriteProjectSettings(state, project);
  WriteProductSections(state, project);
  KeyedFileWriter &named = batch.For(state.Paths.ProjectFile);
  named.Write(kProjectSection, "Date", p.Date);
  named.Write(kProjectSection, "ProcesName", p.ProcesName);
  named.Write(kProjectSection, "SettingsName", p.SettingsName);
  for (const std::string &file : {path_, state.Paths.ProcesFile})
    WriteProcessSections(state, batch.For(file));
  for (const std::string &file : {path_, state.Paths.SettingsFile})
    WriteCalcSettingsSections(state, batch, file);
  const bool ok = batch.Commit();
  // The dates shown while the project was saved were those of the files before: a new
  // project file was still "Nonexisting" then.
  state.Windows.Frame().ShowProjectDates();
  bool reportSaved = true;
  if (state.Program.ResultsFinal)
    reportSaved = state.Windows.Report().SaveReport();
  else
    state.Windows.Report().NewReport();
  if (!ok) return false;
  state.Doc.SavedProject = p;
  state.Program.ProjectChanged = false;
  state.Program.ProductChanged = false;
  state.Program.ProcesChanged = false;
  state.Program.CalcSettingsChanged = false;
  // A report that was not saved stays marked as changed.
  if (reportSaved) state.Program.ReportChanged = false;
  return true;
}

void SelectProjectRecord(AppState &state, ProjectRec &target, const ProjectRec &source) {
  target = source;
  BuildProjectPaths(state, true);
  state.Program.ProjectChanged = false;
  if (FileExists(state.Paths.ReportFile)) LoadReportIfPresent(state);
}

} // namespace caldon
