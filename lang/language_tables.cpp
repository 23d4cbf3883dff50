#include "lang/language_tables.h"

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/keyed_file.h"
#include "model/paths.h"

namespace caldon {

const std::string &TextTable::operator[](int n) const {
  static const std::string kNone;
  return Has(n) ? entries_[static_cast<std::size_t>(n)] : kNone;
}

void TextTable::Reset(int count) {
  entries_.assign(count >= 0 ? static_cast<std::size_t>(count) + 1 : 0, std::string());
}

void TextTable::Set(int n, std::string text) {
  if (Has(n)) entries_[static_cast<std::size_t>(n)] = std::move(text);
}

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

bool ReadLanguageFile(AppState &state) {
  WindowPort &window = state.Window();
  if (state.Language == 0) state.Language = 1;
  const std::string path = JoinPath(state.ProgramDir, kLanguageFileName);
  const std::string found = FindNoCase(state.ProgramDir, kLanguageFileName);
  if (!FileExists(found)) {
    window.ShowMessage("File with language strings not found: " + path, "Critical Error",
                       MsgIcon::Critical);
    window.EndProgramNow();
    return false;
  }
  auto readFailure = [&] {
    window.ShowMessage("Error reading language file :" + found + "\r\nApplication will stop",
                       "Error", MsgIcon::Critical);
    window.EndProgramNow();
    return false;
  };

  // The file is read once; every entry is then taken from it as the profile service would.
  ProfileFile file;
  if (file.Load(found) != FileStatus::Ok) return readFailure();

  LanguageTables &t = state.Lang;
  std::int16_t nrLanguages = 0;
  if (!ReadCount(file, "NrLanguages", nrLanguages) || nrLanguages < 1) return readFailure();
  t.NrLanguages = nrLanguages;
  t.Languages.Reset(nrLanguages);
  for (int i = 1; i <= nrLanguages; ++i)
    t.Languages.Set(i, file.Get("Languages", "Language" + std::to_string(i), kDefault));

  const int shown = (nrLanguages >= 2 && nrLanguages <= 4) ? nrLanguages : 1;
  for (int item = 1; item <= 4; ++item) {
    if (item <= shown)
      window.SetLanguageMenuCaption(item, t.Languages[item]);
    else
      window.HideLanguageMenuItem(item);
  }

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
    if (!ReadCount(file, kinds[k].countKey, counts[k]) || counts[k] < 0) return readFailure();

  const std::string section = "Language" + std::to_string(state.Language);
  for (int k = 0; k < 6; ++k)
    FillTable(file, section, kinds[k].entryKey, counts[k], *kinds[k].table);
  return true;
}

} // namespace caldon
