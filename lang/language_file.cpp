#include "lang/language_file.h"

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/keyed_file.h"
#include "model/paths.h"

namespace caldon {

namespace {

constexpr const char *kDefault = "leeg";

// A count: the number at the start of the text, rounded; a text without a number counts 0.
bool ReadCount(const ProfileFile &file, const char *key, std::int16_t &count) {
  return ToInt16(LeadingNumber(file.Get("Languages", key, kDefault)), count);
}

void FillTable(const ProfileFile &file, const std::string &section, const char *kind,
               std::int16_t count, TextTable &table) {
  table.Reset(count);
  for (int i = 1; i <= count; ++i)
    table.Set(i, file.Get(section, kind + std::to_string(i), kDefault));
}

} // namespace

std::string LanguageFileRead::FailureText() const {
  switch (failure) {
    case Failure::None: return {};
    case Failure::Missing: return "File with language strings not found: " + path;
    case Failure::Unreadable:
      return "Error reading language file :" + path + "\r\nApplication will stop";
  }
  return {};
}

std::string LanguageFileRead::FallbackText() const {
  return "Language " + std::to_string(unknownLanguage) + " is not in the language file: " + path +
         "\r\nThe texts of language 1 are used.";
}

std::string LanguageFileRead::FailureTitle() const {
  return failure == Failure::Missing ? "Critical Error" : "Error";
}

LanguageFileRead ReadLanguageTables(const std::string &folder, int language) {
  LanguageFileRead read;
  const std::string found = FindNoCase(folder, kLanguageFileName);
  if (!FileExists(found)) {
    read.failure = LanguageFileRead::Failure::Missing;
    read.path = JoinPath(folder, kLanguageFileName);
    return read;
  }
  auto unreadable = [&] {
    read.failure = LanguageFileRead::Failure::Unreadable;
    read.path = found;
    read.tables = LanguageTables();
    return read;
  };

  // The file is read once; every entry is then taken from it as the profile service would.
  ProfileFile file;
  if (file.Load(found) != FileStatus::Ok) return unreadable();

  LanguageTables &t = read.tables;
  std::int16_t nrLanguages = 0;
  if (!ReadCount(file, "NrLanguages", nrLanguages) || nrLanguages < 1) return unreadable();
  t.NrLanguages = nrLanguages;
  t.Languages.Reset(nrLanguages);
  for (int i = 1; i <= nrLanguages; ++i)
    t.Languages.Set(i, file.Get("Languages", "Language" + std::to_string(i), kDefault));

  struct Kind {
    const char *countKey;
    const char *entryKey;
    TextTable *table;
  };
  const Kind kinds[] = {
      {"NrMenus", "Menu", &t.Menu},          {"NrButtons", "Button", &t.Button},
      {"NrLabels", "Label", &t.Label},       {"NrCaptions", "Caption", &t.Caption},
      {"NrMessages", "Message", &t.Message}, {"NrTooltips", "Tooltip", &t.Tooltip},
  };
  std::int16_t counts[6] = {};
  for (int k = 0; k < 6; ++k)
    if (!ReadCount(file, kinds[k].countKey, counts[k]) || counts[k] < 0) return unreadable();

  read.path = found;
  read.language = language == 0 ? 1 : language;
  if (read.language < 1 || read.language > nrLanguages) {
    read.unknownLanguage = read.language;
    read.language = 1;
  }
  const std::string section = "Language" + std::to_string(read.language);
  for (int k = 0; k < 6; ++k)
    FillTable(file, section, kinds[k].entryKey, counts[k], *kinds[k].table);
  return read;
}

int LanguageItemsShown(int nrLanguages) {
  return nrLanguages >= 2 && nrLanguages <= 4 ? nrLanguages : 1;
}

void ShowLanguageMenu(const LanguageTables &tables, MainFrame &frame) {
  const int shown = LanguageItemsShown(tables.NrLanguages);
  for (int item = 1; item <= 4; ++item) {
    if (item <= shown)
      frame.SetLanguageMenuCaption(item, tables.Languages[item]);
    else
      frame.HideLanguageMenuItem(item);
  }
}

bool ReadLanguageFile(AppState &state) {
  if (state.Program.Language == 0) state.Program.Language = 1;
  LanguageFileRead read = ReadLanguageTables(state.Paths.ProgramDir, state.Program.Language);
  if (!read.ok()) {
    state.Windows.Prompt().ShowMessage(read.FailureText(), read.FailureTitle(), MsgIcon::Critical);
    state.Windows.Frame().EndProgramNow();
    return false;
  }
  state.Program.Language = read.language;
  state.Program.Lang = std::move(read.tables);
  ShowLanguageMenu(state.Program.Lang, state.Windows.Frame());
  if (read.unknownLanguage != 0)
    state.Windows.Prompt().ShowMessage(read.FallbackText(), "Warning", MsgIcon::Exclamation);
  return true;
}

} // namespace caldon
