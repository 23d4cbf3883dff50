#include "ui/calc/settings_document.h"

#include "calc/calculation_page_rules.h"
#include "model/app_state.h"
#include "model/calc_settings_file.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/project_part.h"

namespace caldon {

namespace {

std::string CalcFolder(const AppState &s) { return JoinPath(s.Paths.Datapath, kCalcFolder); }

} // namespace

bool SettingsDocument::unsaved() const { return state_.Program.CalcSettingsChanged; }

std::string SettingsDocument::unsavedNameForOpen(int) const {
  return state_.Doc.Project.SettingsName;
}

void SettingsDocument::commitEdits() { page_.TakeSliders(); }

FileDialogRequest SettingsDocument::dialog(int title) const {
  FileDialogRequest request;
  request.title = state_.Program.Lang.Button[title];
  request.folder = CalcFolder(state_);
  request.fileName = state_.Doc.Project.SettingsName;
  request.filter = kSettingsFilter;
  return request;
}

FileDialogRequest SettingsDocument::openDialog(int) const { return dialog(24); }

bool SettingsDocument::read(const std::string &chosen, int) {
  // Settings files live in the Calc folder: the chosen name is read from there.
  return OpenCalcSettings(state_, chosen);
}

void SettingsDocument::showRead(int) {
  page_.ShowProjectElsewhere();
  page_.FillBerekenForm();
  MarkSettingsReplaced(state_);
}

std::string SettingsDocument::saveTarget() {
  AppState &s = state_;
  if (s.Paths.SettingsFile.empty())
    s.Paths.SettingsFile = JoinPath(CalcFolder(s), s.Doc.Project.SettingsName);
  return s.Paths.SettingsFile;
}

bool SettingsDocument::write(const std::string &) {
  wereChanged_ = state_.Program.CalcSettingsChanged;
  return SaveCalcSettings(state_);
}

void SettingsDocument::showWritten(bool saved) {
  AppState &s = state_;
  page_.ShowProjectElsewhere();
  UpdateProjectDate(s);
  // Every label that names the settings file names the one saved.
  page_.ShowSettingsFile();
  if (saved) MarkSettingsSaved(s, wereChanged_);
}

FileDialogRequest SettingsDocument::saveDialog() const { return dialog(26); }

std::optional<DocumentPart::Place> SettingsDocument::place(const std::string &chosen) const {
  // Settings files live in the Calc folder: a name chosen elsewhere is saved there.
  const CalcSettingsPlace place = PlaceCalcSettings(state_, chosen);
  return Place{place.path, place.elsewhere};
}

bool SettingsDocument::writeAs(const std::string &path) {
  AppState &s = state_;
  const std::string name = s.Doc.Project.SettingsName, file = s.Paths.SettingsFile;
  s.Doc.Project.SettingsName = FileTitleOf(path);
  s.Paths.SettingsFile = path;
  wereChanged_ = s.Program.CalcSettingsChanged;
  if (SaveCalcSettings(s)) return true;
  // Nothing was saved under the new name: the settings keep their former name.
  s.Doc.Project.SettingsName = name;
  s.Paths.SettingsFile = file;
  return false;
}

std::string SettingsDocument::placedNote(const std::string &path) const {
  return SettingsPlacedInCalcText(state_, path);
}

} // namespace caldon
